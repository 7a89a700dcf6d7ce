#include "reg_hive.h"

#include "reg_encoding.h"

namespace orva::reg {

namespace {

// Simple case folding over the scripts that have one-to-one upper and lower
// case letters; fixed so that every process agrees on which names are equal.
char16_t fold(char16_t c)
{
    if (c >= u'a' && c <= u'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower (with a shifted run).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

bool has_line_or_nul(std::u16string_view s)
{
    for (char16_t c : s)
        if (c == 0 || c == u'\r' || c == u'\n') return true;
    return false;
}

}  // namespace

std::u16string folded(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out) c = fold(c);
    return out;
}

bool same_name(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool is_storable_value_name(std::u16string_view name)
{
    return name.size() <= kMaxValueNameChars && !has_line_or_nul(name) && is_valid_utf16(name);
}

std::vector<std::u16string_view> split_key_path(std::u16string_view path)
{
    std::vector<std::u16string_view> parts;
    if (path.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find(u'\\', start);
        parts.push_back(
            path.substr(start, slash == std::u16string_view::npos ? slash : slash - start));
        if (slash == std::u16string_view::npos) return parts;
        start = slash + 1;
    }
}

bool is_storable_key_path(std::u16string_view path)
{
    if (path.empty() || has_line_or_nul(path) || !is_valid_utf16(path)) return false;
    const auto parts = split_key_path(path);
    if (parts.size() > kMaxKeyDepth) return false;
    for (std::u16string_view part : parts)
        if (part.empty() || part.size() > kMaxKeyNameChars) return false;
    return true;
}

const Value* Key::find_value(std::u16string_view name) const
{
    const auto it = index_.find(folded(name));
    return it == index_.end() ? nullptr : &*slots_[it->second];
}

void Key::set_value(Value value)
{
    auto [it, added] = index_.try_emplace(folded(value.name), slots_.size());
    if (!added) {
        Value& old = *slots_[it->second];
        old.type = value.type;
        old.data = std::move(value.data);
        return;
    }
    slots_.emplace_back(std::move(value));
}

bool Key::delete_value(std::u16string_view name)
{
    const auto it = index_.find(folded(name));
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    index_.erase(it);
    if (slots_.size() > 2 * index_.size() + 16) compact();
    return true;
}

// Drops the empty slots, so that many deletions cost linear time in all.
void Key::compact()
{
    std::vector<std::optional<Value>> kept;
    kept.reserve(index_.size());
    for (auto& slot : slots_)
        if (slot) {
            index_[folded(slot->name)] = kept.size();
            kept.push_back(std::move(slot));
        }
    slots_ = std::move(kept);
}

Key* Key::find_child(std::u16string_view name)
{
    const auto it = children_.find(folded(name));
    return it == children_.end() ? nullptr : it->second.get();
}

const Key* Key::find_child(std::u16string_view name) const
{
    return const_cast<Key*>(this)->find_child(name);
}

Key& Key::ensure_child(std::u16string_view name, bool* created)
{
    auto [it, added] = children_.try_emplace(folded(name));
    if (added) it->second = std::make_unique<Key>(std::u16string(name));
    if (created) *created = added;
    return *it->second;
}

bool Key::remove_child(std::u16string_view name) { return children_.erase(folded(name)) != 0; }

Key* Hive::find_key(std::u16string_view path)
{
    Key* key = &root_;
    for (std::u16string_view part : split_key_path(path))
        if (!(key = key->find_child(part))) return nullptr;
    return key;
}

const Key* Hive::find_key(std::u16string_view path) const
{
    return const_cast<Hive*>(this)->find_key(path);
}

Key& Hive::ensure_key(std::u16string_view path, bool* created)
{
    if (created) *created = false;
    Key* key = &root_;
    for (std::u16string_view part : split_key_path(path)) {
        bool added = false;
        key = &key->ensure_child(part, &added);
        if (added && created) *created = true;
    }
    return *key;
}

bool Hive::remove_key(std::u16string_view path)
{
    const auto parts = split_key_path(path);
    if (parts.empty()) return false;
    Key* parent = find_key(path.substr(0, path.size() - parts.back().size() - (parts.size() > 1)));
    return parent && parent->remove_child(parts.back());
}

}  // namespace orva::reg
