// The text of a display mode in the resolution list, e.g. "640x480x8,60Hz",
// and the parser that turns the selected text back into numbers.
#pragma once

#include <wx/string.h>

// Width, "x", height, "x", bits per pixel, ",", refresh rate, "Hz"; each
// separator passes through wxGetTranslation. Numbers are plain signed decimal.
wxString FormatDisplayMode(int width, int height, int bpp, int refreshRate);

// Reads the four numbers back. Each value is read like strtol (leading white
// space, optional sign, decimal digits; none gives 0), saturated to the int
// range. All four outputs are always written; missing parts give 0.
void ParseModeString(wxString text, int& width, int& height, int& bpp, int& refreshRate);
