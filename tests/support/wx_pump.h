// In-process wxWidgets tests: the event loop pumped in bounded rounds until
// a condition holds, with a deadline.
#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until done() holds or the deadline passes; returns
// whether it holds.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Runs the event loop for a while (only to show that something does NOT
// happen within that span).
void PumpFor(std::chrono::milliseconds span);

// Processes what is pending, including wx's deferred window deletions.
void PumpPending();
