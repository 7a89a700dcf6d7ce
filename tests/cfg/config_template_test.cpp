// The program's dialog 103, as the dialog layer's layout, focus and
// accessibility tests run it: their expectations of its frame and controls.
#include "config_resources.h"

#include "config_resource_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A null text becomes "(none)", so an absent caption fails its comparison with a readable message
// instead of crashing the test.
std::u16string TextOf(LPCWSTR text) { return text != nullptr ? std::u16string(text) : u"(none)"; }

TEST(ConfigTemplate, KeepsTheFrameTheLayerTestsMeasure)
{
    const DialogTemplate& dialog = kConfigDialogTemplate;
    EXPECT_EQ(TextOf(dialog.caption), u"ORVA Config");
    EXPECT_EQ(TextOf(dialog.typeface), u"Ms Shell Dlg 2");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.cx, 405);
    EXPECT_EQ(dialog.cy, 235);
    EXPECT_EQ(dialog.style & DS_SETFONT, DWORD(DS_SETFONT));
    ASSERT_EQ(dialog.itemCount, 36u);
}

TEST(ConfigTemplate, EveryControlIsAVisibleChildWithAClassAndAnIdOfItsOwn)
{
    const DialogTemplate& dialog = kConfigDialogTemplate;
    // Collects the ids seen so far; inserting one a second time fails and reports the control.
    std::set<int> ids;
    for (UINT i = 0; i < dialog.itemCount; ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", id " + std::to_string(item.id));
        EXPECT_NE(item.className, nullptr);
        EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE));
        EXPECT_GT(item.cx, 0);
        EXPECT_GT(item.cy, 0);
        // Position plus size gives the right edge, which may touch the dialog's width of 405 but
        // not pass it.
        EXPECT_LE(item.x + item.cx, dialog.cx);
        EXPECT_LE(item.y + item.cy, dialog.cy);
        // IDC_STATIC is the shared id of controls that are not addressed singly, so it is exempt
        // from the uniqueness rule.
        if (item.id != IDC_STATIC) EXPECT_TRUE(ids.insert(item.id).second) << "id used twice";
    }
}

}  // namespace
