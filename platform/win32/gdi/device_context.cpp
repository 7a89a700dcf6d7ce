// Window and memory device contexts, and what is selected into them.
#include "gdi_objects.h"

using namespace orva::gdi;

namespace {

DeviceContext* FindDc(HDC handle) { return Find<DeviceContext>(handle, ObjectKind::DeviceContext); }

DeviceContext* NewDc(bool memory, HWND window)
{
    auto* dc = new DeviceContext;
    dc->memory = memory;
    dc->window = window;
    dc->brush = StockBrush();
    ++dc->brush->selections;
    if (memory) {
        dc->bitmap = StockBitmap();
        dc->bitmap->selectedInto = dc;
    }
    Register(dc);
    return dc;
}

void FreeDc(DeviceContext* dc)
{
    if (dc->bitmap != nullptr && dc->bitmap->selectedInto == dc) dc->bitmap->selectedInto = nullptr;
    if (dc->brush != nullptr) --dc->brush->selections;
    Unregister(dc);
    delete dc;
}

}  // namespace

HDC WINAPI GetDC(HWND hwnd)
{
    auto lock = LockObjects();
    return HandleOf<HDC>(NewDc(false, hwnd));
}

int WINAPI ReleaseDC(HWND hwnd, HDC handle)
{
    auto lock = LockObjects();
    DeviceContext* dc = FindDc(handle);
    if (dc == nullptr || dc->memory || dc->window != hwnd) return 0;
    FreeDc(dc);
    return 1;
}

HWND WINAPI WindowFromDC(HDC handle)
{
    auto lock = LockObjects();
    DeviceContext* dc = FindDc(handle);
    return dc != nullptr ? dc->window : nullptr;
}

HDC WINAPI CreateCompatibleDC(HDC handle)
{
    auto lock = LockObjects();
    if (handle != nullptr && FindDc(handle) == nullptr) return nullptr;
    return HandleOf<HDC>(NewDc(true, nullptr));
}

BOOL WINAPI DeleteDC(HDC handle)
{
    auto lock = LockObjects();
    DeviceContext* dc = FindDc(handle);
    // A DC from GetDC goes back with ReleaseDC.
    if (dc == nullptr || !dc->memory) return FALSE;
    FreeDc(dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ objectHandle)
{
    auto lock = LockObjects();
    DeviceContext* dc = FindDc(handle);
    Object* object = Find(objectHandle);
    if (dc == nullptr || object == nullptr) return nullptr;
    switch (object->kind) {
    case ObjectKind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(object);
        if (!dc->memory) return nullptr;
        if (bitmap == dc->bitmap) return HandleOf<HGDIOBJ>(bitmap);
        // A bitmap lives in one DC at a time; the shared stock one excepted.
        if (bitmap->selectedInto != nullptr && !bitmap->stock) return nullptr;
        Bitmap* previous = dc->bitmap;
        if (previous->selectedInto == dc) previous->selectedInto = nullptr;
        dc->bitmap = bitmap;
        bitmap->selectedInto = dc;
        ChangeSelections();
        return HandleOf<HGDIOBJ>(previous);
    }
    case ObjectKind::Brush: {
        auto* brush = static_cast<Brush*>(object);
        Brush* previous = dc->brush;
        --previous->selections;
        ++brush->selections;
        dc->brush = brush;
        return HandleOf<HGDIOBJ>(previous);
    }
    case ObjectKind::DeviceContext: break;
    }
    return nullptr;
}
