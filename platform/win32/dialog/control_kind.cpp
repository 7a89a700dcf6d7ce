#include "control_kind.h"

namespace orva::dialog {
namespace {

bool SameClassName(LPCWSTR a, const char16_t* b)
{
    if (a == nullptr || IS_INTRESOURCE(a)) return false;
    for (;; ++a, ++b) {
        char16_t x = *a, y = *b;
        if (x >= u'A' && x <= u'Z') x = char16_t(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = char16_t(y - u'A' + u'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

// Binary templates name the predefined classes by atom.
WORD ClassAtom(LPCWSTR name)
{
    if (name != nullptr && IS_INTRESOURCE(name)) return LOWORD(name);
    if (SameClassName(name, WC_BUTTONW)) return 0x0080;
    if (SameClassName(name, WC_EDITW)) return 0x0081;
    if (SameClassName(name, WC_STATICW)) return 0x0082;
    if (SameClassName(name, WC_LISTBOXW)) return 0x0083;
    if (SameClassName(name, WC_COMBOBOXW)) return 0x0085;
    return 0;
}

}  // namespace

ControlKind ClassifyControl(const DialogItemTemplate& item)
{
    bool hasText = item.text != nullptr && item.text[0] != 0;
    switch (ClassAtom(item.className)) {
    case 0x0080:
        switch (item.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON: return ControlKind::PushButton;
        case BS_DEFPUSHBUTTON: return ControlKind::DefaultPushButton;
        case BS_CHECKBOX: return ControlKind::CheckBox;
        case BS_AUTOCHECKBOX: return ControlKind::AutoCheckBox;
        case BS_GROUPBOX: return ControlKind::GroupBox;
        default: return ControlKind::Unsupported;
        }
    case 0x0081: return ControlKind::Edit;
    case 0x0082:
        switch (item.style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            if (!hasText && (item.style & SS_SUNKEN)) return ControlKind::StaticRule;
            return ControlKind::StaticText;
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT: return ControlKind::StaticRule;
        default: return ControlKind::Unsupported;
        }
    case 0x0083: return ControlKind::ListBox;
    case 0x0085:
        return (item.style & 0x3) == CBS_DROPDOWNLIST ? ControlKind::DropDownList
                                                      : ControlKind::Unsupported;
    default: return ControlKind::Unsupported;
    }
}

bool IsStaticKind(ControlKind kind)
{
    return kind == ControlKind::StaticText || kind == ControlKind::StaticRule;
}

bool IsButtonKind(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
           kind == ControlKind::CheckBox || kind == ControlKind::AutoCheckBox;
}

}  // namespace orva::dialog
