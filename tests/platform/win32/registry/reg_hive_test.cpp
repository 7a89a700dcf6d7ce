// The hive as data: names without case, the tree, removal, the limits.
#include <gtest/gtest.h>

#include <string>

#include "reg_hive.h"

using namespace orva::reg;

// Exercises the hive in memory with no file involved: keys made by path, values held in a Key, and
// the checks on names and paths. ensure_key makes the parents it lacks and reports through created
// whether the key is new, while find_key and remove_key ignore case and removal takes the subkeys
// along. A path that is already gone, or empty, makes remove_key return false.
TEST(RegHive, KeysGetTheirParentsAndNamesIgnoreCase)
{
    Hive hive;
    bool created = false;
    hive.ensure_key(u"Software\\ORVA\\Global", &created);
    EXPECT_TRUE(created);
    hive.ensure_key(u"SOFTWARE\\orva", &created);
    EXPECT_FALSE(created);
    ASSERT_NE(hive.find_key(u"software"), nullptr);
    EXPECT_EQ(hive.find_key(u"software")->name(), u"Software");
    EXPECT_TRUE(same_name(u"\u0410bc\u00ff", u"\u0430BC\u0178"));
    EXPECT_FALSE(same_name(u"ab", u"abc"));

    EXPECT_TRUE(hive.remove_key(u"software\\ORVA"));
    EXPECT_EQ(hive.find_key(u"Software\\ORVA\\Global"), nullptr);
    EXPECT_NE(hive.find_key(u"Software"), nullptr);
    EXPECT_FALSE(hive.remove_key(u"Software\\ORVA"));
    EXPECT_FALSE(hive.remove_key(u""));
}

// Many deletions and sets cost linear time and keep the first-set order.
TEST(RegHive, ValuesKeepTheirOrderThroughDeletions)
{
    Key key;
    // The names differ by digit and run of x: i = 23 gives "v3xx". Deleting the even i leaves 500
    // names, the first of them "v1".
    for (int i = 0; i < 1000; ++i)
        key.set_value(
            {u"v" + std::u16string(1, char16_t(u'0' + i % 10)) + std::u16string(i / 10, u'x'),
             3,
             {}});
    for (int i = 0; i < 1000; i += 2)
        EXPECT_TRUE(key.delete_value(u"V" + std::u16string(1, char16_t(u'0' + i % 10)) +
                                     std::u16string(i / 10, u'X')));
    EXPECT_EQ(key.value_count(), 500u);
    key.set_value({u"V1", 4, {9}});  // replaces in place, keeps the spelling
    int seen = 0;
    key.each_value([&](const Value& v) {
        if (seen++ == 0) {
            EXPECT_EQ(v.name, u"v1");
            EXPECT_EQ(v.type, 4u);
        }
    });
    EXPECT_EQ(seen, 500);
}

TEST(RegHive, StorableNamesAndTheHomePlatformsLimits)
{
    EXPECT_TRUE(is_storable_value_name(u""));
    EXPECT_TRUE(is_storable_value_name(u"a\\b ]\"["));
    EXPECT_TRUE(is_storable_value_name(std::u16string(16383, u'v')));
    EXPECT_FALSE(is_storable_value_name(std::u16string(16384, u'v')));
    EXPECT_FALSE(is_storable_value_name(u"a\nb"));
    EXPECT_FALSE(is_storable_value_name(u"a\rb"));
    EXPECT_FALSE(is_storable_value_name(std::u16string(u"a\0b", 3)));
    EXPECT_FALSE(is_storable_value_name(u"\xDC00"));
    EXPECT_TRUE(is_storable_key_path(u"Software\\ORVA"));
    EXPECT_TRUE(is_storable_key_path(std::u16string(255, u'k')));
    EXPECT_FALSE(is_storable_key_path(std::u16string(256, u'k')));
    // One name and 511 more make 512 levels, the deepest path accepted; one further is refused.
    std::u16string deep = u"k";
    for (int i = 1; i < 512; ++i) deep += u"\\k";
    EXPECT_TRUE(is_storable_key_path(deep));
    EXPECT_FALSE(is_storable_key_path(deep + u"\\k"));
    // Each of these has an empty component: the whole path, the first, the last or the middle one.
    for (std::u16string_view bad : {u"", u"\\a", u"a\\", u"a\\\\b"})
        EXPECT_FALSE(is_storable_key_path(bad));
}
