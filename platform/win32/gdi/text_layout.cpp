/*
 * Sets one line of text with Pango, then either measures it or has cairo draw it into a box of
 * coverage bytes. Both ways go through layout_of, which takes a shared context, turns the Font
 * into a Pango description and converts the text to UTF-8, so a measured cell and a drawn one
 * agree when font, text and antialiasing are the same. The font map and the two contexts live as
 * long as the process; layouts and descriptions are built anew for each call.
 */
#include "text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>

namespace orva::gdi {

namespace {

// One font map and a context per antialiasing choice, for the whole process.
PangoContext* context_for(bool antialiased)
{
    // Being static, the map can be used by the lambda below without a capture, and it exists
    // before the contexts made from it.
    static PangoFontMap* const fontMap = pango_cairo_font_map_new();
    const auto make = [](bool smooth) {
        PangoContext* context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options,
                                         smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        // Whole-pixel advances, so a measured width is the drawn one.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        // The context keeps its own copy of the options, which is why they can be destroyed right
        // after.
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 96);
        return context;
    };
    static PangoContext* const smooth = make(true);
    static PangoContext* const sharp = make(false);
    return antialiased ? smooth : sharp;
}

constexpr int kDefaultCharacterHeight = 12;

struct DescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using Description = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

// Builds the description in two passes when the height is a cell height: the size is first set as
// if it were the em, the font is measured at that size, and the size is then corrected by the
// ratio found.
Description description_of(const Font& font, PangoContext* context)
{
    Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(),
                                      font.face.empty() ? "Sans" : font.face.c_str());
    // The clamp keeps the weight in the range Pango takes; a weight of 0 becomes 100.
    pango_font_description_set_weight(
        description.get(), static_cast<PangoWeight>(std::clamp<LONG>(font.weight, 100, 1000)));
    pango_font_description_set_style(description.get(),
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // A negative height is the characters' (the em), a positive one the
    // cell's: the em is scaled so ascent plus descent make the cell.
    const double wanted = font.height == 0 ? kDefaultCharacterHeight : std::abs(font.height);
    // Absolute sizes are in Pango units, PANGO_SCALE to the pixel. For a zero or negative height
    // this is the final size: -11 gives an em of 11 pixels.
    pango_font_description_set_absolute_size(description.get(), wanted * PANGO_SCALE);
    if (font.height > 0) {
        PangoFontMetrics* metrics = pango_context_get_metrics(context, description.get(), nullptr);
        const int cell =
            pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
        pango_font_metrics_unref(metrics);
        // With 16 wanted and a cell that measures 20 pixels at that em, the em becomes 16 * 16 /
        // 20 = 12.8 pixels, whose cell is about 16. PANGO_SCALE appears twice because cell is
        // itself in Pango units. A cell of zero would divide by zero, so the first size then
        // stays.
        if (cell > 0)
            pango_font_description_set_absolute_size(
                description.get(), wanted * wanted * PANGO_SCALE * PANGO_SCALE / cell);
    }
    return description;
}

// A PangoLayout is a GObject: it is released by dropping the reference, not by a free function of
// its own.
struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// The layout copies both the description and the text, so the locals that hold them may end with
// this function.
Layout layout_of(const Font& font, std::u16string_view text, bool antialiased)
{
    PangoContext* context = context_for(antialiased);
    Layout layout(pango_layout_new(context));
    const Description description = description_of(font, context);
    pango_layout_set_font_description(layout.get(), description.get());
    // One line, as GDI draws it: a line break is a character like any other.
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    const std::string utf8 = utf8_from_utf16(text);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    if (font.underline || font.strikeOut) {
        // The list takes over each attribute inserted, and the layout takes its own reference to
        // the list; the unref below gives up just the one held here.
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.underline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.strikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    return layout;
}

// Writes code as one to four bytes, by its size: U+00E9 becomes C3 A9. It checks nothing, so the
// caller must have replaced surrogates already.
void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of
            // i then skips its second half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            // Reached by a high half at the end of the text or without a low half after it, and by
            // a low half on its own.
            code = 0xFFFD;
        } else if (code == 0) {
            code = 0xFFFD;  // Pango stops at a null
        }
        append_utf8(out, code);
    }
    return out;
}

SIZE measure_text(const Font& font, std::u16string_view text, bool antialiased)
{
    const Layout layout = layout_of(font, text, antialiased);
    PangoRectangle logical;
    // Empty text still has the font's line height here, which ExtTextOutW relies on to size its
    // background.
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    return {logical.width, logical.height};
}

TextInk render_text(const Font& font, std::u16string_view text, bool antialiased)
{
    const Layout layout = layout_of(font, text, antialiased);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    TextInk result;
    result.cell = {logical.width, logical.height};
    // Text without ink, such as spaces, returns its cell with an empty box, so there is nothing to
    // blend but the background can still be filled.
    if (ink.width <= 0 || ink.height <= 0) return result;
    // The cell and whatever the glyphs draw past it (an italic's overhang).
    const int left = std::min(ink.x, logical.x);
    const int top = std::min(ink.y, logical.y);
    // With ink from -2 to 10 and a cell from 0 to 9, the box runs from -2 to 10 and is 12 wide.
    const int right = std::max(ink.x + ink.width, logical.x + logical.width);
    const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    result.left = left;
    result.top = top;
    result.width = right - left;
    result.height = bottom - top;

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_A8, result.width, result.height);
    cairo_t* cr = cairo_create(surface);
    // Moves the box's corner to the surface's origin; without it, ink left of or above the cell
    // would be cut off.
    cairo_translate(cr, -left, -top);
    pango_cairo_show_layout(cr, layout.get());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // One check after drawing is enough: cairo hands back an error object instead of null when it
    // cannot create a surface, and calls on that object do nothing.
    const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (drawn) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Coverage is packed without gaps, while cairo may pad its rows to a longer stride, so the
        // rows are copied one at a time.
        result.coverage.resize(std::size_t(result.width) * std::size_t(result.height));
        for (int y = 0; y < result.height; ++y)
            std::memcpy(result.coverage.data() + std::size_t(y) * std::size_t(result.width),
                        data + std::size_t(y) * std::size_t(stride), std::size_t(result.width));
    }
    cairo_surface_destroy(surface);
    // The empty box tells callers there is no coverage to read; the cell remains valid.
    if (!drawn) result.width = result.height = 0;
    return result;
}

}  // namespace orva::gdi
