/*
 * Reads a library's version block straight from the file, without loading it. The path goes from
 * the ELF header to the section headers, then to the table of section names, and by name to the
 * one section that holds the block. Every offset and size comes from the file, so each is checked
 * against the file's size before it is used. version_block_length then judges the bytes
 * themselves, and also serves callers that hold a block in memory.
 */
#include "elf_version_block.h"

#include <elf.h>

#include <bit>
#include <cstring>

#include "win32/version.h"

namespace orva::win32 {

namespace {

static_assert(std::endian::native == std::endian::little, "ELF fields are read in host order");

#if defined(__x86_64__)
constexpr Elf64_Half kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kHostMachine = EM_AARCH64;
#else
#error "unsupported host machine"
#endif

constexpr char kSectionName[] = ORVA_VERSION_SECTION;  // with its terminator
// Bounds the memory for the headers: at 64 bytes each, 64 MiB at most. It also keeps the
// multiplication by the header size from overflowing.
constexpr std::uint64_t kMaxSections = 1u << 20;

// Subtracts instead of adding offset and size, whose sum could wrap. With 120 bytes in the file
// and offset 100, size 20 passes and 21 fails.
bool in_file(const ByteSource& file, std::uint64_t offset, std::uint64_t size)
{
    return offset <= file.size() && size <= file.size() - offset;
}

std::optional<Elf64_Ehdr> read_header(const ByteSource& file)
{
    Elf64_Ehdr header;
    if (!file.read(0, &header, sizeof header)) return std::nullopt;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_ident[EI_VERSION] != EV_CURRENT || header.e_machine != kHostMachine ||
        (header.e_type != ET_DYN && header.e_type != ET_EXEC))
        return std::nullopt;
    return header;
}

std::optional<std::vector<Elf64_Shdr>> read_section_headers(const ByteSource& file,
                                                            const Elf64_Ehdr& header)
{
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(Elf64_Shdr)) return std::nullopt;
    Elf64_Shdr first;
    if (!file.read(header.e_shoff, &first, sizeof first)) return std::nullopt;
    // Past SHN_LORESERVE sections the count moves into the first header.
    const std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
    if (count == 0 || count > kMaxSections) return std::nullopt;
    // Comes before the vector, so a short file that claims many sections allocates nothing.
    if (!in_file(file, header.e_shoff, count * sizeof(Elf64_Shdr))) return std::nullopt;
    std::vector<Elf64_Shdr> sections(count);
    if (!file.read(header.e_shoff, sections.data(), count * sizeof(Elf64_Shdr)))
        return std::nullopt;
    return sections;
}

}  // namespace

bool is_loadable_elf(const ByteSource& file) { return read_header(file).has_value(); }

std::optional<std::vector<std::uint8_t>> read_version_block(const ByteSource& file)
{
    const auto header = read_header(file);
    if (!header) return std::nullopt;
    const auto sections = read_section_headers(file, *header);
    if (!sections) return std::nullopt;

    // An index too large for the 16-bit field is kept in section 0's sh_link. Section 0 exists
    // here, because a count of 0 was refused.
    const std::uint64_t namesIndex =
        header->e_shstrndx == SHN_XINDEX ? (*sections)[0].sh_link : header->e_shstrndx;
    if (namesIndex == SHN_UNDEF || namesIndex >= sections->size()) return std::nullopt;
    const Elf64_Shdr& names = (*sections)[namesIndex];
    if (names.sh_type != SHT_STRTAB || !in_file(file, names.sh_offset, names.sh_size))
        return std::nullopt;

    // Section 0 is the reserved null entry.
    for (std::size_t i = 1; i < sections->size(); ++i) {
        const Elf64_Shdr& section = (*sections)[i];
        // Too little of the name table is left for our name, so this is another section, not an
        // error.
        if (section.sh_name >= names.sh_size ||
            sizeof kSectionName > names.sh_size - section.sh_name)
            continue;
        char name[sizeof kSectionName];
        if (!file.read(names.sh_offset + section.sh_name, name, sizeof name)) return std::nullopt;
        // The terminator is compared too, so a longer name that begins with ours does not match.
        if (std::memcmp(name, kSectionName, sizeof name) != 0) continue;

        // The first section of this name decides; when it is malformed, no later one is tried.
        if (section.sh_type != SHT_PROGBITS || section.sh_size < sizeof(OrvaVersionInfo) ||
            section.sh_size > kMaxVersionBlockSize ||
            !in_file(file, section.sh_offset, section.sh_size))
            return std::nullopt;
        std::vector<std::uint8_t> block(section.sh_size);
        if (!file.read(section.sh_offset, block.data(), block.size())) return std::nullopt;
        const auto length = version_block_length(block.data(), block.size());
        if (!length) return std::nullopt;
        // The section may be longer than the block; what follows wLength is dropped.
        block.resize(*length);
        return block;
    }
    return std::nullopt;
}

std::optional<std::size_t> version_block_length(const void* data, std::size_t available)
{
    if (data == nullptr || available < sizeof(OrvaVersionInfo)) return std::nullopt;
    OrvaVersionInfo info;
    // Copied, since data need not be aligned for the structure.
    std::memcpy(&info, data, sizeof info);
    // Fifteen characters and the terminator fill the array, so the comparison covers all 32 bytes.
    static constexpr char16_t kKey[16] = u"VS_VERSION_INFO";
    if (info.wLength < sizeof(OrvaVersionInfo) || info.wLength > available ||
        info.wValueLength != sizeof(VS_FIXEDFILEINFO) || info.wType != 0 ||
        std::memcmp(info.szKey, kKey, sizeof kKey) != 0 ||
        info.Value.dwSignature != VS_FFI_SIGNATURE)
        return std::nullopt;
    return info.wLength;
}

}  // namespace orva::win32
