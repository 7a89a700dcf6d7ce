/*
 * Produces the text of one planned entry, either copied as it stands or formatted with its
 * numbers.
 */
#include "list_entry_text.h"

#include <windows.h>

void FormatListEntry(const ListEntry& entry, char16_t (&buffer)[kListEntryTextLength])
{
    buffer[0] = 0;
    // Without arguments the text is not a format, so a percent sign in it is kept literally.
    if (entry.argumentCount == 0) {
        int i = 0;
        for (; entry.text[i] && i < kListEntryTextLength - 1; ++i) buffer[i] = entry.text[i];
        buffer[i] = 0;
        return;
    }
    if (entry.argumentCount == 1)
        _snwprintf(buffer, kListEntryTextLength, entry.text, entry.coverage);
    else
        _snwprintf(buffer, kListEntryTextLength, entry.text, entry.coverage, entry.color);
    // _snwprintf leaves no terminator when the text fills the buffer.
    buffer[kListEntryTextLength - 1] = 0;
}
