// Any bytes as a library file: the version block reader must stay inside
// them and hand back only a block that passes its own validation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elf_version_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const orva::win32::MemoryBytes file({data, size});
    const auto block = orva::win32::read_version_block(file);
    if (block && orva::win32::version_block_length(block->data(), block->size()) != block->size())
        std::abort();
    return 0;
}
