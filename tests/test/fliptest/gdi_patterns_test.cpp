// Every GDI pattern of the table against the plain pixel rules, at every depth, and
// the cases in which they must leave the buffer as it was.
#include "gdi_patterns.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "gui_session.h"
#include "native_handle.h"
#include "reference_render.h"
#include "test_palette.h"

namespace {

// Both the drawn and the expected buffers start out filled with this byte, so a stray write into
// row padding shows up as a difference, unless it happens to write 0xA5 itself.
constexpr std::uint8_t kUntouched = 0xA5;

// Entry i holds testPalette[255 - i], so index 0 gets colour 255. A drawer that used testPalette
// itself instead of the palette attached to the surface would pass with the first 8-bit format and
// fail with this one.
std::array<PaletteColor, 256> ReversedTestPalette()
{
    std::array<PaletteColor, 256> reversed;
    for (int i = 0; i < 256; ++i) reversed[i] = testPalette[255 - i];
    return reversed;
}

// Empty when equal; else where the first difference is.
std::string FirstDifference(const std::vector<BYTE>& actual, const std::vector<BYTE>& expected)
{
    // Stops at the shorter buffer, so unequal sizes are never read past the end; they are reported
    // only if the common part agrees.
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        if (actual[i] != expected[i])
            return "byte " + std::to_string(i) + " is " + std::to_string(actual[i]) + ", not " +
                   std::to_string(expected[i]);
    return actual.size() == expected.size() ? "" : "sizes differ";
}

// The pitch is signed so that a case can pass a negative one. Masks left out stay 0, as for the
// 8-bit and 24-bit formats.
DDSURFACEDESC Describe(DWORD bits, DWORD width, DWORD height, LONG pitch, DWORD red = 0,
                       DWORD green = 0, DWORD blue = 0)
{
    DDSURFACEDESC description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = 108;
    description.dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    description.dwWidth = width;
    description.dwHeight = height;
    description.lPitch = pitch;
    description.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    // Only 8 bits is marked as palettized; the odd depths of the failure cases, 4, 15 and 0, go
    // out as plain RGB.
    description.ddpfPixelFormat.dwFlags = bits == 8 ? DDPF_PALETTEINDEXED8 | DDPF_RGB : DDPF_RGB;
    description.ddpfPixelFormat.dwRGBBitCount = bits;
    description.ddpfPixelFormat.dwRBitMask = red;
    description.ddpfPixelFormat.dwGBitMask = green;
    description.ddpfPixelFormat.dwBBitMask = blue;
    return description;
}

// The order here is height before width. These are plain integers, so swapping two of them would
// compile and only show up as wrong reference pixels.
ImageDescription AsImage(const DDSURFACEDESC& d)
{
    return {d.dwHeight,
            d.dwWidth,
            d.lPitch,
            d.ddpfPixelFormat.dwRGBBitCount,
            d.ddpfPixelFormat.dwRBitMask,
            d.ddpfPixelFormat.dwGBitMask,
            d.ddpfPixelFormat.dwBBitMask};
}

// A shown frame, and on it an exclusive 8-bit session whose primary carries
// the palette a test chooses: the generators read it from there.
class GdiPatternsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "gdi patterns", wxDefaultPosition, wxSize(320, 240));
        frame->Show();
        // The X window exists only once the toolkit has realized the frame, and XWindowOf gives 0
        // until then, so the native handle is taken after this wait.
        PumpUntil([&] { return frame->IsShownOnScreen() && XWindowOf(frame) != 0; });
        window = NativeHandle(frame);
    }
    void TearDown() override
    {
        // The surface goes before the object that created it. Both are still null in a test that
        // never asked for a palette surface.
        if (surface) surface->Release();
        if (directDraw) directDraw->Release();
        frame->Destroy();
        // wxWidgets defers the deletion of a destroyed frame to its event loop, so the pending
        // events are run before the next test opens its own.
        PumpPending();
    }

    // An 8-bit primary; with a palette when one is given.
    IDirectDrawSurface* PaletteSurface(const PaletteColor* colours)
    {
        // The session is built on the first call and reused afterwards; later calls only swap the
        // palette. A null argument therefore leaves an earlier palette attached, and yields a
        // surface without one only if this test has set none before.
        if (!directDraw) {
            IDirectDraw* object = nullptr;
            EXPECT_EQ(DirectDrawCreate(NULL, &object, NULL), DD_OK);
            if (!object) return nullptr;
            // The queried interface holds its own reference, which is why the first one can be
            // released right away.
            object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw));
            object->Release();
            // DirectDraw wants the cooperative level before it creates surfaces, and the display
            // mode must be set before the primary, which takes its depth from it.
            EXPECT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
                      DD_OK);
            EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 8, 60, 0), DD_OK);
            DDSURFACEDESC description;
            std::memset(&description, 0, sizeof description);
            description.dwSize = 108;
            description.dwFlags = DDSD_CAPS;
            description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
            EXPECT_EQ(directDraw->CreateSurface(&description, &surface, NULL), DD_OK);
        }
        if (colours) {
            PALETTEENTRY entries[256];
            // Copies all 256 entries as raw bytes, so colours must point to a full table and
            // PaletteColor must have the layout of PALETTEENTRY.
            std::memcpy(entries, colours, sizeof entries);
            IDirectDrawPalette* palette = nullptr;
            EXPECT_EQ(
                directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, NULL),
                DD_OK);
            EXPECT_EQ(surface->SetPalette(palette), DD_OK);
            // The surface keeps its own reference to the attached palette, so the local one can
            // go.
            palette->Release();
        }
        return surface;
    }

    wxFrame* frame = nullptr;
    HWND window = nullptr;
    IDirectDraw2* directDraw = nullptr;
    IDirectDrawSurface* surface = nullptr;
};

TEST_F(GdiPatternsTest, EveryPatternMatchesThePixelRulesAtEveryDepth)
{
    const auto reversed = ReversedTestPalette();
    struct Format {
        const char* name;
        DWORD bits, red, green, blue;
        // Null at the other depths, where the drawers get no surface and the reference gets an
        // empty palette.
        const PaletteColor* palette;  // at 8 bits: the one attached to the surface
    };
    const Format formats[] = {
        {"8, test palette", 8, 0, 0, 0, testPalette.data()},
        {"8, reversed palette", 8, 0, 0, 0, reversed.data()},
        {"16, 5-6-5", 16, 0xF800, 0x07E0, 0x001F, nullptr},
        {"16, 5-5-5", 16, 0x7C00, 0x03E0, 0x001F, nullptr},
        {"24", 24, 0, 0, 0, nullptr},
        {"32", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, nullptr},
    };
    struct Geometry {
        DWORD width, height;
        LONG padding;  // bytes past the pixels of a row, pitch kept a multiple of 4
    };
    // Includes a single-pixel column and widths whose rows need rounding up to 4 bytes, each of
    // the small sizes with extra padding.
    const Geometry geometries[] = {{640, 480, 0}, {13, 7, 8}, {256, 3, 4}, {1, 2, 12}};

    for (const Format& format : formats) {
        IDirectDrawSurface* paletteSurface =
            format.palette ? PaletteSurface(format.palette) : nullptr;
        const std::span<const PaletteColor> palette =
            format.palette ? std::span<const PaletteColor>(format.palette, 256)
                           : std::span<const PaletteColor>();
        for (const Geometry& geometry : geometries) {
            const LONG rowBytes = LONG(geometry.width * format.bits / 8);
            // Rounds the row up to a multiple of 4, as DIB rows are, then adds the padding: 13
            // pixels at 24 bits take 39 bytes, rounded to 40, plus 8 gives a pitch of 48.
            const LONG pitch = (rowBytes + 3) / 4 * 4 + geometry.padding;
            const DDSURFACEDESC description =
                Describe(format.bits, geometry.width, geometry.height, pitch, format.red,
                         format.green, format.blue);
            const std::size_t size = std::size_t(geometry.height) * pitch;
            // kGdiPatterns and kGdiPatternDrawers are matched by index, so an entry and its drawer
            // must stand at the same position in both tables.
            for (std::size_t k = 0; k < std::size(kGdiPatterns); ++k) {
                const GdiPatternEntry& pattern = kGdiPatterns[k];
                std::vector<BYTE> buffer(size, kUntouched), expected(size, kUntouched);
                kGdiPatternDrawers[k](paletteSurface, window, description, buffer.data());
                RenderGdiPatternReference(pattern.pattern, AsImage(description), palette,
                                          expected.data());
                // The whole buffers are compared, padding included; an empty string means equal,
                // and otherwise the failure names the first differing byte.
                EXPECT_EQ(FirstDifference(buffer, expected), "")
                    << pattern.name << " at " << format.name << " bits, " << geometry.width << "x"
                    << geometry.height << " pitch " << pitch;
            }
        }
    }
}

TEST_F(GdiPatternsTest, LeavesTheBufferAsItWasWhenNothingCanBeDrawn)
{
    struct Case {
        const char* name;
        DDSURFACEDESC description;
        bool paletteSurface;  // an 8-bit surface without a palette, or none at all
    };
    // The first case needs a primary that has had no palette in this test, which holds because the
    // fixture is new for each test and no case here passes colours.
    const Case cases[] = {
        {"8 bits, palette surface without palette", Describe(8, 16, 4, 16), true},
        {"8 bits, no palette surface", Describe(8, 16, 4, 16), false},
        {"4 bits", Describe(4, 16, 4, 8), false},
        {"0 bits", Describe(0, 16, 4, 16), false},
        {"15 bits, no such DIB", Describe(15, 16, 4, 32, 0x7C00, 0x03E0, 0x001F), false},
        {"negative pitch", Describe(32, 16, 4, -64), false},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface* paletteSurface = c.paletteSurface ? PaletteSurface(nullptr) : nullptr;
        for (std::size_t k = 0; k < std::size(kGdiPatterns); ++k) {
            const GdiPatternEntry& pattern = kGdiPatterns[k];
            // Large enough for height times the size of the pitch in each case; the largest is 4
            // rows of 64 bytes.
            std::vector<BYTE> buffer(256, kUntouched);
            kGdiPatternDrawers[k](paletteSurface, window, c.description, buffer.data());
            EXPECT_EQ(FirstDifference(buffer, std::vector<BYTE>(256, kUntouched)), "")
                << pattern.name << ", " << c.name;
        }
    }
}

}  // namespace
