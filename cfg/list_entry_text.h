// The text a combo box shows for one planned entry.
#pragma once

#include "capability_lists.h"

inline constexpr int kListEntryTextLength = 64;

// Fills `buffer` with the entry's text, always null-terminated.
void FormatListEntry(const ListEntry& entry, char16_t (&buffer)[kListEntryTextLength]);
