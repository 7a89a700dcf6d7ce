// A wx GUI session for in-process tests: the application object, an active
// event loop, and helpers that wait for conditions with a deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/window.h>

// Runs the event loop until condition() holds or the deadline passes;
// returns whether it holds.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Runs the event loop for a while (only to show that something does NOT
// happen within that span).
void PumpFor(std::chrono::milliseconds span);

// Processes what is pending, including wx's deferred window deletions.
void PumpPending();

// An area of the X server's screen, 0x00RRGGBB per pixel, row by row.
struct ScreenImage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int sx, int sy) const { return pixels[(sy - y) * width + (sx - x)]; }
};
ScreenImage GrabScreen(int x, int y, int width, int height);
ScreenImage GrabWholeScreen();

// The X window id of a top-level wx window, for xdotool.
unsigned long XWindowOf(wxWindow* window);

// Runs a shell command (xdotool); returns its exit status.
int RunCommand(const std::string& command);
