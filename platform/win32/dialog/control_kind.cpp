/*
 * Turns the class name and style of a template item into one ControlKind. The class name is first
 * reduced to a predefined atom, whether the template gave an atom or a string, and the style's
 * type bits then choose the kind within that class. Combinations with no matching case end as
 * Unsupported, so callers get a defined kind for any input.
 */
#include "control_kind.h"

namespace orva::dialog {
namespace {

bool same_class_name(LPCWSTR a, const char16_t* b)
{
    // An atom is a small integer carried in the pointer, so it must be ruled out before the loop
    // dereferences it.
    if (a == nullptr || IS_INTRESOURCE(a)) return false;
    for (;; ++a, ++b) {
        char16_t x = *a, y = *b;
        // Folds ASCII letters alone, so "BUTTON" equals "Button" whatever the locale.
        if (x >= u'A' && x <= u'Z') x = char16_t(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = char16_t(y - u'A' + u'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

// Binary templates name the predefined classes by atom.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;
constexpr WORD kComboBoxAtom = 0x0085;
// The low bits of a combo box's style say which of the three kinds it is.
constexpr DWORD kComboKindBits = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;

WORD class_atom(LPCWSTR name)
{
    if (name != nullptr && IS_INTRESOURCE(name)) return LOWORD(name);
    if (same_class_name(name, WC_BUTTONW)) return kButtonAtom;
    if (same_class_name(name, WC_EDITW)) return kEditAtom;
    if (same_class_name(name, WC_STATICW)) return kStaticAtom;
    if (same_class_name(name, WC_LISTBOXW)) return kListBoxAtom;
    if (same_class_name(name, WC_COMBOBOXW)) return kComboBoxAtom;
    return 0;
}

}  // namespace

ControlKind classify_control(const DialogItemTemplate& item)
{
    bool hasText = item.text != nullptr && item.text[0] != 0;
    switch (class_atom(item.className)) {
    case kButtonAtom:
        // The type bits hold a number rather than separate flags, hence a masked comparison. Radio
        // buttons have no case and become Unsupported.
        switch (item.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON: return ControlKind::PushButton;
        case BS_DEFPUSHBUTTON: return ControlKind::DefaultPushButton;
        case BS_CHECKBOX: return ControlKind::CheckBox;
        case BS_AUTOCHECKBOX: return ControlKind::AutoCheckBox;
        case BS_GROUPBOX: return ControlKind::GroupBox;
        default: return ControlKind::Unsupported;
        }
    case kEditAtom: return ControlKind::Edit;
    case kStaticAtom:
        switch (item.style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            // A sunken static without text is a drawn line; with text, the same style remains a
            // label.
            if (!hasText && (item.style & SS_SUNKEN)) return ControlKind::StaticRule;
            return ControlKind::StaticText;
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT: return ControlKind::StaticRule;
        default: return ControlKind::Unsupported;
        }
    case kListBoxAtom: return ControlKind::ListBox;
    case kComboBoxAtom:
        // CBS_DROPDOWNLIST (3) contains the bits of both other kinds (1 and 2), so testing single
        // bits would confuse them.
        return (item.style & kComboKindBits) == CBS_DROPDOWNLIST ? ControlKind::DropDownList
                                                                 : ControlKind::Unsupported;
    default: return ControlKind::Unsupported;
    }
}

bool is_static_kind(ControlKind kind)
{
    return kind == ControlKind::StaticText || kind == ControlKind::StaticRule;
}

bool is_button_kind(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
           kind == ControlKind::CheckBox || kind == ControlKind::AutoCheckBox;
}

}  // namespace orva::dialog
