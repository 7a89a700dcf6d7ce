// A BITMAPINFO with room for a full colour table, as the pattern code builds it.
#pragma once

#include <cstring>
#include <vector>

#include "win32/gdi.h"

// Keeps a bitmap header and 256 colour entries in one zeroed block, which info() presents as a
// BITMAPINFO. SetMasks and SetColor write to the same bytes behind the header, where the masks
// overlay entries 0 to 2, so a header should carry one or the other.
struct DibInfo {
    alignas(4) unsigned char bytes[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};

    DibInfo(LONG width, LONG height, WORD bitCount, DWORD compression = BI_RGB)
    {
        BITMAPINFOHEADER& h = header();
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = bitCount;
        h.biCompression = compression;
    }
    BITMAPINFOHEADER& header() { return reinterpret_cast<BITMAPINFO*>(bytes)->bmiHeader; }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes); }
    void SetMasks(DWORD r, DWORD g, DWORD b)
    {
        const DWORD masks[3] = {r, g, b};
        std::memcpy(bytes + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
    }
    void SetColor(int i, BYTE r, BYTE g, BYTE b)
    {
        // RGBQUAD starts with blue, so the arguments are reordered; i must lie in 0 to 255.
        RGBQUAD q{b, g, r, 0};
        std::memcpy(bytes + sizeof(BITMAPINFOHEADER) + i * sizeof(RGBQUAD), &q, sizeof q);
    }
};
