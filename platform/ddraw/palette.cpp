// Palettes: 256 entries; without DDPCAPS_ALLOW256 entries 0 and 255 stay
// black and white.
#include "ddraw_private.h"
#include "entry_points.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace orva_ddraw {

namespace {

// Holds the address of each palette between its constructor and destructor. A function-local
// static is built on first use, so it is ready whenever the first palette is made.
std::unordered_set<const void*>& live_palettes()
{
    static std::unordered_set<const void*> live;
    return live;
}

// The subtraction cannot wrap, since start is checked first. Start 250 with count 7 fails because
// only 6 entries remain; start 256 with count 0 passes.
bool range_ok(DWORD start, DWORD count) { return start <= 256 && count <= 256 - start; }

}  // namespace

Palette* as_palette(IDirectDrawPalette* palette)
{
    // The pointer is looked up by address before the cast and not read, so one that is not in the
    // set gives null.
    if (!palette || !live_palettes().count(palette)) return nullptr;
    return static_cast<Palette*>(palette);
}

Palette::Palette(DWORD caps, const PALETTEENTRY* entries) : caps_(caps)
{
    std::memset(entries_, 0, sizeof entries_);
    // Reads 256 entries, so the caller must supply a full table. store also reads caps_, which the
    // initializer list has already set.
    store(0, 256, entries);
    live_palettes().insert(static_cast<IDirectDrawPalette*>(this));
    count_live(LiveKind::Palette, +1);
}

Palette::~Palette()
{
    live_palettes().erase(static_cast<IDirectDrawPalette*>(this));
    count_live(LiveKind::Palette, -1);
}

void Palette::store(DWORD start, DWORD count, const PALETTEENTRY* entries)
{
    for (DWORD i = 0; i < count; ++i) entries_[start + i] = entries[i];
    // Done after the copy, so the fixed black and white win over whatever the caller passed for
    // these two entries.
    if (!(caps_ & DDPCAPS_ALLOW256)) {
        entries_[0] = {0, 0, 0, 0};
        entries_[255] = {255, 255, 255, 0};
    }
    // Rebuilds all the packed colours, as the fixed entries may lie outside the stored range. Red
    // 0x12, green 0x34, blue 0x56 become 0x00123456; peFlags is left out.
    for (int i = 0; i < 256; ++i)
        colors_[i] = (std::uint32_t(entries_[i].peRed) << 16) |
                     (std::uint32_t(entries_[i].peGreen) << 8) | entries_[i].peBlue;
}

void Palette::attach(Surface* surface)
{
    ref_.hold();
    users_.push_back(surface);
}

void Palette::detach(Surface* surface)
{
    auto it = std::find(users_.begin(), users_.end(), surface);
    // A surface that is not listed took no reference through attach, so none is dropped for it.
    if (it == users_.end()) return;
    users_.erase(it);
    if (ref_.drop()) destroy();
}

void Palette::destroy()
{
    std::vector<Surface*> users;
    // The list is emptied before the surfaces are told, so a detach made during forgetPalette
    // finds nothing and cannot start a second destroy.
    users.swap(users_);
    for (Surface* surface : users) surface->forgetPalette();
    delete this;
}

HRESULT Palette::QueryInterface(REFIID riid, void** object)
{
    LayerLock lock;
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectDrawPalette) {
        *object = static_cast<IDirectDrawPalette*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Palette::AddRef()
{
    LayerLock lock;
    return counted_add_ref(ref_, this);
}

// Unlike the other objects, a palette gives up the references the surfaces
// it is attached to hold: its last Release, theirs included, returns 0 and
// takes it off them, as on the home platform.
ULONG Palette::Release()
{
    LayerLock lock;
    if (ref_.refs == 0) return 0;
    RefCount own{ref_.refs, 0};
    ULONG count;
    bool last = counted_release(own, this, count);
    ref_.refs = own.refs;
    // Surfaces cannot hold more references than exist: with refs and held both 2, a Release that
    // leaves refs at 1 lowers held to 1.
    if (ref_.held > ref_.refs) ref_.held = ref_.refs;
    // destroy deletes this object, so only the local count may be used afterwards.
    if (last) destroy();
    return count;
}

HRESULT Palette::GetCaps(LPDWORD caps)
{
    LayerLock lock;
    if (!caps) return DDERR_INVALIDPARAMS;
    bool onPrimary = std::any_of(users_.begin(), users_.end(),
                                 [](const Surface* user) { return user->isPrimary(); });
    *caps = caps_ | (onPrimary ? DDPCAPS_PRIMARYSURFACE : 0);
    return DD_OK;
}

HRESULT Palette::GetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries)
{
    RecordedEntry call(ORVA_DDRAW_CALL_GETENTRIES, this);
    call->flags = flags;
    call->values[0] = start;
    call->values[1] = count;
    return call.run([&] { return getEntries(flags, start, count, entries); });
}

HRESULT Palette::getEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries)
{
    HRESULT hr = DD_OK;
    if (flags != 0 || !entries || !range_ok(start, count))
        hr = DDERR_INVALIDPARAMS;
    else
        std::memcpy(entries, entries_ + start, count * sizeof(PALETTEENTRY));
    return hr;
}

HRESULT Palette::Initialize(LPDIRECTDRAW, DWORD, LPPALETTEENTRY)
{
    return DDERR_ALREADYINITIALIZED;
}

HRESULT Palette::SetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETENTRIES, this);
    call->flags = flags;
    call->values[0] = start;
    call->values[1] = count;
    return call.run([&] { return setEntries(flags, start, count, entries); });
}

HRESULT Palette::setEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries)
{
    HRESULT hr = DD_OK;
    if (flags != 0 || !entries || !range_ok(start, count)) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        // Stored before the surfaces are notified, so they find the new colours. A count of 0
        // still notifies them.
        store(start, count, entries);
        // A surface may drop its palette while showing; work on a copy.
        std::vector<Surface*> users = users_;
        for (Surface* surface : users) surface->paletteChanged();
    }
    return hr;
}

}  // namespace orva_ddraw
