// orvatest's identification of the loaded library drops every library
// reference it takes, against the real libddraw.so.
#include <gtest/gtest.h>

#include "ddraw_identification.h"
#include "library_references.h"
#include "win32/kernel.h"

namespace {

using orva::win32::LibraryReferencesHeld;

TEST(DDrawIdentification, LeavesTheLibraryReferencesAsItFoundThem)
{
    // The identification has a library to take a reference on.
    HMODULE library = LoadLibraryW(u"ddraw.dll");
    ASSERT_NE(library, nullptr) << "libddraw.so is not loadable from this test";
    const unsigned long before = LibraryReferencesHeld();

    IdentifyDDraw();
    EXPECT_EQ(LibraryReferencesHeld(), before);
    wxString version;
    GetDDrawVersion(version);
    EXPECT_EQ(LibraryReferencesHeld(), before);
    IdentifyDDraw();
    EXPECT_EQ(LibraryReferencesHeld(), before) << "a second identification too";

    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace
