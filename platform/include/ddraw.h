// DirectDraw: the structures, flags, error codes, interface identifiers and
// the interfaces (IDirectDraw, IDirectDraw2, IDirectDrawSurface and its
// second and third versions, IDirectDrawClipper, IDirectDrawPalette) with
// their methods in the published COM order, so any libddraw.so built to
// these declarations can stand in.
#pragma once

#include "win32/raster_ops.h"
#include "win32/region.h"
#include "win32/types.h"

#include <cstddef>

#if defined(__GNUC__)
// Keeps DirectDrawCreate in the library's dynamic symbol table even when the library is built with
// hidden visibility; without that a program could not link to it or find it with dlsym.
#define ORVA_DDRAW_EXPORT __attribute__((visibility("default")))
#else
#define ORVA_DDRAW_EXPORT
#endif

// Declared ahead because the structures below hold surface pointers (DDBLTFX, DDBLTBATCH) and the
// interfaces name one another in their parameters before all of them are defined.
struct IDirectDraw;
struct IDirectDraw2;
struct IDirectDrawSurface;
struct IDirectDrawSurface2;
struct IDirectDrawSurface3;
struct IDirectDrawClipper;
struct IDirectDrawPalette;
// None of the numbered versions derives from another, so these pointer types do not convert to
// each other. A caller moves between versions with QueryInterface and the matching IID below; a
// cast would also skip the reference that QueryInterface adds.
typedef IDirectDraw* LPDIRECTDRAW;
typedef IDirectDraw2* LPDIRECTDRAW2;
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;
typedef IDirectDrawSurface2* LPDIRECTDRAWSURFACE2;
typedef IDirectDrawSurface3* LPDIRECTDRAWSURFACE3;
typedef IDirectDrawClipper* LPDIRECTDRAWCLIPPER;
typedef IDirectDrawPalette* LPDIRECTDRAWPALETTE;

typedef BOOL* LPBOOL;

// ---------------------------------------------------------------------------
// Interface and class identifiers

// {6C14DB80-A733-11CE-A521-0020AF0BE560}
inline constexpr GUID IID_IDirectDraw = {
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {B3A6F3E0-2B43-11CF-A2DE-00AA00B93356}
inline constexpr GUID IID_IDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
// {6C14DB81-A733-11CE-A521-0020AF0BE560}
inline constexpr GUID IID_IDirectDrawSurface = {
    0x6C14DB81, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {57805885-6EEC-11CF-9441-A82303C10E27}
inline constexpr GUID IID_IDirectDrawSurface2 = {
    0x57805885, 0x6EEC, 0x11CF, {0x94, 0x41, 0xA8, 0x23, 0x03, 0xC1, 0x0E, 0x27}};
// {DA044E00-69B2-11D0-A1D5-00AA00B8DFBB}
inline constexpr GUID IID_IDirectDrawSurface3 = {
    0xDA044E00, 0x69B2, 0x11D0, {0xA1, 0xD5, 0x00, 0xAA, 0x00, 0xB8, 0xDF, 0xBB}};
// {6C14DB84-A733-11CE-A521-0020AF0BE560}
inline constexpr GUID IID_IDirectDrawPalette = {
    0x6C14DB84, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {6C14DB85-A733-11CE-A521-0020AF0BE560}
inline constexpr GUID IID_IDirectDrawClipper = {
    0x6C14DB85, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {D7B70EE0-4340-11CF-B063-0020AFC2CD35}
inline constexpr GUID CLSID_DirectDraw = {
    0xD7B70EE0, 0x4340, 0x11CF, {0xB0, 0x63, 0x00, 0x20, 0xAF, 0xC2, 0xCD, 0x35}};
// {593817A0-7DB3-11CF-A2DE-00AA00B93356}
inline constexpr GUID CLSID_DirectDrawClipper = {
    0x593817A0, 0x7DB3, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

// Special device "GUIDs" for DirectDrawCreate.
#define DDCREATE_HARDWAREONLY ((GUID*)(ULONG_PTR)1)
// A small integer dressed as a pointer, like the one above. The guid argument of DirectDrawCreate
// has to be compared with both values before it is read through, since neither 1 nor 2 is the
// address of a GUID.
#define DDCREATE_EMULATIONONLY ((GUID*)(ULONG_PTR)2)

// ---------------------------------------------------------------------------
// Result codes

#define _FACDD 0x876
// Builds a failure code: the top bit marks failure, the facility goes in from bit 16 and the code
// fills the low bits. DDERR_SURFACELOST, code 450 (0x1C2), becomes 0x887601C2. The code must stay
// below 0x10000 or it would run into the facility bits.
#define MAKE_DDHRESULT(code) ((HRESULT)(0x80000000UL | ((DWORD)_FACDD << 16) | (DWORD)(code)))

#define DD_OK S_OK
// A success code that is not zero: SUCCEEDED accepts it, while a comparison with DD_OK does not.
#define DD_FALSE S_FALSE

// What an enumeration callback returns. The values run against the habit of returning DD_OK for
// success: DD_OK is 0, the same as DDENUMRET_CANCEL, and so asks for the enumeration to stop.
#define DDENUMRET_CANCEL 0
#define DDENUMRET_OK 1

#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_CANNOTATTACHSURFACE MAKE_DDHRESULT(10)
#define DDERR_CANNOTDETACHSURFACE MAKE_DDHRESULT(20)
#define DDERR_CURRENTLYNOTAVAIL MAKE_DDHRESULT(40)
#define DDERR_EXCEPTION MAKE_DDHRESULT(55)
// Stands for a general COM code, as do DDERR_INVALIDPARAMS, DDERR_OUTOFMEMORY and
// DDERR_UNSUPPORTED. These carry no 0x876 facility, so a test for DirectDraw errors by facility
// misses them, and a switch that lists both E_FAIL and DDERR_GENERIC does not compile.
#define DDERR_GENERIC E_FAIL
#define DDERR_HEIGHTALIGN MAKE_DDHRESULT(90)
#define DDERR_INCOMPATIBLEPRIMARY MAKE_DDHRESULT(95)
#define DDERR_INVALIDCAPS MAKE_DDHRESULT(100)
#define DDERR_INVALIDCLIPLIST MAKE_DDHRESULT(110)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_LOCKEDSURFACES MAKE_DDHRESULT(160)
#define DDERR_NO3D MAKE_DDHRESULT(170)
#define DDERR_NOALPHAHW MAKE_DDHRESULT(180)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOCOLORCONVHW MAKE_DDHRESULT(210)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOCOLORKEYHW MAKE_DDHRESULT(220)
#define DDERR_NODIRECTDRAWSUPPORT MAKE_DDHRESULT(222)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOFLIPHW MAKE_DDHRESULT(230)
#define DDERR_NOGDI MAKE_DDHRESULT(240)
#define DDERR_NOMIRRORHW MAKE_DDHRESULT(250)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_NOOVERLAYHW MAKE_DDHRESULT(260)
#define DDERR_OVERLAPPINGRECTS MAKE_DDHRESULT(270)
#define DDERR_NORASTEROPHW MAKE_DDHRESULT(280)
#define DDERR_NOROTATIONHW MAKE_DDHRESULT(290)
#define DDERR_NOSTRETCHHW MAKE_DDHRESULT(310)
#define DDERR_NOT4BITCOLOR MAKE_DDHRESULT(316)
#define DDERR_NOT4BITCOLORINDEX MAKE_DDHRESULT(317)
#define DDERR_NOT8BITCOLOR MAKE_DDHRESULT(320)
#define DDERR_NOTEXTUREHW MAKE_DDHRESULT(330)
#define DDERR_NOVSYNCHW MAKE_DDHRESULT(335)
#define DDERR_NOZBUFFERHW MAKE_DDHRESULT(340)
#define DDERR_NOZOVERLAYHW MAKE_DDHRESULT(350)
#define DDERR_OUTOFCAPS MAKE_DDHRESULT(360)
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_OVERLAYCANTCLIP MAKE_DDHRESULT(382)
#define DDERR_OVERLAYCOLORKEYONLYONEACTIVE MAKE_DDHRESULT(384)
#define DDERR_PALETTEBUSY MAKE_DDHRESULT(387)
#define DDERR_COLORKEYNOTSET MAKE_DDHRESULT(400)
#define DDERR_SURFACEALREADYATTACHED MAKE_DDHRESULT(410)
#define DDERR_SURFACEALREADYDEPENDENT MAKE_DDHRESULT(420)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_CANTLOCKSURFACE MAKE_DDHRESULT(435)
#define DDERR_SURFACEISOBSCURED MAKE_DDHRESULT(440)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_SURFACENOTATTACHED MAKE_DDHRESULT(460)
#define DDERR_TOOBIGHEIGHT MAKE_DDHRESULT(470)
#define DDERR_TOOBIGSIZE MAKE_DDHRESULT(480)
#define DDERR_TOOBIGWIDTH MAKE_DDHRESULT(490)
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_UNSUPPORTEDFORMAT MAKE_DDHRESULT(510)
#define DDERR_UNSUPPORTEDMASK MAKE_DDHRESULT(520)
#define DDERR_VERTICALBLANKINPROGRESS MAKE_DDHRESULT(537)
// Code 540, or 0x8876021C, and not a lasting failure. Programs that leave out the WAIT flag of
// Lock, Blt, BltFast or Flip commonly retry in a loop while they see it, so returning it for good
// would hang them.
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_XALIGN MAKE_DDHRESULT(560)
#define DDERR_INVALIDDIRECTDRAWGUID MAKE_DDHRESULT(561)
#define DDERR_DIRECTDRAWALREADYCREATED MAKE_DDHRESULT(562)
#define DDERR_NODIRECTDRAWHW MAKE_DDHRESULT(563)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_NOEMULATION MAKE_DDHRESULT(565)
#define DDERR_REGIONTOOSMALL MAKE_DDHRESULT(566)
#define DDERR_CLIPPERISUSINGHWND MAKE_DDHRESULT(567)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(568)
#define DDERR_NOHWND MAKE_DDHRESULT(569)
#define DDERR_HWNDSUBCLASSED MAKE_DDHRESULT(570)
#define DDERR_HWNDALREADYSET MAKE_DDHRESULT(571)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_NOPALETTEHW MAKE_DDHRESULT(573)
#define DDERR_BLTFASTCANTCLIP MAKE_DDHRESULT(574)
#define DDERR_NOBLTHW MAKE_DDHRESULT(575)
#define DDERR_NODDROPSHW MAKE_DDHRESULT(576)
#define DDERR_OVERLAYNOTVISIBLE MAKE_DDHRESULT(577)
#define DDERR_NOOVERLAYDEST MAKE_DDHRESULT(578)
#define DDERR_INVALIDPOSITION MAKE_DDHRESULT(579)
#define DDERR_NOTAOVERLAYSURFACE MAKE_DDHRESULT(580)
#define DDERR_EXCLUSIVEMODEALREADYSET MAKE_DDHRESULT(581)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_CANTDUPLICATE MAKE_DDHRESULT(583)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(585)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_WRONGMODE MAKE_DDHRESULT(587)
#define DDERR_IMPLICITLYCREATED MAKE_DDHRESULT(588)
#define DDERR_NOTPALETTIZED MAKE_DDHRESULT(589)
#define DDERR_UNSUPPORTEDMODE MAKE_DDHRESULT(590)
#define DDERR_NOMIPMAPHW MAKE_DDHRESULT(591)
#define DDERR_INVALIDSURFACETYPE MAKE_DDHRESULT(592)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
#define DDERR_CANTPAGELOCK MAKE_DDHRESULT(640)
#define DDERR_CANTPAGEUNLOCK MAKE_DDHRESULT(660)
#define DDERR_NOTPAGELOCKED MAKE_DDHRESULT(680)
// Written out instead of built with MAKE_DDHRESULT because it is COM's CO_E_NOTINITIALIZED, whose
// facility is 4 and not 0x876.
#define DDERR_NOTINITIALIZED ((HRESULT)0x800401F0L)

// COM: an outer object was passed where aggregation is not supported.
#ifndef CLASS_E_NOAGGREGATION
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#endif

// ---------------------------------------------------------------------------
// Structures

struct PALETTEENTRY {
    // Red comes first in memory, the reverse of a little-endian Xrgb8888 pixel, where blue does.
    // Entries have to be converted field by field and cannot be copied into such a picture as a
    // DWORD.
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
typedef PALETTEENTRY* LPPALETTEENTRY;
// An 8-bit palette is passed as a plain array, 256 * 4 = 1024 bytes, so padding here would shift
// each entry after the first.
static_assert(sizeof(PALETTEENTRY) == 4, "PALETTEENTRY layout");

#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

struct DDSCAPS {
    DWORD dwCaps;
};
typedef DDSCAPS* LPDDSCAPS;

// A key is a range from low to high, both ends included; a single colour has the same value in
// both fields. The values are raw pixels in the surface's own format, so a key for a 5-6-5 surface
// such as 0xF81F means another colour on a 32-bit one.
struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};
typedef DDCOLORKEY* LPDDCOLORKEY;

// Eight DWORDs and no pointer, so its 32 bytes are the same on 32-bit and 64-bit builds. dwFlags
// decides which member of each union counts: DDPF_RGB selects the RGB names, DDPF_YUV the YUV
// ones, DDPF_ZBUFFER the depth.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    union {
        DWORD dwRGBBitCount;
        DWORD dwYUVBitCount;
        DWORD dwZBufferBitDepth;
        DWORD dwAlphaBitDepth;
    };
    union {
        // Masks cover the pixel value as a number, not its bytes in memory. For a 16-bit 5-6-5
        // format they are 0xF800, 0x07E0 and 0x001F: red takes 5 bits from bit 11, green 6 from
        // bit 5, blue 5 from bit 0.
        DWORD dwRBitMask;
        DWORD dwYBitMask;
    };
    union {
        DWORD dwGBitMask;
        DWORD dwUBitMask;
    };
    union {
        DWORD dwBBitMask;
        DWORD dwVBitMask;
    };
    union {
        DWORD dwRGBAlphaBitMask;
        DWORD dwYUVAlphaBitMask;
        DWORD dwRGBZBitMask;
        DWORD dwYUVZBitMask;
    };
};
typedef DDPIXELFORMAT* LPDDPIXELFORMAT;
static_assert(sizeof(DDPIXELFORMAT) == 32, "DDPIXELFORMAT layout");

// Structure sizes. Every structure keeps its documented field order, but
// pointers make some of them larger on this 64-bit build than on the 32-bit
// home platform, whose sizes programs pass as constants. The rule:
// - DDSURFACEDESC: dwSize DDSURFACEDESC_SIZE_32BIT (the home platform's
//   size) or DDSURFACEDESC_SIZE (this build's sizeof). Both name the whole
//   structure declared here: ddsCaps lies past byte 108 on this build.
// - DDSURFACEDESC2, which Lock and GetDisplayMode also take (given as a
//   DDSURFACEDESC pointer): DDSURFACEDESC2_SIZE_32BIT or DDSURFACEDESC2_SIZE,
//   both again the whole structure here. They fill its DDSURFACEDESC part
//   and zero the rest.
// - DDCAPS has several published sizes: DDCAPS_SIZE_DX3 and DDCAPS_SIZE_DX5
//   (this build's sizeof). It is read and filled only up to the size given.
// - DDPIXELFORMAT and DDBLTFX: their one size, sizeof.
// Any other size gives DDERR_INVALIDPARAMS, and no byte past the structure
// (past dwSize for DDCAPS) is read or written.
struct DDSURFACEDESC {
    DWORD dwSize;
    // DDSD_ bits that say which of the other fields hold a value; a field whose bit is clear
    // counts as unset, whatever it contains. A 640 by 480 request sets DDSD_HEIGHT | DDSD_WIDTH,
    // which is 0x6.
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        // Bytes from one row to the next, so row y starts at lpSurface + y * lPitch. Rows may be
        // padded, which is why width times the pixel size is no substitute.
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    union {
        // One DWORD with three readings, told apart by DDSD_MIPMAPCOUNT, DDSD_ZBUFFERBITDEPTH and
        // DDSD_REFRESHRATE. Storing one member overwrites the others, so only one of those flags
        // can apply at a time.
        DWORD dwMipMapCount;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    // The pointer is what makes the layouts differ. With 4-byte pointers it sits at offset 36;
    // with 8-byte ones it is aligned to 40 and ends at 48, so the later fields move up by 8:
    // ddpfPixelFormat from 72 to 80, ddsCaps from 104 to 112.
    LPVOID lpSurface;
    // Each of the four keys has its own flag in dwFlags, from DDSD_CKDESTOVERLAY to DDSD_CKSRCBLT,
    // so a key of zero, which is a valid colour, can be told from no key at all.
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};
typedef DDSURFACEDESC* LPDDSURFACEDESC;

// dwSize of a DDSURFACEDESC as the 32-bit home platform declares it.
#define DDSURFACEDESC_SIZE_32BIT 108
// On a 64-bit build ddsCaps ends at 116 and the structure is padded to a multiple of 8, which
// gives 120. A dwSize of 108 therefore does not mark where the caller's memory ends there.
#define DDSURFACEDESC_SIZE (sizeof(DDSURFACEDESC))

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    union {
        DWORD dwCaps4;
        DWORD dwVolumeDepth;
    };
};
typedef DDSCAPS2* LPDDSCAPS2;

// DDSURFACEDESC with the larger caps and a texture stage; up to ddsCaps.dwCaps
// it is laid out as DDSURFACEDESC.
struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        LONG lPitch;
        DWORD dwLinearSize;
    };
    union {
        DWORD dwBackBufferCount;
        DWORD dwDepth;
    };
    union {
        DWORD dwMipMapCount;
        DWORD dwRefreshRate;
        DWORD dwSrcVBHandle;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    union {
        DDCOLORKEY ddckCKDestOverlay;
        DWORD dwEmptyFaceColor;
    };
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    union {
        // dwFVF overlays the first DWORD of ddpfPixelFormat, its dwSize, so the two cannot be
        // filled together.
        DDPIXELFORMAT ddpfPixelFormat;
        DWORD dwFVF;
    };
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
typedef DDSURFACEDESC2* LPDDSURFACEDESC2;

#define DDSURFACEDESC2_SIZE_32BIT 124
// On a 64-bit build ddsCaps starts at 112 and ends at 128, dwTextureStage ends at 132, and padding
// to a multiple of 8 gives 136.
#define DDSURFACEDESC2_SIZE (sizeof(DDSURFACEDESC2))
// Code that gets the larger structure through a DDSURFACEDESC pointer relies on the shared fields
// lying at the same offsets. ddsCaps is the last of them, so growth in an earlier field of only
// one structure shows up here.
static_assert(offsetof(DDSURFACEDESC2, ddsCaps) == offsetof(DDSURFACEDESC, ddsCaps),
              "DDSURFACEDESC2 layout");
// On 64-bit builds the first condition is true and the sizes are not checked; on 32-bit ones they
// must match the constants that compiled programs pass.
static_assert(sizeof(void*) != 4 || (sizeof(DDSURFACEDESC) == DDSURFACEDESC_SIZE_32BIT &&
                                     sizeof(DDSURFACEDESC2) == DDSURFACEDESC2_SIZE_32BIT),
              "32-bit layout");

// Operands for Blt beyond its own parameters; the DDBLT_ flags choose which fields count. Five
// unions hold a pointer, so the structure grows from 100 bytes with 4-byte pointers to 128 with
// 8-byte ones.
struct DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    union {
        // With 8-byte pointers a DWORD member covers only half of its union, so storing a constant
        // leaves the other half as it was. The pointer member may be read only when a pointer was
        // the value stored.
        DWORD dwZDestConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferDest;
    };
    DWORD dwZSrcConstBitDepth;
    union {
        DWORD dwZSrcConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferSrc;
    };
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    union {
        DWORD dwAlphaDestConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    union {
        DWORD dwAlphaSrcConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
    };
    union {
        // The fill value for DDBLT_COLORFILL, as a raw pixel in the destination's format and not
        // as a COLORREF: full red is 0xF800 on a 5-6-5 surface and 0x00FF0000 on an Xrgb8888 one.
        DWORD dwFillColor;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
        LPDIRECTDRAWSURFACE lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};
typedef DDBLTFX* LPDDBLTFX;

// One Blt call as a record: the fields match Blt's parameters, and the destination is the surface
// BltBatch is called on. lpDDSSrc is a first-version pointer even when the batch goes to
// IDirectDrawSurface2 or IDirectDrawSurface3, so a newer source has to be queried for
// IDirectDrawSurface first.
struct DDBLTBATCH {
    LPRECT lprDest;
    LPDIRECTDRAWSURFACE lpDDSSrc;
    LPRECT lprSrc;
    DWORD dwFlags;
    LPDDBLTFX lpDDBltFx;
};
typedef DDBLTBATCH* LPDDBLTBATCH;

// The counterpart of DDBLTFX for UpdateOverlay. Its two unions hold pointers: 56 bytes with 4-byte
// pointers, 72 with 8-byte ones.
struct DDOVERLAYFX {
    DWORD dwSize;
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    union {
        DWORD dwAlphaDestConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    union {
        DWORD dwAlphaSrcConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
    };
    DDCOLORKEY dckDestColorkey;
    DDCOLORKEY dckSrcColorkey;
    DWORD dwDDFX;
    DWORD dwFlags;
};
typedef DDOVERLAYFX* LPDDOVERLAYFX;

// One bit for each of the 256 ternary raster operations, in 32-bit words, hence 8 words. The
// operation with index 0xCC (204) is bit 12 of word 6, as 204 = 6 * 32 + 12.
#define DD_ROP_SPACE (256 / 32)

// Only DWORDs, so the layout does not depend on the pointer size. Newer fields stand at the end: a
// DirectX 3 caller owns 316 bytes, and writing the remaining 48 would overrun its memory.
struct DDCAPS {
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCKeyCaps;
    DWORD dwFXCaps;
    DWORD dwFXAlphaCaps;
    DWORD dwPalCaps;
    DWORD dwSVCaps;
    DWORD dwAlphaBltConstBitDepths;
    DWORD dwAlphaBltPixelBitDepths;
    DWORD dwAlphaBltSurfaceBitDepths;
    DWORD dwAlphaOverlayConstBitDepths;
    DWORD dwAlphaOverlayPixelBitDepths;
    DWORD dwAlphaOverlaySurfaceBitDepths;
    DWORD dwZBufferBitDepths;
    DWORD dwVidMemTotal;
    DWORD dwVidMemFree;
    DWORD dwMaxVisibleOverlays;
    DWORD dwCurrVisibleOverlays;
    DWORD dwNumFourCCCodes;
    DWORD dwAlignBoundarySrc;
    DWORD dwAlignSizeSrc;
    DWORD dwAlignBoundaryDest;
    DWORD dwAlignSizeDest;
    DWORD dwAlignStrideAlign;
    DWORD dwRops[DD_ROP_SPACE];
    DDSCAPS ddsCaps;
    DWORD dwMinOverlayStretch;
    DWORD dwMaxOverlayStretch;
    DWORD dwMinLiveVideoStretch;
    DWORD dwMaxLiveVideoStretch;
    DWORD dwMinHwCodecStretch;
    DWORD dwMaxHwCodecStretch;
    DWORD dwReserved1;
    DWORD dwReserved2;
    DWORD dwReserved3;
    DWORD dwSVBCaps;
    DWORD dwSVBCKeyCaps;
    DWORD dwSVBFXCaps;
    DWORD dwSVBRops[DD_ROP_SPACE];
    DWORD dwVSBCaps;
    DWORD dwVSBCKeyCaps;
    DWORD dwVSBFXCaps;
    DWORD dwVSBRops[DD_ROP_SPACE];
    DWORD dwSSBCaps;
    DWORD dwSSBCKeyCaps;
    DWORD dwSSBFXCaps;
    DWORD dwSSBRops[DD_ROP_SPACE];
    // Reserved in the DirectX 3 structure, which ends after them.
    DWORD dwMaxVideoPorts;
    DWORD dwCurrVideoPorts;
    DWORD dwSVBCaps2;
    // First field past the 316 bytes of the DirectX 3 structure: this and the fields after it may
    // be touched only when dwSize is DDCAPS_SIZE_DX5. Four single DWORDs and an array of eight
    // make up the difference, 16 + 32 = 48 bytes.
    DWORD dwNLVBCaps;
    DWORD dwNLVBCaps2;
    DWORD dwNLVBCKeyCaps;
    DWORD dwNLVBFXCaps;
    DWORD dwNLVBRops[DD_ROP_SPACE];
};
typedef DDCAPS* LPDDCAPS;
#define DDCAPS_SIZE_DX3 316
#define DDCAPS_SIZE_DX5 364
static_assert(offsetof(DDCAPS, dwNLVBCaps) == DDCAPS_SIZE_DX3, "DDCAPS layout");
static_assert(sizeof(DDCAPS) == DDCAPS_SIZE_DX5, "DDCAPS layout");

// The return value is one of the DDENUMRET_ constants above and not an HRESULT code, although its
// type is HRESULT.
typedef HRESULT(WINAPI* LPDDENUMMODESCALLBACK)(LPDDSURFACEDESC desc, LPVOID context);
// The surface arrives as the first interface version even from the enumerations of
// IDirectDrawSurface2 and IDirectDrawSurface3, so a callback that needs newer methods has to call
// QueryInterface.
typedef HRESULT(WINAPI* LPDDENUMSURFACESCALLBACK)(LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC desc,
                                                  LPVOID context);

// ---------------------------------------------------------------------------
// Flags

// DDSURFACEDESC.dwFlags
#define DDSD_CAPS 0x00000001L
#define DDSD_HEIGHT 0x00000002L
#define DDSD_WIDTH 0x00000004L
#define DDSD_PITCH 0x00000008L
#define DDSD_BACKBUFFERCOUNT 0x00000020L
#define DDSD_ZBUFFERBITDEPTH 0x00000040L
#define DDSD_ALPHABITDEPTH 0x00000080L
#define DDSD_LPSURFACE 0x00000800L
#define DDSD_PIXELFORMAT 0x00001000L
#define DDSD_CKDESTOVERLAY 0x00002000L
#define DDSD_CKDESTBLT 0x00004000L
#define DDSD_CKSRCOVERLAY 0x00008000L
#define DDSD_CKSRCBLT 0x00010000L
#define DDSD_MIPMAPCOUNT 0x00020000L
#define DDSD_REFRESHRATE 0x00040000L
#define DDSD_LINEARSIZE 0x00080000L
// The value leaves out 0x10 and 0x700, bits that no flag here uses, so dwFlags & ~DDSD_ALL finds
// unknown bits.
#define DDSD_ALL 0x000FF8EFL  // every flag above

// DDSCAPS.dwCaps
#define DDSCAPS_RESERVED1 0x00000001L
#define DDSCAPS_ALPHA 0x00000002L
#define DDSCAPS_BACKBUFFER 0x00000004L
// Goes with DDSCAPS_FLIP and a back buffer count in a request for a flipping chain: with
// dwBackBufferCount 2 one CreateSurface call makes three surfaces, linked through
// GetAttachedSurface.
#define DDSCAPS_COMPLEX 0x00000008L
#define DDSCAPS_FLIP 0x00000010L
#define DDSCAPS_FRONTBUFFER 0x00000020L
#define DDSCAPS_OFFSCREENPLAIN 0x00000040L
#define DDSCAPS_OVERLAY 0x00000080L
#define DDSCAPS_PALETTE 0x00000100L
#define DDSCAPS_PRIMARYSURFACE 0x00000200L
#define DDSCAPS_PRIMARYSURFACELEFT 0x00000400L
#define DDSCAPS_SYSTEMMEMORY 0x00000800L
#define DDSCAPS_TEXTURE 0x00001000L
#define DDSCAPS_3DDEVICE 0x00002000L
#define DDSCAPS_VIDEOMEMORY 0x00004000L
#define DDSCAPS_VISIBLE 0x00008000L
#define DDSCAPS_WRITEONLY 0x00010000L
#define DDSCAPS_ZBUFFER 0x00020000L
#define DDSCAPS_OWNDC 0x00040000L
#define DDSCAPS_LIVEVIDEO 0x00080000L
#define DDSCAPS_HWCODEC 0x00100000L
#define DDSCAPS_MODEX 0x00200000L
#define DDSCAPS_MIPMAP 0x00400000L
#define DDSCAPS_RESERVED2 0x00800000L
#define DDSCAPS_ALLOCONLOAD 0x04000000L
#define DDSCAPS_VIDEOPORT 0x08000000L
#define DDSCAPS_LOCALVIDMEM 0x10000000L
#define DDSCAPS_NONLOCALVIDMEM 0x20000000L
#define DDSCAPS_STANDARDVGAMODE 0x40000000L
#define DDSCAPS_OPTIMIZED 0x80000000L

// DDPIXELFORMAT.dwFlags
#define DDPF_ALPHAPIXELS 0x00000001L
#define DDPF_ALPHA 0x00000002L
#define DDPF_FOURCC 0x00000004L
#define DDPF_PALETTEINDEXED4 0x00000008L
#define DDPF_PALETTEINDEXEDTO8 0x00000010L
// An indexed 8-bit surface sets this together with DDPF_RGB, so a format test has to look for the
// indexed bits before it takes DDPF_RGB to mean direct colour.
#define DDPF_PALETTEINDEXED8 0x00000020L
#define DDPF_RGB 0x00000040L
#define DDPF_COMPRESSED 0x00000080L
#define DDPF_RGBTOYUV 0x00000100L
#define DDPF_YUV 0x00000200L
#define DDPF_ZBUFFER 0x00000400L
#define DDPF_PALETTEINDEXED1 0x00000800L
#define DDPF_PALETTEINDEXED2 0x00001000L
#define DDPF_ZPIXELS 0x00002000L

// IDirectDraw::SetCooperativeLevel
#define DDSCL_FULLSCREEN 0x00000001L
#define DDSCL_ALLOWREBOOT 0x00000002L
#define DDSCL_NOWINDOWCHANGES 0x00000004L
#define DDSCL_NORMAL 0x00000008L
#define DDSCL_EXCLUSIVE 0x00000010L
#define DDSCL_ALLOWMODEX 0x00000040L
#define DDSCL_SETFOCUSWINDOW 0x00000080L
#define DDSCL_SETDEVICEWINDOW 0x00000100L
#define DDSCL_CREATEDEVICEWINDOW 0x00000200L
#define DDSCL_MULTITHREADED 0x00000400L
#define DDSCL_FPUSETUP 0x00000800L
#define DDSCL_FPUPRESERVE 0x00001000L

// IDirectDraw::EnumDisplayModes
#define DDEDM_REFRESHRATES 0x00000001L
#define DDEDM_STANDARDVGAMODES 0x00000002L

// IDirectDraw2::SetDisplayMode
#define DDSDM_STANDARDVGAMODE 0x00000001L

// IDirectDraw::WaitForVerticalBlank
#define DDWAITVB_BLOCKBEGIN 0x00000001L
#define DDWAITVB_BLOCKBEGINEVENT 0x00000002L
#define DDWAITVB_BLOCKEND 0x00000004L

// IDirectDraw::EnumSurfaces
#define DDENUMSURFACES_ALL 0x00000001L
// A request combines one bit from each of two groups: which surfaces pass the filter (ALL, MATCH
// or NOMATCH) and what is enumerated (CANBECREATED or DOESEXIST). All existing surfaces is 0x1 |
// 0x10 = 0x11.
#define DDENUMSURFACES_MATCH 0x00000002L
#define DDENUMSURFACES_NOMATCH 0x00000004L
#define DDENUMSURFACES_CANBECREATED 0x00000008L
#define DDENUMSURFACES_DOESEXIST 0x00000010L

// IDirectDrawSurface::Lock
#define DDLOCK_SURFACEMEMORYPTR 0x00000000L
// The flag above is 0, so it is the default and cannot be tested for with &. The value of a WAIT
// flag depends on the method: 0x1 here and for Flip, 0x10 for BltFast, 0x01000000 for Blt, so the
// flags of one method must not be handed to another.
#define DDLOCK_WAIT 0x00000001L
#define DDLOCK_EVENT 0x00000002L
#define DDLOCK_READONLY 0x00000010L
#define DDLOCK_WRITEONLY 0x00000020L
#define DDLOCK_NOSYSLOCK 0x00000800L
#define DDLOCK_NOOVERWRITE 0x00001000L
#define DDLOCK_DISCARDCONTENTS 0x00002000L
#define DDLOCK_DONOTWAIT 0x00004000L

// IDirectDrawSurface::Blt
#define DDBLT_ALPHADEST 0x00000001L
#define DDBLT_ALPHADESTCONSTOVERRIDE 0x00000002L
#define DDBLT_ALPHADESTNEG 0x00000004L
#define DDBLT_ALPHADESTSURFACEOVERRIDE 0x00000008L
#define DDBLT_ALPHAEDGEBLEND 0x00000010L
#define DDBLT_ALPHASRC 0x00000020L
#define DDBLT_ALPHASRCCONSTOVERRIDE 0x00000040L
#define DDBLT_ALPHASRCNEG 0x00000080L
#define DDBLT_ALPHASRCSURFACEOVERRIDE 0x00000100L
#define DDBLT_ASYNC 0x00000200L
#define DDBLT_COLORFILL 0x00000400L
#define DDBLT_DDFX 0x00000800L
#define DDBLT_DDROPS 0x00001000L
#define DDBLT_KEYDEST 0x00002000L
#define DDBLT_KEYDESTOVERRIDE 0x00004000L
#define DDBLT_KEYSRC 0x00008000L
// Takes the key from ddckSrcColorkey of the DDBLTFX, where DDBLT_KEYSRC takes the one stored on
// the source surface. Such a call needs an fx structure, as do DDBLT_KEYDESTOVERRIDE,
// DDBLT_COLORFILL, DDBLT_DDFX and DDBLT_ROP.
#define DDBLT_KEYSRCOVERRIDE 0x00010000L
#define DDBLT_ROP 0x00020000L
#define DDBLT_ROTATIONANGLE 0x00040000L
#define DDBLT_ZBUFFER 0x00080000L
#define DDBLT_ZBUFFERDESTCONSTOVERRIDE 0x00100000L
#define DDBLT_ZBUFFERDESTOVERRIDE 0x00200000L
#define DDBLT_ZBUFFERSRCCONSTOVERRIDE 0x00400000L
#define DDBLT_ZBUFFERSRCOVERRIDE 0x00800000L
#define DDBLT_WAIT 0x01000000L
#define DDBLT_DEPTHFILL 0x02000000L
#define DDBLT_DONOTWAIT 0x08000000L

// IDirectDrawSurface::BltFast
#define DDBLTFAST_NOCOLORKEY 0x00000000L
// The flag above is 0: no key is what a caller gets without asking. The keys come from the
// surfaces themselves, because BltFast has no DDBLTFX parameter to override them with.
#define DDBLTFAST_SRCCOLORKEY 0x00000001L
#define DDBLTFAST_DESTCOLORKEY 0x00000002L
#define DDBLTFAST_WAIT 0x00000010L
#define DDBLTFAST_DONOTWAIT 0x00000020L

// IDirectDrawSurface::Flip. Bits 24..27 carry a presentation interval.
#define DDFLIP_WAIT 0x00000001L
#define DDFLIP_EVEN 0x00000002L
#define DDFLIP_ODD 0x00000004L
#define DDFLIP_NOVSYNC 0x00000008L
#define DDFLIP_STEREO 0x00000010L
#define DDFLIP_DONOTWAIT 0x00000020L
// The interval is a number in a four-bit field, not a set of flags: (flags & DDFLIP_INTERVALMASK)
// >> 24. DDFLIP_INTERVAL3 equals DDFLIP_INTERVAL1 | DDFLIP_INTERVAL2, so testing a single bit
// would take 3 for 1. The mask lets values up to 15 through, though only 1 to 4 have names.
#define DDFLIP_INTERVAL1 0x01000000L
#define DDFLIP_INTERVAL2 0x02000000L
#define DDFLIP_INTERVAL3 0x03000000L
#define DDFLIP_INTERVAL4 0x04000000L
#define DDFLIP_INTERVALMASK 0x0F000000L

// IDirectDrawSurface::GetBltStatus / GetFlipStatus
#define DDGBS_CANBLT 0x00000001L
#define DDGBS_ISBLTDONE 0x00000002L
#define DDGFS_CANFLIP 0x00000001L
#define DDGFS_ISFLIPDONE 0x00000002L

// Colour keys (SetColorKey / GetColorKey)
#define DDCKEY_COLORSPACE 0x00000001L
// These flags have numbers of their own: a source blit key is 0x8 here, 0x00010000 as
// DDSD_CKSRCBLT and 0x200 as DDCKEYCAPS_SRCBLT, so going from one set to another takes a mapping
// and not a mask.
#define DDCKEY_DESTBLT 0x00000002L
#define DDCKEY_DESTOVERLAY 0x00000004L
#define DDCKEY_SRCBLT 0x00000008L
#define DDCKEY_SRCOVERLAY 0x00000010L

// IDirectDraw::CreatePalette and IDirectDrawPalette::GetCaps
#define DDPCAPS_4BIT 0x00000001L
#define DDPCAPS_8BITENTRIES 0x00000002L
// The depth sets the entry count: 2, 4, 16 and 256 entries for 1, 2, 4 and 8 bits. The array given
// to CreatePalette must hold that many, as the call has no count parameter.
#define DDPCAPS_8BIT 0x00000004L
#define DDPCAPS_INITIALIZE 0x00000008L
#define DDPCAPS_PRIMARYSURFACE 0x00000010L
#define DDPCAPS_PRIMARYSURFACELEFT 0x00000020L
#define DDPCAPS_ALLOW256 0x00000040L
#define DDPCAPS_VSYNC 0x00000080L
#define DDPCAPS_1BIT 0x00000100L
#define DDPCAPS_2BIT 0x00000200L
#define DDPCAPS_ALPHA 0x00000400L

// DDCAPS.dwCaps
#define DDCAPS_BLT 0x00000040L
// Claims stretching as such; the directions and factors are spelled out in dwFXCaps with the
// DDFXCAPS_BLT bits, so the two fields have to agree.
#define DDCAPS_BLTSTRETCH 0x00000200L
#define DDCAPS_PALETTE 0x00008000L
#define DDCAPS_COLORKEY 0x00400000L
#define DDCAPS_BLTCOLORFILL 0x04000000L
#define DDCAPS_CANCLIP 0x20000000L
#define DDCAPS_CANCLIPSTRETCHED 0x40000000L
#define DDCAPS_CANBLTSYSMEM 0x80000000L

// DDCAPS.dwCaps2
#define DDCAPS2_CANRENDERWINDOWED 0x00080000L
#define DDCAPS2_FLIPINTERVAL 0x00200000L
#define DDCAPS2_FLIPNOVSYNC 0x00400000L

// DDCAPS.dwCKeyCaps
#define DDCKEYCAPS_DESTBLT 0x00000001L
#define DDCKEYCAPS_DESTBLTCLRSPACE 0x00000002L
#define DDCKEYCAPS_SRCBLT 0x00000200L
#define DDCKEYCAPS_SRCBLTCLRSPACE 0x00000400L

// DDCAPS.dwFXCaps
#define DDFXCAPS_BLTSHRINKX 0x00000400L
// The names ending in N cover whole-number factors only: stretching 320 pixels to 640 is a factor
// of 2 and needs no more, while 320 to 480 is 1.5 and needs the flag without N.
#define DDFXCAPS_BLTSHRINKXN 0x00000800L
#define DDFXCAPS_BLTSHRINKY 0x00001000L
#define DDFXCAPS_BLTSHRINKYN 0x00002000L
#define DDFXCAPS_BLTSTRETCHX 0x00004000L
#define DDFXCAPS_BLTSTRETCHXN 0x00008000L
#define DDFXCAPS_BLTSTRETCHY 0x00010000L
#define DDFXCAPS_BLTSTRETCHYN 0x00020000L

// Raster operations are GDI's (win32/raster_ops.h); the pattern of a
// DirectDraw blit is the solid colour DDBLTFX.dwFillColor.

// ---------------------------------------------------------------------------
// Interfaces, methods in the published vtable order

struct IDirectDraw : IUnknown {
    // Slot 3 of the table, after QueryInterface, AddRef and Release. Compiled programs call by
    // slot number, so a method moved, inserted or removed here sends them into a different method
    // with the wrong arguments.
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc,
                                                    LPDIRECTDRAWSURFACE* surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE source,
                                                       LPDIRECTDRAWSURFACE* duplicate) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc,
                                                   LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL inBlank) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // Three parameters here, five in IDirectDraw2, at the same slot, 21. Calling the longer form
    // on an object of this version would pass arguments it does not expect, so a cast cannot
    // replace QueryInterface.
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;

protected:
    // Protected, so an object cannot be deleted through the interface and has to go through
    // Release. Not virtual, because a virtual destructor would put extra entries into the table
    // that callers index.
    ~IDirectDraw() = default;
};

// Repeats the methods instead of deriving from IDirectDraw: SetDisplayMode has other parameters
// here, and in a derived type it would become a new slot at the end instead of taking slot 21.
struct IDirectDraw2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                                    LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc,
                                                    LPDIRECTDRAWSURFACE* surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE source,
                                                       LPDIRECTDRAWSURFACE* duplicate) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter,
                                                       LPVOID context,
                                                       LPDDENUMMODESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc,
                                                   LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL inBlank) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                                     DWORD refreshRate, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
    // Slot 23, the one addition to IDirectDraw's slots 0 to 22. caps selects the kind of memory to
    // be counted, by DDSCAPS_ bits such as DDSCAPS_VIDEOMEMORY.
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total,
                                                         LPDWORD free) = 0;

protected:
    ~IDirectDraw2() = default;
};

// Has 33 methods of its own, in slots 3 to 35. They stand in alphabetical order and not by use, so
// a pair such as Lock and Unlock lies apart, at 25 and 32.
struct IDirectDrawSurface : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source,
                                          LPRECT sourceRect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    // There is no destination rectangle: the size is that of sourceRect, so this call cannot
    // stretch. x and y are unsigned, so a position left of or above the surface cannot be
    // expressed.
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source,
                                              LPRECT sourceRect, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK callback) = 0;
    // A null target means the next buffer in the chain. Flip exchanges the memory behind the
    // surface objects and not the objects, so a program keeps drawing through the same back buffer
    // pointer.
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc) = 0;
    // The answer is the HRESULT itself: DD_OK while the memory is intact, DDERR_SURFACELOST once
    // it is gone. Reading it as true or false would have it backwards, as DD_OK is 0.
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    // With a rectangle, lpSurface comes back pointing at the rectangle's top left pixel and not at
    // the surface's; lPitch is still that of the whole surface.
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID surfaceData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect,
                                                    LPDIRECTDRAWSURFACE destSurface,
                                                    LPRECT destRect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE reference) = 0;

protected:
    ~IDirectDrawSurface() = default;
};

// Redeclares the 33 methods of the first version in the same slots, with surface parameters of its
// own type. If it derived from IDirectDrawSurface, the changed Blt or Flip would be an overload in
// a new slot, and the table would no longer match the published one.
struct IDirectDrawSurface2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE2 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE2 source,
                                          LPRECT sourceRect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 source,
                                              LPRECT sourceRect, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE2 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE2 target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE2* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID surfaceData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect,
                                                    LPDIRECTDRAWSURFACE2 destSurface,
                                                    LPRECT destRect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE2 reference) = 0;
    // Added by the second interface.
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;

protected:
    ~IDirectDrawSurface2() = default;
};

// The table of IDirectDrawSurface2 with one more slot, 39, for SetSurfaceDesc. It stands alone
// like the others, so an object that offers several versions hands out each one under its own IID.
struct IDirectDrawSurface3 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE3 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE3 source,
                                          LPRECT sourceRect, DWORD flags, LPDDBLTFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE3 source,
                                              LPRECT sourceRect, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                            LPDIRECTDRAWSURFACE3 surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                           LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                         LPDDENUMSURFACESCALLBACK callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE3 target, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                         LPDIRECTDRAWSURFACE3* surface) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                           HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID surfaceData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect,
                                                    LPDIRECTDRAWSURFACE3 destSurface,
                                                    LPRECT destRect, DWORD flags,
                                                    LPDDOVERLAYFX fx) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                          LPDIRECTDRAWSURFACE3 reference) = 0;
    // Added by the second interface.
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) = 0;
    // Added by the third interface.
    virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC desc, DWORD flags) = 0;

protected:
    ~IDirectDrawSurface3() = default;
};

// Describes the visible part of a destination in one of two ways, a list set by SetClipList or a
// window set by SetHWnd. They exclude each other, which is what DDERR_CLIPPERISUSINGHWND is for.
struct IDirectDrawClipper : IUnknown {
    // size carries the room in bytes in and the bytes needed out, because an RGNDATA has a
    // variable number of rectangles after its header: four of them take 32 + 4 * 16 = 96 bytes. A
    // null clipList asks for the size only.
    virtual HRESULT STDMETHODCALLTYPE GetClipList(LPRECT rect, LPRGNDATA clipList,
                                                  LPDWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA clipList, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

struct IDirectDrawPalette : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) = 0;
    // start + count must stay within the palette, 16 entries for a 4-bit one: start 10 with count
    // 6 reaches the last entry, count 7 goes past it. The caller's array begins with the entry for
    // start, not with entry 0.
    virtual HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD start, DWORD count,
                                                 LPPALETTEENTRY entries) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, DWORD flags,
                                                 LPPALETTEENTRY entries) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count,
                                                 LPPALETTEENTRY entries) = 0;

protected:
    ~IDirectDrawPalette() = default;
};

// ---------------------------------------------------------------------------
// Entry point

// guid: null (or DDCREATE_EMULATIONONLY) for the default display device.
extern "C" ORVA_DDRAW_EXPORT HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw,
                                                             IUnknown* outer);
// For programs that load the library at run time and convert what dlsym finds. It has to be kept
// in step with the declaration above, since no compiler checks the converted pointer.
typedef HRESULT(WINAPI* LPDIRECTDRAWCREATE)(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer);
