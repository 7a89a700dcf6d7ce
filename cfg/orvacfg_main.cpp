// orvacfg: edits the ORVA DirectDraw library's settings in one modal dialog.
#include <windows.h>

#include <cstdio>

#include "config_dialog.h"
#include "config_resource_ids.h"
#include "config_settings.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    g_instance = instance;
    if (!LoadGlobalSettings())
        ShowSettingsProblem(nullptr,
                            u"The settings could not be read; the dialog shows the defaults.");
    // Whatever the dialog returned, the program succeeded; but where no
    // dialog could be shown at all, nothing was done.
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(kConfigDialogResource), nullptr,
                        ConfigDialogProc, 0) == -1) {
        std::fprintf(stderr, "orvacfg: the settings dialog could not be shown\n");
        return 1;
    }
    return 0;
}
