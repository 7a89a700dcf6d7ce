#include "dialog_choices.h"

std::uint32_t ChosenPosition(std::uint32_t stored, bool enabled, long long selection)
{
    if (!enabled || selection < 0 || selection > 0xFFFFFFFFll) return stored;
    return static_cast<std::uint32_t>(selection);
}

std::uint32_t ChosenAdjustPrimaryResolution(std::uint32_t stored, bool ticked)
{
    if (!ticked) return 0;
    return stored != 0 ? stored : 1;
}
