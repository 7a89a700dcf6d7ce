// Bounded reads from a file or a memory image; a read that does not lie
// wholly inside the source fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orva::win32 {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Copies exactly n bytes from offset, or fails without a partial result.
    virtual bool read(std::uint64_t offset, void* out, std::size_t n) const = 0;

protected:
    bool contains(std::uint64_t offset, std::size_t n) const
    {
        return offset <= size() && n <= size() - offset;
    }
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, void* out, std::size_t n) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

// Reads an open file descriptor (not owned) whose size is taken once.
class FileBytes final : public ByteSource {
public:
    FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, void* out, std::size_t n) const override;

private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace orva::win32
