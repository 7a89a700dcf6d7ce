/*
 * Works out which item's text names each dialog item and returns indexes, leaving it to the caller
 * to read the text. An item with text names itself; otherwise its neighbours in template order are
 * examined, with classify_control telling labels from other kinds. No state is kept, so the answer
 * depends on the template alone.
 */
#include "accessible_names.h"

#include "control_kind.h"

namespace orva::dialog {
namespace {

bool has_text(const DialogItemTemplate& item) { return item.text != nullptr && item.text[0] != 0; }

bool is_label(const DialogItemTemplate& item)
{
    return classify_control(item) == ControlKind::StaticText && has_text(item);
}

// A control that would take its name from a label just before it.
bool named_by_label_before(const DialogItemTemplate& item)
{
    ControlKind kind = classify_control(item);
    return !has_text(item) && !is_static_kind(kind) && kind != ControlKind::GroupBox;
}

}  // namespace

std::vector<int> accessible_name_sources(const DialogTemplate& dialog)
{
    std::vector<int> sources(dialog.itemCount, -1);
    if (dialog.items == nullptr) return sources;
    for (UINT i = 0; i < dialog.itemCount; ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        ControlKind kind = classify_control(item);
        if (has_text(item)) {
            sources[i] = int(i);
        } else if (!is_static_kind(kind) && kind != ControlKind::GroupBox) {
            // The label before wins. A label after is used only if the item beyond it does not
            // need it: list, label, edit gives {-1, 1, 1}.
            if (i > 0 && is_label(dialog.items[i - 1]))
                sources[i] = int(i - 1);
            else if (i + 1 < dialog.itemCount && is_label(dialog.items[i + 1]) &&
                     !(i + 2 < dialog.itemCount && named_by_label_before(dialog.items[i + 2])))
                sources[i] = int(i + 1);
        }
    }
    return sources;
}

bool shows_only_ellipsis(const char16_t* text)
{
    if (text == nullptr || text[0] == 0) return false;
    for (; *text != 0; ++text)
        if (*text != u'.' && *text != u'\u2026') return false;
    return true;
}

}  // namespace orva::dialog
