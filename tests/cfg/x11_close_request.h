// The close box as a window manager sends it: WM_PROTOCOLS/WM_DELETE_WINDOW.
#pragma once

// False when there is no X display.
bool SendCloseRequest(unsigned long window);
