// Shows orvacfg's own dialog template until OK or Cancel; the exit code
// is what DialogBoxParamW returned. The accessibility test reads it through
// AT-SPI while it runs.
#include <windows.h>

#include <iterator>

#include "config_resources.h"

namespace {

const DialogResource kDialogs[] = {{103, &kConfigDialogTemplate}};
const ResourceTable kResources{kDialogs, UINT(std::size(kDialogs)), nullptr, 0};

INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        for (const char16_t* entry : {u"Change desktop resolution", u"Stretch to screen"})
            SendDlgItemMessageW(dialog, 1041, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SendDlgItemMessageW(dialog, 1041, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, INT_PTR(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int main()
{
    HINSTANCE instance = RegisterResourceTable(&kResources);
    return int(DialogBoxParamW(instance, MAKEINTRESOURCEW(103), nullptr, Proc, 0));
}
