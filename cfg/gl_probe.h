// Asks the machine's OpenGL, through a throw-away context on the dialog's
// window, what the two OpenGL-dependent settings may offer.
#pragma once

#include <windows.h>

#include "gl_capabilities.h"

// The window keeps the pixel format set here for the rest of its life.
GLCapabilities ProbeGLCapabilities(HWND dialog);
