// Reads a .reg file's bytes into a hive: every form the registry editor
// accepts ("Windows Registry Editor Version 5.00" and REGEDIT4, in UTF-16LE
// or narrow text, any line end, comments, deletions), applied in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reg_hive.h"

namespace orva::reg {

// Larger files are refused unread: no settings file comes near it.
constexpr std::size_t kMaxHiveFileBytes = 64u << 20;

struct ParseResult {
    bool ok = false;
    Hive hive;
    std::size_t error_line = 0;  // 1-based; 0 when the error has no line
    std::string error;
};

// Every key line must name `root`; keys of other roots are an error.
ParseResult parse_hive(std::span<const std::uint8_t> bytes, std::u16string_view root);

}  // namespace orva::reg
