// The `show` hook that moves a main window back to where it was to open
// (see main_window_placement.h for why and which windows).
#pragma once

void move_main_windows_back_as_shown();
