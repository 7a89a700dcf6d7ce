// The objects behind HDC, HBITMAP and HBRUSH, and the table of live ones.
// Every GDI entry point holds the table lock for its whole run, so an
// object found in the table stays alive until the call returns; FillRect
// alone runs without it in the common case (see selection_epoch).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "dib_layout.h"
#include "palette_matcher.h"
#include "pending_dibs.h"
#include "win32/gdi.h"

typedef union pixman_image pixman_image_t;

namespace orva::gdi {

enum class ObjectKind { DeviceContext, Bitmap, Brush, Font };

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    virtual ~Object() = default;
    const ObjectKind kind;
    bool stock = false;      // never freed; DeleteObject on it does nothing
    void* handle = nullptr;  // set by register_object, what callers hold
};

struct DeviceContext;

struct Bitmap final : Object {
    Bitmap() : Object(ObjectKind::Bitmap) {}
    ~Bitmap() override;
    DibLayout layout;
    std::uint8_t* bits = nullptr;             // imageSize bytes
    bool ownsBits = true;                     // false: the caller's (orva_create_dib_over_memory)
    std::unique_ptr<BatchedDib> batch;        // its drawing is recorded first; null when not
    pixman_image_t* image = nullptr;          // 24 bits: pixman's view of bits
    std::shared_ptr<PaletteMatcher> matcher;  // 8 bits
    DeviceContext* selectedInto = nullptr;    // memory DC holding it, if any
};

struct Brush final : Object {
    explicit Brush(COLORREF c) : Object(ObjectKind::Brush), color(c) {}
    COLORREF color;
    int selections = 0;  // DCs that have it selected
};

// What CreateFontW was asked for; fonts.cpp turns it into a toolkit font.
struct Font final : Object {
    Font() : Object(ObjectKind::Font) {}
    LONG height = 0;  // > 0 cell height, < 0 character height, 0 default
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool antialiased = true;
    std::string face;    // UTF-8; empty for the default face
    int selections = 0;  // DCs that have it selected
};

struct DeviceContext final : Object {
    DeviceContext() : Object(ObjectKind::DeviceContext) {}
    bool memory = false;
    HWND window = nullptr;  // window DCs; null for the screen and memory DCs
    Bitmap* bitmap = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

std::unique_lock<std::mutex> lock_objects();

// Table of live objects; callers hold lock_objects(). A handle is a slot
// index with the slot's generation, so a stale or made-up handle finds
// nothing without touching freed memory.
void register_object(Object* object);
void unregister_object(Object* object);
Object* find_object(const void* handle);
// The colour of a live brush, read without the lock: a brush's colour
// never changes while its handle is valid.
std::optional<COLORREF> brush_color_of(const void* handle);
// Changes whenever a DC goes or an object is selected into one or freed,
// so a thread that found a DC and its bitmap under the lock may use them
// again without it while the epoch stays the same. Only the DC's own user
// deleting it at the same time could pull it away, as on any GDI.
std::uint64_t selection_epoch();
void change_selections();  // with the lock held
template <typename H>
H handle_of(Object* object)
{
    return static_cast<H>(object->handle);
}
template <typename T>
T* find_object(const void* handle, ObjectKind kind)
{
    Object* object = find_object(handle);
    return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

// Brushes come and go by the thousand per frame: deleted ones are kept for
// reuse, those a thread deleted by that thread with no lock taken.
Brush* new_brush(COLORREF color);
void free_brush(Brush* brush);
HBRUSH take_cached_brush(COLORREF color);      // null when the thread has none
bool cache_deleted_brush(const void* handle);  // false: not an unselected brush, or no room
// A DC takes or drops a brush, with the lock held; false when the brush went.
bool select_brush(Brush* brush);
void unselect_brush(Brush* brush);

// The objects a new DC starts with (a 1x1 bitmap, a white brush, the system font).
Bitmap* stock_bitmap();
Brush* stock_brush();
Font* stock_font(int which);  // SYSTEM_FONT or DEFAULT_GUI_FONT; null for others

// Builds a DIB section, over callerBits when given (which it never frees
// and never batches); null when the layout or memory cannot be had. A
// batched one records its fills until something needs its bits.
std::unique_ptr<Bitmap> make_dib_section(const DibLayout& layout, bool batched,
                                         std::uint8_t* callerBits = nullptr);

// Every GDI use of a bitmap's bits other than a fill comes here first.
inline void resolve_pending(Bitmap& bitmap)
{
    if (bitmap.batch) resolve_batch(*bitmap.batch);
}

}  // namespace orva::gdi
