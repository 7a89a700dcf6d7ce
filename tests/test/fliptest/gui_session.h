// The flip test window's tests on a live toolkit: the shared event pump and
// screen grab, and what drives the window as a user would.
#pragma once

#include <string>

#include <wx/window.h>

#include "screen_image.h"
#include "wx_pump.h"

// The X window id of a top-level wx window, for xdotool.
unsigned long XWindowOf(wxWindow* window);

// Runs a shell command (xdotool); returns its exit status.
int RunCommand(const std::string& command);
