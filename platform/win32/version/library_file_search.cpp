/*
 * Answers from the loader's own records first: a library already in the process is reported by the
 * path in its link map. Only when there is none are the directories of the search path tried in
 * turn, and the first one with a suitable file wins. Nothing is loaded on either way.
 */
#include "library_file_search.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "byte_source.h"
#include "elf_version_block.h"

namespace orva::win32 {

namespace {

std::optional<std::string> loaded_library_file(const std::string& soName)
{
    // RTLD_NOLOAD yields a handle only for a library already loaded, but still counts as a
    // reference, which dlclose gives back.
    void* handle = dlopen(soName.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return std::nullopt;
    std::optional<std::string> path;
    link_map* map = nullptr;
    // The name belongs to the link map, so it is copied before the handle is closed.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
        map->l_name[0] != '\0')
        path = map->l_name;
    dlclose(handle);
    return path;
}

// The directories the loader searches for a dlopen by the main program,
// in its order, with $ORIGIN already expanded.
std::vector<std::string> program_search_path()
{
    std::vector<std::string> dirs;
    void* program = dlopen(nullptr, RTLD_LAZY);
    if (program == nullptr) return dirs;
    Dl_serinfo sizes;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &sizes) == 0 && sizes.dls_size >= sizeof(Dl_serinfo)) {
        // The entries and their strings follow the structure in one buffer of the size just asked
        // for. max_align_t aligns it for Dl_serinfo, and the extra element covers the remainder
        // the division drops.
        std::vector<std::max_align_t> storage(sizes.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
        // The second query needs both fields as the first one returned them.
        info->dls_size = sizes.dls_size;
        info->dls_cnt = sizes.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned int i = 0; i < info->dls_cnt; ++i)
                if (info->dls_serpath[i].dls_name != nullptr)
                    dirs.emplace_back(info->dls_serpath[i].dls_name);
    }
    dlclose(program);
    return dirs;
}

bool is_loadable_file(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool loadable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                          is_loadable_elf(FileBytes(fd, static_cast<std::uint64_t>(st.st_size)));
    close(fd);
    return loadable;
}

}  // namespace

std::optional<std::string> find_library_file(const std::string& soName)
{
    if (auto loaded = loaded_library_file(soName)) return loaded;
    for (std::string dir : program_search_path()) {
        // An empty entry stands for the current directory; without this the path would start at
        // the root.
        if (dir.empty()) dir = ".";
        const std::string path = dir + "/" + soName;
        if (is_loadable_file(path)) return path;
    }
    return std::nullopt;
}

}  // namespace orva::win32
