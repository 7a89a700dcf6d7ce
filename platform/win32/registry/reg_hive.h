// A hive as plain data: a tree of keys under one root, each with its values.
// Names compare without regard to case and keep their first spelling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orva::reg {

// The home platform's published limits.
constexpr std::size_t kMaxKeyNameChars = 255;
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxValueNameChars = 16383;

struct Value {
    std::u16string name;  // empty: the key's default value ("@")
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

// The name every process compares by: fixed simple case folding.
std::u16string folded(std::u16string_view name);
bool same_name(std::u16string_view a, std::u16string_view b);

class Key {
public:
    explicit Key(std::u16string name = {}) : name_(std::move(name)) {}

    const std::u16string& name() const { return name_; }

    const Value* find_value(std::u16string_view name) const;
    // Replaces a value of the same name, keeping its place and spelling.
    void set_value(Value value);
    bool delete_value(std::u16string_view name);
    std::size_t value_count() const { return index_.size(); }
    // Values in the order they were first set.
    template <typename F>
    void each_value(F&& f) const
    {
        for (const auto& slot : slots_)
            if (slot) f(*slot);
    }

    Key* find_child(std::u16string_view name);
    const Key* find_child(std::u16string_view name) const;
    Key& ensure_child(std::u16string_view name, bool* created = nullptr);
    bool remove_child(std::u16string_view name);
    // Subkeys by folded name: a stable order, the same in every process.
    const std::map<std::u16string, std::unique_ptr<Key>>& children() const { return children_; }

private:
    void compact();

    std::u16string name_;
    std::vector<std::optional<Value>> slots_;                // empty slots: deleted values
    std::unordered_map<std::u16string, std::size_t> index_;  // folded name -> slot
    std::map<std::u16string, std::unique_ptr<Key>> children_;
};

// Paths are below the root, components joined by '\'; empty: the root.
class Hive {
public:
    Key& root() { return root_; }
    const Key& root() const { return root_; }

    Key* find_key(std::u16string_view path);
    const Key* find_key(std::u16string_view path) const;
    // Finds the key, creating it and any missing parent first.
    Key& ensure_key(std::u16string_view path, bool* created = nullptr);
    // Removes the key with all its subkeys; false when there was none.
    bool remove_key(std::u16string_view path);

private:
    Key root_;
};

// What a name or path may hold: valid UTF-16 without NUL, CR or LF, within
// the limits above; key paths also without empty components.
bool is_storable_value_name(std::u16string_view name);
bool is_storable_key_path(std::u16string_view path);

// The components of a path, without checking them.
std::vector<std::u16string_view> split_key_path(std::u16string_view path);

}  // namespace orva::reg
