// CreateFontW: what a font is asked to be, kept for the text calls.
#include "gdi_objects.h"
#include "text_layout.h"

using namespace orva::gdi;

namespace {

// LF_FACESIZE, the terminating null included.
constexpr std::size_t kFaceSize = 32;

}  // namespace

HFONT WINAPI CreateFontW(int height, int /*width*/, int /*escapement*/, int /*orientation*/,
                         int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                         DWORD /*charSet*/, DWORD /*outPrecision*/, DWORD /*clipPrecision*/,
                         DWORD quality, DWORD /*pitchAndFamily*/, LPCWSTR faceName)
{
    if (weight < 0 || weight > 1000) return nullptr;
    std::u16string_view face;
    if (faceName != nullptr) {
        std::size_t length = 0;
        while (length < kFaceSize && faceName[length] != 0) ++length;
        if (length == kFaceSize) return nullptr;
        face = {faceName, length};
    }
    auto font = std::make_unique<Font>();
    font->height = height;
    font->weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
    font->italic = italic != 0;
    font->underline = underline != 0;
    font->strikeOut = strikeOut != 0;
    font->antialiased = quality != NONANTIALIASED_QUALITY;
    font->face = utf8_from_utf16(face);
    auto lock = lock_objects();
    register_object(font.get());
    return handle_of<HFONT>(font.release());
}
