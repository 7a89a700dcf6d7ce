// GetStockObject: the solid stock brushes and the two stock fonts.
#include <array>

#include "gdi_objects.h"

namespace orva::gdi {

namespace {

Font* make_stock_font(LONG height, LONG weight)
{
    auto* font = new Font;
    font->height = height;
    font->weight = weight;
    font->stock = true;
    register_object(font);
    return font;
}

Brush* make_stock_brush(BYTE level)
{
    auto* brush = new Brush(RGB(level, level, level));
    brush->stock = true;
    register_object(brush);
    return brush;
}

}  // namespace

// The system font is bold with a 16-pixel cell; the GUI font is the dialog
// font's 8 points at 96 dots per inch. Callers hold lock_objects().
Font* stock_font(int which)
{
    switch (which) {
    case SYSTEM_FONT: {
        static Font* const font = make_stock_font(16, FW_BOLD);
        return font;
    }
    case DEFAULT_GUI_FONT: {
        static Font* const font = make_stock_font(-11, FW_NORMAL);
        return font;
    }
    default: return nullptr;
    }
}

}  // namespace orva::gdi

using namespace orva::gdi;

HGDIOBJ WINAPI GetStockObject(int which)
{
    auto lock = lock_objects();
    if (which >= WHITE_BRUSH && which <= BLACK_BRUSH) {
        static const std::array<Brush*, 5> brushes = {
            stock_brush(), make_stock_brush(0xC0), make_stock_brush(0x80), make_stock_brush(0x40),
            make_stock_brush(0x00)};
        return handle_of<HGDIOBJ>(brushes[std::size_t(which)]);
    }
    Font* font = stock_font(which);
    return font != nullptr ? handle_of<HGDIOBJ>(font) : nullptr;
}
