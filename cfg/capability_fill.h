// Fill the "Anisotropic filtering" and "Antialiasing (MSAA)" boxes from the
// probe's result; a missing feature forces its setting to 0.
#pragma once

#include <windows.h>

#include "gl_capabilities.h"

void FillAnisotropyList(HWND dialog, const GLCapabilities& caps);
void FillAntialiasingList(HWND dialog, const GLCapabilities& caps);
