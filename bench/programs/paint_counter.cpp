// Preloaded into a program measured from outside: counts the frame-sized
// buffers it allocates (one per redraw in the flip test and in its GTK
// peer) into the 8-byte file named by ORVA_BENCH_PAINTS.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kFrameSized = std::size_t{1} << 20;

std::atomic<unsigned long>* Counter()
{
    static std::atomic<unsigned long>* counter = [] {
        const char* path = std::getenv("ORVA_BENCH_PAINTS");
        if (path == nullptr) return static_cast<std::atomic<unsigned long>*>(nullptr);
        const int fd = open(path, O_RDWR);
        if (fd < 0) return static_cast<std::atomic<unsigned long>*>(nullptr);
        void* mapped =
            mmap(nullptr, sizeof(unsigned long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return mapped == MAP_FAILED ? nullptr : static_cast<std::atomic<unsigned long>*>(mapped);
    }();
    return counter;
}

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (size >= kFrameSized)
        if (auto* counter = Counter()) counter->fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
