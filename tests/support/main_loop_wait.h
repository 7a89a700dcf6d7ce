// Waiting on GLib's main loop for a condition, with a deadline: what every
// GUI test does instead of a fixed sleep.
#pragma once

#include <chrono>
#include <functional>

// Runs the default main context until done() holds or the deadline passes;
// returns whether it holds.
bool WaitOnMainLoop(const std::function<bool()>& done,
                    std::chrono::milliseconds deadline = std::chrono::seconds(20));
