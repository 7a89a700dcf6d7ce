// GetFileVersionInfoSizeW / GetFileVersionInfoW / VerQueryValueW.
//
// VerQueryValueW only reads blocks that GetFileVersionInfoW filled, so a
// caller that queries a block it could not fill (size 0, a missing file)
// gets a failed query instead of a read through memory it never received.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

#include "byte_source.h"
#include "dll_name.h"
#include "elf_version_block.h"
#include "library_file_search.h"
#include "win32/version.h"

namespace {

using orva::win32::FileBytes;

std::optional<std::vector<std::uint8_t>> version_block_of(LPCWSTR fileName)
{
    const auto soName = orva::win32::shared_library_name_for(fileName);
    if (!soName) return std::nullopt;
    const auto path = orva::win32::find_library_file(*soName);
    if (!path) return std::nullopt;
    const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> block;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        block =
            orva::win32::read_version_block(FileBytes(fd, static_cast<std::uint64_t>(st.st_size)));
    close(fd);
    return block;
}

std::mutex filledMutex;
std::map<const void*, std::size_t> filledBlocks;  // block -> bytes we wrote there

}  // namespace

DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle)
{
    if (handle != nullptr) *handle = 0;
    const auto block = version_block_of(fileName);
    return block ? static_cast<DWORD>(block->size()) : 0;
}

BOOL WINAPI GetFileVersionInfoW(LPCWSTR fileName, DWORD /*handle*/, DWORD len, LPVOID data)
{
    if (data == nullptr) return FALSE;
    {
        std::lock_guard lock(filledMutex);
        filledBlocks.erase(data);
    }
    // A block shorter than the information would be cut mid-structure; refuse it.
    const auto block = version_block_of(fileName);
    if (!block || len < block->size()) return FALSE;
    std::memcpy(data, block->data(), block->size());
    std::lock_guard lock(filledMutex);
    filledBlocks[data] = block->size();
    return TRUE;
}

BOOL WINAPI VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT len)
{
    if (buffer != nullptr) *buffer = nullptr;
    if (len != nullptr) *len = 0;
    if (block == nullptr || subBlock == nullptr || buffer == nullptr) return FALSE;
    if (subBlock[0] != u'\\' || subBlock[1] != 0) return FALSE;  // only the root block exists
    std::size_t filled = 0;
    {
        std::lock_guard lock(filledMutex);
        auto it = filledBlocks.find(block);
        if (it == filledBlocks.end()) return FALSE;
        filled = it->second;
    }
    if (!orva::win32::version_block_length(block, filled)) return FALSE;
    auto* info = static_cast<const OrvaVersionInfo*>(block);
    *buffer = const_cast<VS_FIXEDFILEINFO*>(&info->Value);
    if (len != nullptr) *len = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
