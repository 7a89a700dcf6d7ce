// The rules that turn GLCapabilities into the entries of the
// "Anisotropic filtering" and "Antialiasing (MSAA)" boxes.
#pragma once

#include "gl_capabilities.h"

#include <vector>

// One entry: a fixed text (no arguments), or a format that takes the
// coverage count and, when argumentCount is 2, the color count.
struct ListEntry {
    const char16_t* text;
    int argumentCount = 0;
    int coverage = 0;
    int color = 0;
};

struct ListPlan {
    std::vector<ListEntry> entries;
    // The box offers a choice. A disabled one is never read back: its
    // setting stays as the plan left it.
    bool enabled = true;
    // The feature is missing: the box shows "Not supported", position 0 is
    // selected and the setting behind it becomes 0.
    bool forceSettingToZero = false;
};

ListPlan PlanAnisotropyList(const GLCapabilities& caps);
ListPlan PlanAntialiasingList(const GLCapabilities& caps);
