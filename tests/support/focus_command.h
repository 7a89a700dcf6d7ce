// The shell command that gives an X window the keyboard focus and returns
// once the server says it has it: a window manager activates the window
// (_NET_ACTIVE_WINDOW), a bare X server has no such property and takes the
// focus directly. Keys sent after it through XTEST reach that window.
#pragma once

#include <string>

inline std::string FocusCommand(const std::string& window)
{
    return "sh -c 'if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q \"window id\"; "
           "then timeout 30 xdotool windowactivate --sync " +
           window + "; else timeout 30 xdotool windowfocus --sync " + window + "; fi'";
}
