// Dialog units to pixels through the base units of the dialog's font.
#pragma once

namespace orva::dialog {

struct BaseUnits {
    int x;  // average character width in pixels
    int y;  // character height in pixels
};

// alphabetWidth: pixel width of "A..Za..z" (52 letters) in the font;
// height: the font's line height in pixels.
BaseUnits base_units_from_font(int alphabetWidth, int height);

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

// x px = du * base.x / 4, y px = du * base.y / 8, rounded to nearest.
int horizontal_pixels(BaseUnits base, int du);
int vertical_pixels(BaseUnits base, int du);
PixelRect to_pixels(BaseUnits base, int x, int y, int cx, int cy);

}  // namespace orva::dialog
