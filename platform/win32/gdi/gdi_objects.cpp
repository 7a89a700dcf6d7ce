#include "gdi_objects.h"

#include <unordered_set>

namespace orva::gdi {

namespace {

std::mutex& ObjectsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<const void*>& LiveObjects()
{
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

std::unique_lock<std::mutex> LockObjects() { return std::unique_lock(ObjectsMutex()); }

void Register(Object* object) { LiveObjects().insert(object); }

void Unregister(Object* object) { LiveObjects().erase(object); }

Object* Find(const void* handle)
{
    if (handle == nullptr || !LiveObjects().contains(handle)) return nullptr;
    return static_cast<Object*>(const_cast<void*>(handle));
}

Bitmap* StockBitmap()
{
    static Bitmap* const stock = [] {
        DibLayout layout;
        layout.width = 1;
        layout.height = 1;
        layout.topDown = true;
        layout.bitCount = 32;
        layout.stride = 4;
        layout.imageSize = 4;
        layout.red = {16, 8};
        layout.green = {8, 8};
        layout.blue = {0, 8};
        Bitmap* bitmap = MakeDibSection(layout).release();
        bitmap->stock = true;
        Register(bitmap);
        return bitmap;
    }();
    return stock;
}

Brush* StockBrush()
{
    static Brush* const stock = [] {
        auto* brush = new Brush(RGB(255, 255, 255));
        brush->stock = true;
        Register(brush);
        return brush;
    }();
    return stock;
}

}  // namespace orva::gdi

using namespace orva::gdi;

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto lock = LockObjects();
    auto* brush = new Brush(color & 0xFFFFFFu);
    Register(brush);
    return reinterpret_cast<HBRUSH>(static_cast<Object*>(brush));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto lock = LockObjects();
    Object* object = Find(handle);
    if (object == nullptr || object->kind == ObjectKind::DeviceContext) return FALSE;
    if (object->stock) return TRUE;
    // An object still selected into a DC stays; the DC would be left dangling.
    if (object->kind == ObjectKind::Bitmap && static_cast<Bitmap*>(object)->selectedInto != nullptr)
        return FALSE;
    if (object->kind == ObjectKind::Brush && static_cast<Brush*>(object)->selections > 0)
        return FALSE;
    Unregister(object);
    delete object;
    return TRUE;
}
