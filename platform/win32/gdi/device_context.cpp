// Window and memory device contexts, and what is selected into them.
#include "gdi_objects.h"

using namespace orva::gdi;

namespace {

// Callers hold lock_objects(), and keep it for as long as they use the returned pointer.
DeviceContext* find_dc(HDC handle)
{
    return find_object<DeviceContext>(handle, ObjectKind::DeviceContext);
}

// A DC starts with stock objects already selected, so SelectObject has a previous brush and font
// to hand back from the first call on. Only a memory DC is given a bitmap here. Callers hold
// lock_objects().
DeviceContext* new_dc(bool memory, HWND window)
{
    auto* dc = new DeviceContext;
    dc->memory = memory;
    dc->window = window;
    dc->brush = stock_brush();
    select_brush(dc->brush);
    dc->font = stock_font(SYSTEM_FONT);
    ++dc->font->selections;
    if (memory) {
        dc->bitmap = stock_bitmap();
        dc->bitmap->selectedInto = dc;
    }
    register_object(dc);
    return dc;
}

// Undoes the selections before the DC goes away, so no bitmap, brush or font stays marked as used
// by a deleted DC.
void free_dc(DeviceContext* dc)
{
    // The stock bitmap can sit in several DCs while selectedInto names just the last one. If A and
    // then B took it, freeing A must leave B's mark alone.
    if (dc->bitmap != nullptr && dc->bitmap->selectedInto == dc) dc->bitmap->selectedInto = nullptr;
    if (dc->brush != nullptr) unselect_brush(dc->brush);
    if (dc->font != nullptr) --dc->font->selections;
    unregister_object(dc);
    delete dc;
}

}  // namespace

// Each call makes a new DC, which lives until ReleaseDC is given it with the same hwnd.
HDC WINAPI GetDC(HWND hwnd)
{
    auto lock = lock_objects();
    return handle_of<HDC>(new_dc(false, hwnd));
}

int WINAPI ReleaseDC(HWND hwnd, HDC handle)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_dc(handle);
    if (dc == nullptr || dc->memory || dc->window != hwnd) return 0;
    free_dc(dc);
    return 1;
}

HWND WINAPI WindowFromDC(HDC handle)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_dc(handle);
    return dc != nullptr ? dc->window : nullptr;
}

HDC WINAPI CreateCompatibleDC(HDC handle)
{
    auto lock = lock_objects();
    // Null is a valid argument, but any other handle must name a live DC. Nothing is copied from
    // it: the new DC gets the stock objects.
    if (handle != nullptr && find_dc(handle) == nullptr) return nullptr;
    return handle_of<HDC>(new_dc(true, nullptr));
}

BOOL WINAPI DeleteDC(HDC handle)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_dc(handle);
    // A DC from GetDC goes back with ReleaseDC.
    if (dc == nullptr || !dc->memory) return FALSE;
    free_dc(dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ objectHandle)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_dc(handle);
    Object* object = find_object(objectHandle);
    if (dc == nullptr || object == nullptr) return nullptr;
    switch (object->kind) {
    case ObjectKind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(object);
        if (!dc->memory) return nullptr;
        // Tested before the selectedInto check below, which would otherwise refuse a bitmap that
        // is already in this very DC.
        if (bitmap == dc->bitmap) return handle_of<HGDIOBJ>(bitmap);
        // A bitmap lives in one DC at a time; the shared stock one excepted.
        if (bitmap->selectedInto != nullptr && !bitmap->stock) return nullptr;
        Bitmap* previous = dc->bitmap;
        // Drawing still owed to the outgoing bitmap is settled while it is selected here. previous
        // is not null, since new_dc gives each memory DC the stock bitmap.
        resolve_pending(*previous);
        if (previous->selectedInto == dc) previous->selectedInto = nullptr;
        dc->bitmap = bitmap;
        bitmap->selectedInto = dc;
        change_selections();
        return handle_of<HGDIOBJ>(previous);
    }
    case ObjectKind::Brush: {
        auto* brush = static_cast<Brush*>(object);
        Brush* previous = dc->brush;
        if (brush != previous) {
            // The new brush is taken before the old one is let go, so a refusal leaves the DC as
            // it was.
            if (!select_brush(brush)) return nullptr;
            unselect_brush(previous);
            dc->brush = brush;
        }
        return handle_of<HGDIOBJ>(previous);
    }
    case ObjectKind::Font: {
        auto* font = static_cast<Font*>(object);
        Font* previous = dc->font;
        // Selecting the font that is already in place takes one off and puts one back, so its
        // count comes out unchanged.
        --previous->selections;
        ++font->selections;
        dc->font = font;
        return handle_of<HGDIOBJ>(previous);
    }
    case ObjectKind::DeviceContext: break;
    }
    return nullptr;
}

BOOL WINAPI GdiFlush()
{
    resolve_every_batch();
    return TRUE;
}
