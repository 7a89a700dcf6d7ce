/*
 * Reads the fixed version of the fixture libraries through the size, fill and query calls, in that
 * order, into a block the caller owns. A DLL name leads to the copy already in the process if
 * there is one, and otherwise to the file a search finds. The two copies carry different versions,
 * so the numbers tell which file was read. The tests therefore depend on the versioned library not
 * being loaded when they start, and the one that loads it drops its reference again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fixture_names.h"
#include "win32/version.h"

namespace {

// The three steps a program takes to read a file's fixed version.
std::optional<VS_FIXEDFILEINFO> FixedVersionOf(LPCWSTR name)
{
    // Starts nonzero so that the check below proves the size call writes 0 to it.
    DWORD handle = 99;
    const DWORD size = GetFileVersionInfoSizeW(name, &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(name, 0, size, block.data())) return std::nullopt;
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\", &value, &length)) return std::nullopt;
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* bytes = static_cast<unsigned char*>(value);
    EXPECT_TRUE(bytes >= block.data() && bytes + length <= block.data() + block.size())
        << "the fixed info lies inside the caller's block";
    // Returned by copy, because value points into block, which is freed on return.
    return *static_cast<VS_FIXEDFILEINFO*>(value);
}

TEST(FileVersion, ReadsTheBlockOfTheFileTheSearchFinds)
{
    // A copy already in the process would be read instead of the one the search finds, and the
    // numbers below would not match.
    ASSERT_FALSE(IsLoaded(kVersionedSo));
    const auto info = FixedVersionOf(u"orva_fixture_versioned.dll");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(info->dwStrucVersion, VS_FFI_STRUCVERSION);
    // 6.65535.32768.16385: parts above 32767 stay unsigned.
    EXPECT_EQ(HIWORD(info->dwFileVersionMS), 6u);
    EXPECT_EQ(LOWORD(info->dwFileVersionMS), 65535u);
    EXPECT_EQ(HIWORD(info->dwFileVersionLS), 32768u);
    EXPECT_EQ(LOWORD(info->dwFileVersionLS), 16385u);
    // Each DWORD packs two 16-bit parts, high half first, so these two values read as product
    // version 1.2.3.4.
    EXPECT_EQ(info->dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(info->dwProductVersionLS, 0x00030004u);
    EXPECT_EQ(info->dwFileFlags, VS_FF_PRERELEASE);
    EXPECT_EQ(info->dwFileType, VFT_DLL);
    EXPECT_FALSE(IsLoaded(kVersionedSo)) << "reading a version loads nothing";
}

TEST(FileVersion, ReadsTheLoadedFileWhenTheLibraryIsLoaded)
{
    void* loaded = dlopen(kLoadedCopy.c_str(), RTLD_NOW);
    ASSERT_NE(loaded, nullptr) << dlerror();
    const auto info = FixedVersionOf(u"ORVA_FIXTURE_VERSIONED.DLL");
    ASSERT_TRUE(info.has_value());
    // This is 1.0, where the file the search finds has 6.65535.
    EXPECT_EQ(info->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info->dwFileVersionLS, 0u);
    dlclose(loaded);
    ASSERT_FALSE(IsLoaded(kVersionedSo));
    // With the loaded copy gone the search decides again: 0x0006FFFF is 6 in the high half and
    // 65535 in the low half.
    EXPECT_EQ(FixedVersionOf(u"orva_fixture_versioned.dll")->dwFileVersionMS, 0x0006FFFFu);
}

TEST(FileVersion, FilesWithoutTheBlockHaveNoVersion)
{
    // Three ways to have no version: a library without the block, a library that does not exist,
    // and a name with a path in it.
    for (LPCWSTR name : {u"orva_fixture_plain.dll", u"orva_no_such_library.dll", u"a/b.dll"}) {
        DWORD handle = 99;
        EXPECT_EQ(GetFileVersionInfoSizeW(name, &handle), 0u);
        EXPECT_EQ(handle, 0u);
        unsigned char block[256] = {};
        EXPECT_FALSE(GetFileVersionInfoW(name, 0, sizeof block, block));
        // Both outputs start with something in them, to prove that a failed query clears them.
        LPVOID value = &handle;
        UINT length = 5;
        EXPECT_FALSE(VerQueryValueW(block, u"\\", &value, &length));
        EXPECT_EQ(value, nullptr);
        EXPECT_EQ(length, 0u);
    }
    EXPECT_EQ(GetFileVersionInfoSizeW(nullptr, nullptr), 0u);
}

TEST(FileVersion, QueriesOnlyTheRootOfABlockItFilled)
{
    const LPCWSTR name = u"orva_fixture_versioned.dll";
    const DWORD size = GetFileVersionInfoSizeW(name, nullptr);
    ASSERT_GE(size, sizeof(OrvaVersionInfo));

    // One byte less than the reported size must make the whole fill fail, and the zeroed block
    // must then hold nothing to query.
    std::vector<unsigned char> shortBlock(size - 1, 0);
    EXPECT_FALSE(GetFileVersionInfoW(name, 0, size - 1, shortBlock.data()))
        << "a block that cannot hold the information is not cut mid-structure";
    LPVOID value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueW(shortBlock.data(), u"\\", &value, &length));

    // Never filled: a program that asks for the version of a file without one
    // passes a block of size 0 here.
    std::vector<unsigned char> unfilled(size, 0);
    EXPECT_FALSE(VerQueryValueW(unfilled.data(), u"\\", &value, &length));

    // A block larger than needed is accepted, and the value still lies at its offset from the
    // start of the block.
    std::vector<unsigned char> block(size + 16, 0);
    ASSERT_TRUE(GetFileVersionInfoW(name, 0, static_cast<DWORD>(block.size()), block.data()));
    for (LPCWSTR subBlock :
         {u"", u"\\\\", u"\\StringFileInfo\\040904b0\\FileVersion", u"\\VarFileInfo\\Translation"})
        EXPECT_FALSE(VerQueryValueW(block.data(), subBlock, &value, &length));
    EXPECT_FALSE(VerQueryValueW(block.data(), nullptr, &value, &length));
    // The value pointer is required, while the length pointer may be null.
    EXPECT_FALSE(VerQueryValueW(block.data(), u"\\", nullptr, &length));
    EXPECT_TRUE(VerQueryValueW(block.data(), u"\\", &value, nullptr));
    EXPECT_EQ(value, block.data() + offsetof(OrvaVersionInfo, Value));
}

}  // namespace
