// Region data as GDI hands it out: a header and the region's rectangles,
// which DirectDraw clippers take and give as clip lists.
#pragma once

#include "types.h"

#define RDH_RECTANGLES 1

struct RGNDATAHEADER {
    DWORD dwSize;  // sizeof(RGNDATAHEADER)
    DWORD iType;   // RDH_RECTANGLES
    DWORD nCount;  // rectangles in Buffer
    DWORD nRgnSize;
    RECT rcBound;
};
typedef RGNDATAHEADER* LPRGNDATAHEADER;
static_assert(sizeof(RGNDATAHEADER) == 32, "RGNDATAHEADER layout");

// The rectangles (nCount RECTs) follow the header in Buffer.
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];
};
typedef RGNDATA* LPRGNDATA;
