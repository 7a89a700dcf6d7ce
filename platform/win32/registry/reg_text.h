// The .reg export format ("Windows Registry Editor Version 5.00") as plain
// data: parse a file's bytes into a hive, write a hive back as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva::reg {

struct Value {
    std::u16string name;  // empty: the key's default value ("@")
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

struct Key {
    std::u16string path;  // below the root, components joined by '\'; empty: the root
    std::vector<Value> values;

    Value* find_value(std::u16string_view name);
    const Value* find_value(std::u16string_view name) const;
    void set_value(Value value);  // replaces a value of the same name in place
    bool delete_value(std::u16string_view name);
};

// One root's keys, in file order.
struct Hive {
    std::vector<Key> keys;

    Key* find_key(std::u16string_view path);
    const Key* find_key(std::u16string_view path) const;
    // Finds the key, creating it and any missing parent first.
    Key& ensure_key(std::u16string_view path, bool* created = nullptr);
};

struct ParseResult {
    bool ok = false;
    Hive hive;
    std::size_t error_line = 0;  // 1-based; 0 when the error has no line
    std::string error;
};

// Reads UTF-8 (with or without a byte-order mark) and UTF-16LE with its
// byte-order mark. Every key line must name `root`.
ParseResult parse_hive(std::span<const std::uint8_t> bytes, std::u16string_view root);

// Writes UTF-8: header, blank line, then each key and its values.
std::string serialise_hive(const Hive& hive, std::u16string_view root);

// Names compare without regard to case and keep their spelling.
bool same_name(std::u16string_view a, std::u16string_view b);

// What the file can carry: valid UTF-16 without NUL, CR or LF; key paths
// also without empty components.
bool is_storable_value_name(std::u16string_view name);
bool is_storable_key_path(std::u16string_view path);

}  // namespace orva::reg
