/*
 * Both readers check the whole range before they copy anything.
 */
#include "byte_source.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orva::win32 {

bool MemoryBytes::read(std::uint64_t offset, void* out, std::size_t n) const
{
    if (!contains(offset, n)) return false;
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
    if (n != 0) std::memcpy(out, bytes_.data() + offset, n);
    return true;
}

bool FileBytes::read(std::uint64_t offset, void* out, std::size_t n) const
{
    if (!contains(offset, n)) return false;
    auto* dst = static_cast<char*>(out);
    while (n > 0) {
        // May deliver fewer bytes than asked, hence the loop; the descriptor's own position stays
        // unchanged.
        const ssize_t got = pread(fd_, dst, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // error, or the file shrank under us
        dst += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace orva::win32
