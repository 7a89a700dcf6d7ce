// How the state a box or check box is left in becomes its setting on OK and
// Apply. Nothing the user did not touch changes.
#pragma once

#include <cstdint>

// An enabled box with a selection gives its position; a box with no
// selection (a stored number past its last entry) or a disabled box keeps
// the stored number. `selection` is negative when nothing is selected.
std::uint32_t ChosenPosition(std::uint32_t stored, bool enabled, long long selection);

// Cleared gives 0; ticked keeps a stored non-zero number, else becomes 1.
std::uint32_t ChosenAdjustPrimaryResolution(std::uint32_t stored, bool ticked);
