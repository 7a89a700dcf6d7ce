// Fill the "Anisotropic filtering" and "Antialiasing (MSAA)" boxes from the
// probe's result; a missing feature forces its setting to 0.
#pragma once

#include <windows.h>

#include "capability_lists.h"
#include "gl_capabilities.h"

// Each returns the plan it filled the box from: whether the box offers a
// choice is read from that plan, never back from the widget.
ListPlan FillAnisotropyList(HWND dialog, const GLCapabilities& caps);
ListPlan FillAntialiasingList(HWND dialog, const GLCapabilities& caps);
