// The program's dialog 103 is the template the dialog layer's layout and
// accessibility tests run on: control for control the same texts, ids,
// classes, styles and geometry, so what those tests show holds for orvacfg.
#include "config_resources.h"

#include "../platform/win32/dialog/config_dialog_template.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::u16string TextOf(LPCWSTR text) { return text != nullptr ? std::u16string(text) : u"(none)"; }

TEST(ConfigTemplate, IsTheTemplateTheDialogLayerIsTestedOn)
{
    const DialogTemplate& program = kConfigDialogTemplate;
    const DialogTemplate& tested = fixture::kConfigDialog;
    EXPECT_EQ(TextOf(program.caption), TextOf(tested.caption));
    EXPECT_EQ(TextOf(program.typeface), TextOf(tested.typeface));
    EXPECT_EQ(program.pointSize, tested.pointSize);
    EXPECT_EQ(program.style, tested.style);
    EXPECT_EQ(program.exStyle, tested.exStyle);
    EXPECT_EQ((std::array{program.x, program.y, program.cx, program.cy}),
              (std::array{tested.x, tested.y, tested.cx, tested.cy}));
    ASSERT_EQ(program.itemCount, 36u);
    ASSERT_EQ(program.itemCount, tested.itemCount);
    for (UINT i = 0; i < program.itemCount; ++i) {
        const DialogItemTemplate& a = program.items[i];
        const DialogItemTemplate& b = tested.items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", id " + std::to_string(a.id));
        EXPECT_EQ(TextOf(a.text), TextOf(b.text));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(TextOf(a.className), TextOf(b.className));
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.exStyle, b.exStyle);
        EXPECT_EQ((std::array{a.x, a.y, a.cx, a.cy}), (std::array{b.x, b.y, b.cx, b.cy}));
    }
}

}  // namespace
