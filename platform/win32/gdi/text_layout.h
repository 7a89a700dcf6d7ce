// A line of text in a GDI font, measured and rendered by Pango and cairo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi_objects.h"

namespace orva::gdi {

// Lone surrogates become U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// How much of each pixel the glyphs cover (0 to 255), over a box placed
// relative to the top-left corner of the text's cell.
struct TextInk {
    SIZE cell{0, 0};  // as measure_text gives it
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, row by row
};

// The text's cell: its advance width and the font's height (ascent plus
// descent), as GetTextExtentPoint32W reports it. Callers hold lock_objects():
// the toolkit objects behind these are shared by all threads.
SIZE measure_text(const Font& font, std::u16string_view text, bool antialiased);
// Without antialiasing every pixel is covered fully or not at all.
TextInk render_text(const Font& font, std::u16string_view text, bool antialiased);

}  // namespace orva::gdi
