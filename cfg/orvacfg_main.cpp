// orvacfg: edits the ORVA DirectDraw library's settings in one modal dialog.
#include <windows.h>

#include "config_dialog.h"
#include "config_resource_ids.h"
#include "config_settings.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    g_instance = instance;
    if (!LoadGlobalSettings())
        ShowSettingsProblem(nullptr, u"The settings could not be read; the dialog shows the defaults.");
    DialogBoxParamW(instance, MAKEINTRESOURCEW(kConfigDialogResource), nullptr, ConfigDialogProc, 0);
    return 0;
}
