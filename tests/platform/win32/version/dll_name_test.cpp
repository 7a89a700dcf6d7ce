/*
 * Runs a table of names through shared_library_name_for: a bare name in any case, ending in .dll,
 * a lone dot or nothing, gives a lower-case lib name with .so, and the remaining rows give no
 * value.
 */
#include <gtest/gtest.h>

#include "dll_name.h"

namespace {

TEST(DllName, MapsToTheSharedLibraryThatStandsInForIt)
{
    const struct {
        const WCHAR* dll;
        const char* so;  // null: maps to nothing
    } rows[] = {
        {u"ddraw.dll", "libddraw.so"},
        {u"DDRAW.DLL", "libddraw.so"},
        {u"DDraw.Dll", "libddraw.so"},
        {u"ddraw", "libddraw.so"},
        {u"ddraw.", "libddraw.so"},
        {u"orva_fixture-1+x.dll", "liborva_fixture-1+x.so"},
        {u"", nullptr},
        {u".dll", nullptr},
        {u"ddraw.drv", nullptr},
        {u"ddraw.dll.dll", nullptr},
        {u"C:\\Windows\\System32\\ddraw.dll", nullptr},
        {u"../ddraw.dll", nullptr},
        {u"/usr/lib/libddraw.so", nullptr},
        {u"dd raw.dll", nullptr},
        {u"d\u00e9raw.dll", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const auto so = orva::win32::shared_library_name_for(row.dll);
        // value_or turns a missing result into a readable mismatch, where dereferencing an empty
        // optional would be undefined.
        if (row.so == nullptr)
            EXPECT_FALSE(so.has_value()) << *so;
        else
            EXPECT_EQ(so.value_or("(nothing)"), row.so);
    }
}

}  // namespace
