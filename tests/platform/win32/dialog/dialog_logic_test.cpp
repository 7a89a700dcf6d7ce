// Template logic: control kinds, mnemonic texts, accessible-name sources,
// dialog units and resource lookup.
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>

#include "accessible_names.h"
#include "control_kind.h"
#include "dialog_units.h"
#include "group_navigation.h"
#include "mnemonic_text.h"
#include "resource_tables.h"

using namespace orva::dialog;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Class names match without regard to case ("BUTTON", "edit"), and the atoms 0x0080 and 0x0085
// stand for button and combo box. The low style bits hold a number, not flags: BS_AUTOCHECKBOX is
// 3, which contains the bits of BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2), so the type has to be
// masked out and compared whole. With SS_SUNKEN the text decides between a rule and a label.
TEST(ControlKindTest, ClassAndStyleDecideTheKind)
{
    struct Case {
        LPCWSTR className;
        DWORD style;
        LPCWSTR text;
        ControlKind kind;
    } cases[] = {
        {WC_BUTTONW, BS_PUSHBUTTON, u"Go", ControlKind::PushButton},
        {u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", ControlKind::DefaultPushButton},
        {WC_BUTTONW, BS_AUTOCHECKBOX, u"Tick", ControlKind::AutoCheckBox},
        {WC_BUTTONW, BS_CHECKBOX, u"Tick", ControlKind::CheckBox},
        {WC_BUTTONW, BS_GROUPBOX, u"Group", ControlKind::GroupBox},
        {WC_BUTTONW, BS_AUTORADIOBUTTON, u"Radio", ControlKind::Unsupported},
        {WC_STATICW, SS_LEFT, u"Label", ControlKind::StaticText},
        {WC_STATICW, SS_SUNKEN | WS_GROUP, nullptr, ControlKind::StaticRule},
        {WC_STATICW, SS_SUNKEN, u"Framed text", ControlKind::StaticText},
        {WC_STATICW, SS_ETCHEDHORZ, nullptr, ControlKind::StaticRule},
        {WC_STATICW, SS_ICON, nullptr, ControlKind::Unsupported},
        {u"edit", ES_AUTOHSCROLL | WS_BORDER, nullptr, ControlKind::Edit},
        {WC_LISTBOXW, LBS_NOTIFY | LBS_OWNERDRAWFIXED, nullptr, ControlKind::ListBox},
        {WC_COMBOBOXW, CBS_DROPDOWNLIST | CBS_HASSTRINGS, nullptr, ControlKind::DropDownList},
        {WC_COMBOBOXW, CBS_DROPDOWN, nullptr, ControlKind::Unsupported},
        {MAKEINTRESOURCEW(0x0080), BS_PUSHBUTTON, u"Atom", ControlKind::PushButton},
        {MAKEINTRESOURCEW(0x0085), CBS_DROPDOWNLIST, nullptr, ControlKind::DropDownList},
        {u"SysListView32", 0, nullptr, ControlKind::Unsupported},
        {nullptr, 0, u"No class", ControlKind::Unsupported},
    };
    for (const Case& c : cases) {
        DialogItemTemplate item{c.text, 1, c.className, kChild | c.style, 0, 0, 10, 10, 0};
        EXPECT_EQ(classify_control(item), c.kind) << "style " << std::hex << c.style;
    }
}

// A single ampersand marks the character after it, a doubled one is a literal ampersand, and an
// underscore is doubled because GTK reads a single one as its own mark. Pairs are taken from the
// left: in "&&&Both" the first two give "&" and the third marks B. A mark with nothing after it is
// dropped.
TEST(MnemonicTextTest, AmpersandsBecomeGtkMarksAndDisappearFromNames)
{
    struct Case {
        const char* text;
        const char* gtk;
        const char* shown;
    } cases[] = {
        {"&Apply", "_Apply", "Apply"},
        {"A&dd...", "A_dd...", "Add..."},
        {"Fish && Chips", "Fish & Chips", "Fish & Chips"},
        {"&&&Both", "&_Both", "&Both"},
        {"snake_case", "snake__case", "snake_case"},
        {"Trailing&", "Trailing", "Trailing"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_gtk_mnemonic(c.text), c.gtk) << c.text;
        EXPECT_EQ(strip_mnemonic(c.text), c.shown) << c.text;
    }
}

// Each result is the index of the item whose text names the control, its own index if it has text,
// or -1 if nothing names it. Item 9 stands between an edit and a button, so it gets -1. Item 11
// follows a button, but label 12 comes next and is itself followed by a button with its own text,
// so the label is free and 11 takes it.
TEST(AccessibleNamesTest, TextlessControlsTakeTheStaticTextBeforeOrElseAfter)
{
    const DialogItemTemplate items[] = {
        {u"OK", IDOK, WC_BUTTONW, kChild | BS_DEFPUSHBUTTON, 0, 0, 50, 14, 0},     // 0 own
        {nullptr, -1, WC_STATICW, kChild | SS_SUNKEN, 0, 20, 100, 1, 0},           // 1 rule
        {nullptr, 10, WC_LISTBOXW, kChild | LBS_NOTIFY, 0, 30, 100, 100, 0},       // 2 after rule
        {u"Video mode", -1, WC_STATICW, kChild, 0, 0, 40, 8, 0},                   // 3 own
        {nullptr, 11, WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST, 0, 0, 100, 30, 0},  // 4 from 3
        {u"Graphics", -1, WC_BUTTONW, kChild | BS_GROUPBOX, 0, 0, 200, 100, 0},    // 5 own
        {nullptr, 12, WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST, 0, 0, 100, 30,
         0},                                                            // 6 group box before
        {u"Shader", -1, WC_STATICW, kChild, 0, 0, 40, 8, 0},            // 7 own
        {nullptr, 13, WC_EDITW, kChild | WS_BORDER, 0, 0, 100, 14, 0},  // 8 from 7
        {nullptr, 14, WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST, 0, 0, 100, 30, 0},  // 9 edit before
        {u"&Apply", 15, WC_BUTTONW, kChild, 0, 0, 50, 14, 0},                      // 10 own
        {nullptr, 16, WC_LISTBOXW, kChild | LBS_NOTIFY, 0, 30, 100, 100, 0},       // 11 from 12
        {u"Applications", -1, WC_STATICW, kChild, 0, 0, 40, 8, 0},                 // 12 own
        {u"A&dd...", 17, WC_BUTTONW, kChild, 0, 0, 50, 14, 0},                     // 13 own
    };
    DialogTemplate dialog{
        0, 0, 200, 200, WS_CAPTION, 0, u"T", 8, u"Sans", items, UINT(std::size(items))};
    // A label is taken from after a control only when it names no control
    // after it (2 and 6 do not take 3 and 7).
    std::vector<int> expected = {0, -1, -1, 3, 3, 5, -1, 7, 7, -1, 10, 12, 12, 13};
    EXPECT_EQ(accessible_name_sources(dialog), expected);
}

// Horizontal template units are quarters of the base width, vertical ones eighths of the base
// height, rounded to the nearest pixel: 405 * 6 / 4 = 607.5 gives 608. Sizes are scaled on their
// own, not as the difference of two scaled edges: height 1 at y 214 is 1.625 and gives 2, where
// the rounded edges 348 and 349 would leave 1.
TEST(DialogUnitsTest, BaseUnitsScaleTemplateGeometry)
{
    // 8-point MS Shell Dlg at 96 dpi: 6 x 13 pixel base units.
    BaseUnits classic = base_units_from_font(312, 13);
    EXPECT_EQ(classic.x, 6);
    EXPECT_EQ(classic.y, 13);
    struct Case {
        BaseUnits base;
        int x, y, cx, cy;
        PixelRect pixels;
    } cases[] = {
        {classic, 0, 0, 405, 235, {0, 0, 608, 382}},
        {classic, 247, 217, 50, 14, {371, 353, 75, 23}},
        {classic, 4, 214, 397, 1, {6, 348, 596, 2}},
        {{7, 17}, 195, 24, 102, 30, {341, 51, 179, 64}},
        {{7, 17}, -4, -8, 0, 0, {-7, -17, 0, 0}},
    };
    for (const Case& c : cases) {
        PixelRect r = to_pixels(c.base, c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(r.x, c.pixels.x);
        EXPECT_EQ(r.y, c.pixels.y);
        EXPECT_EQ(r.width, c.pixels.width);
        EXPECT_EQ(r.height, c.pixels.height);
    }
    // A degenerate font never gives zero-sized units.
    EXPECT_EQ(base_units_from_font(0, 0).x, 1);
    EXPECT_EQ(base_units_from_font(0, 0).y, 1);
}

// Registering a table yields an instance handle, and a lookup uses that handle to choose the
// table. Number 103 is in both tables with different templates and 104 only in the second, so
// searching the wrong table, or running on into the next one, would show.
TEST(ResourceTableTest, ResourcesAreFoundByNumberThroughTheInstance)
{
    // Lookups are compared with the addresses of these objects, and the registrations are not
    // undone here, so static storage keeps them valid after the test returns.
    static const DialogItemTemplate items[] = {{u"OK", IDOK, WC_BUTTONW, kChild, 0, 0, 50, 14, 0}};
    static const DialogTemplate first{0, 0, 100, 50, WS_CAPTION, 0, u"First", 8, u"Sans", items, 1};
    static const DialogTemplate second{0,         0, 100,     50,    WS_CAPTION, 0,
                                       u"Second", 8, u"Sans", items, 1};
    static const DialogResource dialogsA[] = {{103, &first}};
    static const DialogResource dialogsB[] = {{103, &second}, {104, &first}};
    static const IconImage image{nullptr, 0, "icon.png"};
    static const IconGroupResource icons[] = {{107, &image, 1}};
    static const ResourceTable tableA{dialogsA, 1, icons, 1};
    static const ResourceTable tableB{dialogsB, 2, nullptr, 0};

    // This has to come before the registrations, because a null instance later selects the first
    // registered table.
    EXPECT_EQ(find_dialog_template(nullptr, MAKEINTRESOURCEW(103)), nullptr);  // nothing registered
    HINSTANCE a = orva_register_resource_table(&tableA);
    HINSTANCE b = orva_register_resource_table(&tableB);
    // Stop here on a null handle: the lookups through it below would fall back to the first table
    // and could pass for the wrong reason.
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(orva_register_resource_table(&tableA), a);
    EXPECT_EQ(orva_register_resource_table(nullptr), nullptr);

    EXPECT_EQ(find_dialog_template(a, MAKEINTRESOURCEW(103)), &first);
    EXPECT_EQ(find_dialog_template(b, MAKEINTRESOURCEW(103)), &second);
    EXPECT_EQ(find_dialog_template(b, u"#104"), &first);
    EXPECT_EQ(find_dialog_template(nullptr, MAKEINTRESOURCEW(103)), &first);  // the first table
    EXPECT_EQ(find_dialog_template(a, MAKEINTRESOURCEW(104)), nullptr);
    EXPECT_EQ(find_dialog_template(a, u"DIALOG103"), nullptr);
    // A non-null address that registration did not hand out finds nothing; it is neither read as a
    // table nor replaced by the first one.
    EXPECT_EQ(find_dialog_template(reinterpret_cast<HINSTANCE>(const_cast<DialogTemplate*>(&first)),
                                   MAKEINTRESOURCEW(103)),
              nullptr);

    EXPECT_EQ(find_icon_group(a, MAKEINTRESOURCEW(107)), &icons[0]);
    EXPECT_EQ(find_icon_group(b, MAKEINTRESOURCEW(107)), nullptr);

    // Only a whole decimal number that fits a WORD counts: 65536 is refused instead of wrapping to
    // 0, and so are a bare # and the trailing character in "#1x".
    struct NumberCase {
        LPCWSTR name;
        std::optional<WORD> number;
    } names[] = {{MAKEINTRESOURCEW(7), 7}, {u"#65535", 65535},     {u"#65536", std::nullopt},
                 {u"#", std::nullopt},     {u"#1x", std::nullopt}, {u"name", std::nullopt}};
    for (const NumberCase& c : names) EXPECT_EQ(resource_number(c.name), c.number);
}

}  // namespace

// The first flag opens a new group, the second says that the control can take the focus. Going on
// from 4 passes over 5 and reaches 6; from 6 the next step would leave the group, so it wraps to
// 3. The result is -1 when no other control in the group can take the focus, or when the index
// lies outside the list, as -1 and 8 do for eight controls.
TEST(GroupNavigationTest, ArrowsMoveWithinTheGroupAndWrap)
{
    // Groups: [0 1 2] [3 4 5 6] [7]; 1 and 5 cannot take the focus.
    const std::vector<NavigableControl> controls = {{true, true},  {false, false}, {false, true},
                                                    {true, true},  {false, true},  {false, false},
                                                    {false, true}, {true, true}};
    struct Case {
        int from;
        bool backward;
        int expected;
    } cases[] = {
        {0, false, 2},   {2, false, 0},  {0, true, 2},   // skips 1, wraps in the group
        {3, false, 4},   {4, false, 6},  {6, false, 3},  // skips 5
        {3, true, 6},    {7, false, -1}, {7, true, -1},  // alone in its group
        {-1, false, -1}, {8, false, -1},                 // not a control
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_in_group(controls, c.from, c.backward), c.expected)
            << c.from << (c.backward ? " back" : " on");
}
