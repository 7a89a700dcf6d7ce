#include "capability_fill.h"

#include "capability_lists.h"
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
    if (plan.forceSettingToZero) {
        SendDlgItemMessageW(dialog, box, CB_SETCURSEL, 0, 0);
        EnableWindow(GetDlgItem(dialog, box), FALSE);
        setting = 0;
        return;
    }
    SendDlgItemMessageW(dialog, box, CB_SETCURSEL, setting, 0);
}

}  // namespace

void FillAnisotropyList(HWND dialog, const GLCapabilities& caps)
{
    FillFromPlan(dialog, kAnisotropyBox, PlanAnisotropyList(caps), g_settings.AnisotropicFiltering);
}

void FillAntialiasingList(HWND dialog, const GLCapabilities& caps)
{
    FillFromPlan(dialog, kAntialiasingBox, PlanAntialiasingList(caps), g_settings.Antialiasing);
}
