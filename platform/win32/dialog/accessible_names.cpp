#include "accessible_names.h"

#include "control_kind.h"

namespace orva::dialog {
namespace {

bool HasText(const DialogItemTemplate& item) { return item.text != nullptr && item.text[0] != 0; }

bool IsLabel(const DialogItemTemplate& item)
{
    return ClassifyControl(item) == ControlKind::StaticText && HasText(item);
}

// A control that would take its name from a label just before it.
bool NamedByLabelBefore(const DialogItemTemplate& item)
{
    ControlKind kind = ClassifyControl(item);
    return !HasText(item) && !IsStaticKind(kind) && kind != ControlKind::GroupBox;
}

}  // namespace

std::vector<int> AccessibleNameSources(const DialogTemplate& dialog)
{
    std::vector<int> sources(dialog.itemCount, -1);
    if (dialog.items == nullptr) return sources;
    for (UINT i = 0; i < dialog.itemCount; ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        ControlKind kind = ClassifyControl(item);
        if (HasText(item)) {
            sources[i] = int(i);
        } else if (!IsStaticKind(kind) && kind != ControlKind::GroupBox) {
            if (i > 0 && IsLabel(dialog.items[i - 1]))
                sources[i] = int(i - 1);
            else if (i + 1 < dialog.itemCount && IsLabel(dialog.items[i + 1]) &&
                     !(i + 2 < dialog.itemCount && NamedByLabelBefore(dialog.items[i + 2])))
                sources[i] = int(i + 1);
        }
    }
    return sources;
}

bool ShowsOnlyEllipsis(const char16_t* text)
{
    if (text == nullptr || text[0] == 0) return false;
    for (; *text != 0; ++text)
        if (*text != u'.' && *text != u'\u2026') return false;
    return true;
}

}  // namespace orva::dialog
