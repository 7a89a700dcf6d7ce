#include "capability_fill.h"

#include "config_resource_ids.h"
#include "config_settings.h"
#include "list_entry_text.h"

namespace {

void FillFromPlan(HWND dialog, int box, const ListPlan& plan, DWORD& setting)
{
    for (const ListEntry& entry : plan.entries) {
        WCHAR text[kListEntryTextLength];
        FormatListEntry(entry, text);
        SendDlgItemMessageW(dialog, box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    if (plan.forceSettingToZero) setting = 0;
    SendDlgItemMessageW(dialog, box, CB_SETCURSEL, setting, 0);
    if (!plan.enabled) EnableWindow(GetDlgItem(dialog, box), FALSE);
}

}  // namespace

ListPlan FillAnisotropyList(HWND dialog, const GLCapabilities& caps)
{
    ListPlan plan = PlanAnisotropyList(caps);
    FillFromPlan(dialog, kAnisotropyBox, plan, g_settings.AnisotropicFiltering);
    return plan;
}

ListPlan FillAntialiasingList(HWND dialog, const GLCapabilities& caps)
{
    ListPlan plan = PlanAntialiasingList(caps);
    FillFromPlan(dialog, kAntialiasingBox, plan, g_settings.Antialiasing);
    return plan;
}
