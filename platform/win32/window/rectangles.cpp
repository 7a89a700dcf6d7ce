/*
 * Sets and moves rectangles in place; a null rectangle gives FALSE.
 */
#include "win32/user.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr) return FALSE;
    // Wrap like 32-bit arithmetic rather than overflow.
    const auto move = [](LONG v, int d) {
        // Unsigned addition is defined to wrap, where signed overflow is not: 2147483647 moved by
        // 1 becomes -2147483648.
        return static_cast<LONG>(static_cast<DWORD>(v) + static_cast<DWORD>(d));
    };
    rect->left = move(rect->left, dx);
    rect->right = move(rect->right, dx);
    rect->top = move(rect->top, dy);
    rect->bottom = move(rect->bottom, dy);
    return TRUE;
}
