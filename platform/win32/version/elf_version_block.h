// Finding the version block in a shared library's ELF section headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "byte_source.h"

namespace orva::win32 {

// The largest version block accepted.
inline constexpr std::size_t kMaxVersionBlockSize = 64 * 1024;

// True when the file starts with an ELF header this process could load
// (same class, byte order and machine); the loader skips other files.
bool is_loadable_elf(const ByteSource& file);

// The version block of the file, exactly its wLength bytes; nothing when the
// file is not loadable ELF, is truncated or malformed, or has no valid block.
std::optional<std::vector<std::uint8_t>> read_version_block(const ByteSource& file);

// The block's length when `available` bytes at data hold a valid version
// block (layout, key, signature); reads nothing beyond `available`.
std::optional<std::size_t> version_block_length(const void* data, std::size_t available);

}  // namespace orva::win32
