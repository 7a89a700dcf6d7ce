#include "accessible_names.h"

#include "control_kind.h"

namespace orva::dialog {
namespace {

bool HasText(const DialogItemTemplate& item) { return item.text != nullptr && item.text[0] != 0; }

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
        } else if (!IsStaticKind(kind) && kind != ControlKind::GroupBox && i > 0) {
            const DialogItemTemplate& before = dialog.items[i - 1];
            if (ClassifyControl(before) == ControlKind::StaticText && HasText(before))
                sources[i] = int(i - 1);
        }
    }
    return sources;
}

}  // namespace orva::dialog
