// Any text parses without fault, and the text built from what it parsed to
// parses back to the same four numbers.
#include "display_mode_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size != 0)
        text = wxString::From8BitData(bytes, size);  // not UTF-8: take the bytes as Latin-1

    int width = 0, height = 0, bpp = 0, refreshRate = 0;
    ParseModeString(text, width, height, bpp, refreshRate);

    int width2 = 1, height2 = 1, bpp2 = 1, refreshRate2 = 1;
    ParseModeString(FormatDisplayMode(width, height, bpp, refreshRate), width2, height2, bpp2,
                    refreshRate2);
    if (width2 != width || height2 != height || bpp2 != bpp || refreshRate2 != refreshRate)
        std::abort();
    return 0;
}
