/*
 * Loads, queries and frees the fixture libraries through the Win32 calls, while IsLoaded asks the
 * system loader what is really in the process. Each successful LoadLibraryW takes a reference and
 * each FreeLibrary drops one, and a handle whose last reference is gone is refused from then on.
 * The tests have to leave their references balanced, because others assert that a library is not
 * loaded.
 */
#include <gtest/gtest.h>

#include "fixture_names.h"
#include "library_references.h"
#include "win32/kernel.h"

namespace {

using Answer = int (*)();

// FARPROC returns INT_PTR; the fixture's export returns int.
Answer AsAnswer(FARPROC proc)
{
    // The step through void (*)() keeps compilers from warning about a direct cast between
    // function types with different return types.
    return reinterpret_cast<Answer>(reinterpret_cast<void (*)()>(proc));
}

TEST(LoadLibrary, FindsExportsByName)
{
    HMODULE versioned = LoadLibraryW(u"ORVA_FIXTURE_VERSIONED.DLL");
    ASSERT_NE(versioned, nullptr);
    auto answer = AsAnswer(GetProcAddress(versioned, "OrvaFixtureAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(versioned, "OrvaFixtureMissing"), nullptr);
    EXPECT_EQ(GetProcAddress(versioned, nullptr), nullptr);
    // An ordinal travels as a small integer inside the pointer, so it has to be recognised before
    // anything reads it as a string.
    EXPECT_EQ(GetProcAddress(versioned, reinterpret_cast<LPCSTR>(1)), nullptr) << "ordinals";

    HMODULE plain = LoadLibraryW(u"orva_fixture_plain.dll");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetProcAddress(plain, "OrvaFixtureAnswer"), nullptr);

    EXPECT_TRUE(FreeLibrary(plain));
    EXPECT_TRUE(FreeLibrary(versioned));
}

TEST(LoadLibrary, FreeLibraryDropsTheReferenceItTook)
{
    ASSERT_FALSE(IsLoaded(kPlainSo));
    HMODULE first = LoadLibraryW(u"orva_fixture_plain.dll");
    // The name without its extension means the same library, so the same handle comes back with a
    // second reference.
    HMODULE second = LoadLibraryW(u"orva_fixture_plain");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(IsLoaded(kPlainSo));

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(IsLoaded(kPlainSo)) << "one reference is left";
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_FALSE(IsLoaded(kPlainSo)) << "the last reference is gone";
    EXPECT_FALSE(FreeLibrary(first)) << "no reference left to drop";
    EXPECT_EQ(GetProcAddress(first, "OrvaFixtureOther"), nullptr);
}

TEST(LoadLibrary, CountsTheReferencesItHolds)
{
    using orva::win32::library_references_held;
    // Later counts are compared with this one, so references held before the test do not matter.
    const unsigned long before = library_references_held();
    HMODULE first = LoadLibraryW(u"orva_fixture_plain.dll");
    HMODULE second = LoadLibraryW(u"orva_fixture_versioned");
    HMODULE again = LoadLibraryW(u"orva_fixture_plain");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Three loads of two libraries count as 3: references are counted, not libraries.
    EXPECT_EQ(library_references_held(), before + 3);

    EXPECT_EQ(LoadLibraryW(u"orva_no_such_library.dll"), nullptr);
    int notAModule = 0;
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&notAModule)));
    EXPECT_EQ(library_references_held(), before + 3) << "failures take and drop nothing";

    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_EQ(library_references_held(), before + 2);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(library_references_held(), before);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(library_references_held(), before) << "a handle freed twice drops nothing more";
}

TEST(LoadLibrary, TakesTheLibraryAlreadyInTheProcess)
{
    // Taken from the system loader directly, so this reference is not one that FreeLibrary may
    // drop.
    void* loaded = dlopen(kLoadedCopy.c_str(), RTLD_NOW);
    ASSERT_NE(loaded, nullptr) << dlerror();
    HMODULE module = LoadLibraryW(u"orva_fixture_versioned.dll");
    EXPECT_EQ(reinterpret_cast<void*>(module), loaded);
    auto answer = AsAnswer(GetProcAddress(module, "OrvaFixtureAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 1) << "the loaded copy, not the one the search would find";
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(IsLoaded(kVersionedSo)) << "our own reference is untouched";
    dlclose(loaded);
    EXPECT_FALSE(IsLoaded(kVersionedSo));
}

TEST(LoadLibrary, UnknownNamesAndHandlesFailQuietly)
{
    EXPECT_EQ(LoadLibraryW(u"orva_no_such_library.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\ddraw.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    // Its address is a non-null handle that LoadLibraryW never returned, so a null check alone
    // would not make these calls fail.
    int notAModule = 0;
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&notAModule), "OrvaFixtureAnswer"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "OrvaFixtureAnswer"), nullptr);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&notAModule)));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
