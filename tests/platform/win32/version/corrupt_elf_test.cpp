// Version reads from damaged copies of a real library file: each copy is
// written where the search finds it, and must give no version, without
// reading outside the file.
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "fixture_names.h"
#include "win32/version.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// The file on disk is liborva_fixture_corrupt.so, but the version calls are given the name
// orva_fixture_corrupt.dll. The two constants must stay in step, or the damaged-copy tests would
// pass merely because no library is found.
const fs::path kCorruptFile = fs::path(FIXTURE_CORRUPT_DIR) / "liborva_fixture_corrupt.so";
constexpr const WCHAR* kCorruptName = u"orva_fixture_corrupt.dll";

// A file that cannot be opened gives an empty vector, not an error; SetUp catches that with its
// size check. The stream-buffer iterator copies every byte, where a formatted read would skip
// whitespace.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes beside the target and then renames over it, so the path never shows a half-written copy
// and an earlier file is replaced, not truncated in place.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    const fs::path temporary = path.string() + ".new";
    {
        // The inner scope closes the stream, which flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(temporary, path);
}

// Where things are in the intact library, for the damage to aim at.
struct Layout {
    Elf64_Ehdr header;
    // Zero means not found: offset 0 holds the ELF header, so no section header can start there.
    size_t namesHeader;    // file offset of the section-name table's header
    size_t versionHeader;  // file offset of the version section's header
    Elf64_Shdr names;
    Elf64_Shdr version;
};

// Trusts its input and checks no bounds, so it may only be given the intact library, never a
// damaged copy. Structures are copied out with memcpy because a byte buffer promises no alignment
// for them.
Layout LayoutOf(const Bytes& file)
{
    Layout layout{};
    std::memcpy(&layout.header, file.data(), sizeof layout.header);
    const auto headerAt = [&](size_t index) {
        return layout.header.e_shoff + index * sizeof(Elf64_Shdr);
    };
    layout.namesHeader = headerAt(layout.header.e_shstrndx);
    std::memcpy(&layout.names, file.data() + layout.namesHeader, sizeof layout.names);
    for (size_t i = 0; i < layout.header.e_shnum; ++i) {
        Elf64_Shdr section;
        std::memcpy(&section, file.data() + headerAt(i), sizeof section);
        // sh_name is an offset into the name table, so the name lies at the table's file offset
        // plus sh_name.
        if (std::strcmp(reinterpret_cast<const char*>(file.data()) + layout.names.sh_offset +
                            section.sh_name,
                        ORVA_VERSION_SECTION) == 0) {
            layout.versionHeader = headerAt(i);
            layout.version = section;
        }
    }
    return layout;
}

// Overwrites bytes in place and never grows the file; offset plus sizeof(T) must lie within it.
// Callers spell out T because it sets how many bytes are written: Elf64_Half writes 2, Elf64_Off
// writes 8.
template <typename T>
void Put(Bytes& file, size_t offset, T value)
{
    std::memcpy(file.data() + offset, &value, sizeof value);
}

// One way to spoil a copy. The layout always describes the intact file, so its offsets hold even
// where the damage changes a header.
struct Damage {
    const char* what;
    std::function<void(Bytes&, const Layout&)> apply;
};

#define AT(type, member) offsetof(type, member)

const Damage kDamages[] = {
    {"empty file", [](Bytes& f, const Layout&) { f.clear(); }},
    {"cut in the ELF header", [](Bytes& f, const Layout&) { f.resize(40); }},
    {"cut to half", [](Bytes& f, const Layout&) { f.resize(f.size() / 2); }},
    {"cut after the version section",
     [](Bytes& f, const Layout& l) { f.resize(l.version.sh_offset + l.version.sh_size); }},
    {"cut inside the version section",
     [](Bytes& f, const Layout& l) { f.resize(l.version.sh_offset + 50); }},
    {"cut in the last section header", [](Bytes& f, const Layout&) { f.resize(f.size() - 1); }},
    {"section headers past the end",
     [](Bytes& f, const Layout&) { Put<Elf64_Off>(f, AT(Elf64_Ehdr, e_shoff), f.size() - 32); }},
    {"section header offset wraps",
     [](Bytes& f, const Layout&) {
         // The value is 2^64 - 16. Adding one 64-byte header wraps to 48, which looks like an end
         // inside the file.
         Put<Elf64_Off>(f, AT(Elf64_Ehdr, e_shoff), ~Elf64_Off{0} - 15);
     }},
    {"too many sections",
     [](Bytes& f, const Layout&) { Put<Elf64_Half>(f, AT(Elf64_Ehdr, e_shnum), 0xFFFF); }},
    {"extended section count too large",
     [](Bytes& f, const Layout& l) {
         // In ELF, a section count of 0 means the real count is in sh_size of section header 0, so
         // both fields must change together.
         Put<Elf64_Half>(f, AT(Elf64_Ehdr, e_shnum), 0);
         Put<Elf64_Xword>(f, l.header.e_shoff + AT(Elf64_Shdr, sh_size), 0x7FFFFFFF);
     }},
    {"wrong section header size",
     [](Bytes& f, const Layout&) { Put<Elf64_Half>(f, AT(Elf64_Ehdr, e_shentsize), 40); }},
    {"name table index out of range",
     [](Bytes& f, const Layout& l) {
         // Valid indexes run from 0 to e_shnum - 1, so this is the first one out of range.
         Put<Elf64_Half>(f, AT(Elf64_Ehdr, e_shstrndx), l.header.e_shnum);
     }},
    {"name table past the end",
     [](Bytes& f, const Layout& l) {
         Put<Elf64_Off>(f, l.namesHeader + AT(Elf64_Shdr, sh_offset), f.size() - 4);
     }},
    {"name table size wraps",
     [](Bytes& f, const Layout& l) {
         // Offset plus this size wraps to offset - 1, so a bounds check on the plain sum would
         // accept it.
         Put<Elf64_Xword>(f, l.namesHeader + AT(Elf64_Shdr, sh_size), ~Elf64_Xword{0});
     }},
    {"section name runs off the name table",
     [](Bytes& f, const Layout& l) {
         // Only three bytes of the table are left from where the name now starts.
         Put<Elf64_Word>(f, l.versionHeader + AT(Elf64_Shdr, sh_name),
                         static_cast<Elf64_Word>(l.names.sh_size - 3));
     }},
    {"version section past the end",
     [](Bytes& f, const Layout& l) {
         Put<Elf64_Off>(f, l.versionHeader + AT(Elf64_Shdr, sh_offset), f.size() - 10);
     }},
    {"version section offset wraps",
     [](Bytes& f, const Layout& l) {
         // Added to a 64-bit base address, this offset lands 256 bytes before the base.
         Put<Elf64_Off>(f, l.versionHeader + AT(Elf64_Shdr, sh_offset), ~Elf64_Off{0} - 255);
     }},
    {"version section size wraps",
     [](Bytes& f, const Layout& l) {
         Put<Elf64_Xword>(f, l.versionHeader + AT(Elf64_Shdr, sh_size), ~Elf64_Xword{0});
     }},
    {"version section too small",
     [](Bytes& f, const Layout& l) {
         Put<Elf64_Xword>(f, l.versionHeader + AT(Elf64_Shdr, sh_size), 10);
     }},
    {"version section holds no bits",
     [](Bytes& f, const Layout& l) {
         // A NOBITS section occupies no file space. Its offset and size still look valid here, so
         // only the type gives it away.
         Put<Elf64_Word>(f, l.versionHeader + AT(Elf64_Shdr, sh_type), SHT_NOBITS);
     }},
    {"block longer than its section",
     [](Bytes& f, const Layout& l) {
         // From here to the signature case the section headers stay sound and the damage is inside
         // the version block itself.
         Put<WORD>(f, l.version.sh_offset + AT(OrvaVersionInfo, wLength), 0xFFFF);
     }},
    {"block shorter than its fixed part",
     [](Bytes& f, const Layout& l) {
         Put<WORD>(f, l.version.sh_offset + AT(OrvaVersionInfo, wLength), 10);
     }},
    {"wrong value length",
     [](Bytes& f, const Layout& l) {
         Put<WORD>(f, l.version.sh_offset + AT(OrvaVersionInfo, wValueLength), 48);
     }},
    {"wrong key",
     [](Bytes& f, const Layout& l) {
         Put<WCHAR>(f, l.version.sh_offset + AT(OrvaVersionInfo, szKey), u'X');
     }},
    {"wrong signature",
     [](Bytes& f, const Layout& l) {
         // This is 0xFEEF04BD with its four bytes reversed.
         Put<DWORD>(f, l.version.sh_offset + AT(OrvaVersionInfo, Value), 0xBD04EFFEu);
     }},
    {"section renamed",
     [](Bytes& f, const Layout& l) { f[l.names.sh_offset + l.version.sh_name + 1] = 'O'; }},
    {"another machine",
     [](Bytes& f, const Layout&) { Put<Elf64_Half>(f, AT(Elf64_Ehdr, e_machine), EM_386); }},
    {"32-bit class", [](Bytes& f, const Layout&) { f[EI_CLASS] = ELFCLASS32; }},
    {"not ELF", [](Bytes& f, const Layout&) { f[1] = 'X'; }},
};

class CorruptLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        intact_ = ReadFile(fs::path(FIXTURE_SEARCH_DIR) / kVersionedSo);
        ASSERT_GT(intact_.size(), sizeof(Elf64_Ehdr));
        layout_ = LayoutOf(intact_);
        ASSERT_NE(layout_.versionHeader, 0u) << "the fixture carries a version section";
    }
    // remove_all also clears a directory left under that name, and does not fail when nothing is
    // there. It runs after a skipped or failed test too.
    void TearDown() override { fs::remove_all(kCorruptFile); }

    Bytes intact_;
    Layout layout_;
};

// The control for the other tests: it shows that a copy at this path is found and read, so a
// missing version there comes from the damage.
TEST_F(CorruptLibrary, AnIntactCopyHasItsVersion)
{
    WriteFile(kCorruptFile, intact_);
    const DWORD size = GetFileVersionInfoSizeW(kCorruptName, nullptr);
    ASSERT_EQ(size, sizeof(OrvaVersionInfo));
    std::vector<unsigned char> block(size);
    EXPECT_TRUE(GetFileVersionInfoW(kCorruptName, 0, size, block.data()));
}

TEST_F(CorruptLibrary, DamagedCopiesHaveNoVersion)
{
    for (const Damage& damage : kDamages) {
        // Each damage starts from a fresh intact copy, so faults never add up.
        Bytes copy = intact_;
        damage.apply(copy, layout_);
        WriteFile(kCorruptFile, copy);
        EXPECT_EQ(GetFileVersionInfoSizeW(kCorruptName, nullptr), 0u) << damage.what;
        // The read is tried even though the size came back 0, so it has to reject the file by
        // itself.
        std::vector<unsigned char> block(4096);
        EXPECT_FALSE(GetFileVersionInfoW(kCorruptName, 0, 4096, block.data())) << damage.what;
    }
}

TEST_F(CorruptLibrary, UnreadableOrOddFilesHaveNoVersion)
{
    fs::create_directory(kCorruptFile);
    EXPECT_EQ(GetFileVersionInfoSizeW(kCorruptName, nullptr), 0u) << "a directory by that name";
    // The directory must go first, since a file cannot be renamed over a directory.
    fs::remove(kCorruptFile);

    WriteFile(kCorruptFile, intact_);
    chmod(kCorruptFile.c_str(), 0);
    // Root can read a file whose mode is 0, so the check below would mean nothing for it. The
    // directory check above has already run by then.
    if (access(kCorruptFile.c_str(), R_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(GetFileVersionInfoSizeW(kCorruptName, nullptr), 0u) << "an unreadable file";
}

}  // namespace
