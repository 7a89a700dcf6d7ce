// GDI subset: window and memory device contexts, DIB sections, solid brushes
// and rectangle fills.
#pragma once

#include "types.h"

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: rows run top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER layout");

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // colour table, or three DWORD masks for BI_BITFIELDS
};
typedef BITMAPINFO* LPBITMAPINFO;

#define BI_RGB 0L
#define BI_BITFIELDS 3L

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// A window's device context; null hwnd gives the screen's.
HDC WINAPI GetDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC dc);
// The window (GTK widget) behind a window DC; null for memory DCs.
HWND WINAPI WindowFromDC(HDC dc);

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
HDC WINAPI CreateCompatibleDC(HDC dc);
// Returns the object of the same kind that obj replaces.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ obj);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI DeleteObject(HGDIOBJ obj);
BOOL WINAPI DeleteDC(HDC dc);
// Finishes the drawing batched so far, so a program can read the bits of a
// DIB section itself.
BOOL WINAPI GdiFlush(void);
