#include "config_dialog.h"

#include "capability_fill.h"
#include "config_resource_ids.h"
#include "config_settings.h"
#include "dialog_choices.h"
#include "gl_probe.h"

HINSTANCE g_instance = nullptr;

namespace {

const WCHAR* const kVideoModes[] = {
    u"Change desktop resolution", u"Stretch to screen",         u"Aspect corrected stretch",
    u"Center image on screen",    u"Stretch if mode not found", u"Scale if mode not found",
    u"Center if mode not found",
};
const WCHAR* const kScalingMethods[] = {u"Nearest", u"Bilinear", u"Custom shader",
                                        u"Shader (primary only)"};
const WCHAR* const kTextureFilters[] = {
    u"Application default",
    u"Nearest",
    u"Bilinear",
    u"Nearest, nearest mipmap",
    u"Nearest, linear mipmap",
    u"Bilinear, nearest mipmap",
    u"Bilinear, linear mipmap",
};
const WCHAR* const kAspectRatios[] = {u"Stretch to display", u"Expand viewable area",
                                      u"Crop to display"};

// The plans the probed boxes were filled from.
ListPlan g_anisotropyPlan;
ListPlan g_antialiasingPlan;

template <size_t N>
void FillBox(HWND dialog, int box, const WCHAR* const (&entries)[N], DWORD position)
{
    for (const WCHAR* entry : entries)
        SendDlgItemMessageW(dialog, box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendDlgItemMessageW(dialog, box, CB_SETCURSEL, position, 0);
}

void SetCheck(HWND dialog, int check, bool ticked)
{
    SendDlgItemMessageW(dialog, check, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetIcons(HWND dialog)
{
    HICON large = LoadIconW(g_instance, MAKEINTRESOURCEW(kLargeIconResource));
    SetClassLongW(dialog, GCL_HICON, static_cast<LONG>(reinterpret_cast<LONG_PTR>(large)));
    HICON small = LoadIconW(g_instance, MAKEINTRESOURCEW(kSmallIconResource));
    SetClassLongW(dialog, GCL_HICONSM, static_cast<LONG>(reinterpret_cast<LONG_PTR>(small)));
}

void InitConfigDialog(HWND dialog)
{
    SetIcons(dialog);
    GLCapabilities caps = ProbeGLCapabilities(dialog);
    FillBox(dialog, kVideoModeBox, kVideoModes, g_settings.ScalingMode);
    SetCheck(dialog, kChangeColorDepthCheck, g_settings.ChangeColorDepth);
    FillBox(dialog, kScalingMethodBox, kScalingMethods, g_settings.ScalingFilter);
    SetCheck(dialog, kAdjustPrimaryResolutionCheck, g_settings.AdjustPrimaryResolution != 0);
    FillBox(dialog, kTextureFilterBox, kTextureFilters, g_settings.TextureFilter);
    g_anisotropyPlan = FillAnisotropyList(dialog, caps);
    g_antialiasingPlan = FillAntialiasingList(dialog, caps);
    FillBox(dialog, kAspectRatioBox, kAspectRatios, g_settings.AdjustAspectRatio);
}

// Only the probed boxes can be left without a choice, as their plans say.
DWORD ChosenFromBox(HWND dialog, int box, DWORD stored, bool offered = true)
{
    LRESULT selection = SendDlgItemMessageW(dialog, box, CB_GETCURSEL, 0, 0);
    return ChosenPosition(stored, offered, selection == CB_ERR ? -1 : selection);
}

bool IsTicked(HWND dialog, int check)
{
    return SendDlgItemMessageW(dialog, check, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// OK and Apply keep what the user chose; the "Scaling shader" box is never
// filled, so ShaderFile stays as loaded.
void TakeUserChoices(HWND dialog)
{
    ConfigSettings& s = g_settings;
    s.ScalingMode = ChosenFromBox(dialog, kVideoModeBox, s.ScalingMode);
    s.ChangeColorDepth = IsTicked(dialog, kChangeColorDepthCheck);
    s.ScalingFilter = ChosenFromBox(dialog, kScalingMethodBox, s.ScalingFilter);
    s.AdjustPrimaryResolution = ChosenAdjustPrimaryResolution(
        s.AdjustPrimaryResolution, IsTicked(dialog, kAdjustPrimaryResolutionCheck));
    s.TextureFilter = ChosenFromBox(dialog, kTextureFilterBox, s.TextureFilter);
    s.AnisotropicFiltering =
        ChosenFromBox(dialog, kAnisotropyBox, s.AnisotropicFiltering, g_anisotropyPlan.enabled);
    s.Antialiasing =
        ChosenFromBox(dialog, kAntialiasingBox, s.Antialiasing, g_antialiasingPlan.enabled);
    s.AdjustAspectRatio = ChosenFromBox(dialog, kAspectRatioBox, s.AdjustAspectRatio);
}

// A failed save is told, and the dialog stays open with the user's choices
// in the record: closing it as if saved would lose them without a word, and
// a lock held by another program is gone a moment later.
bool Save(HWND dialog)
{
    TakeUserChoices(dialog);
    if (SaveGlobalSettings()) return true;
    ShowSettingsProblem(dialog, SettingsStoreErrorCode() == ERROR_SHARING_VIOLATION
                                    ? u"Another program is saving settings. Your choices are "
                                      u"kept: press OK or Apply again to save them."
                                    : u"Not every setting could be saved.");
    return false;
}

// The whole first parameter is compared: only notification code 0 counts.
INT_PTR RunCommand(HWND dialog, WPARAM command)
{
    switch (command) {
    case IDOK:
        if (Save(dialog)) EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kApplyButton: Save(dialog); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void ShowSettingsProblem(HWND owner, const WCHAR* what)
{
    WCHAR text[1536];
    const WCHAR* parts[] = {what, u"\n\n", SettingsStoreError()};
    DWORD length = 0;
    for (const WCHAR* part : parts)
        for (DWORD i = 0; part[i] != 0 && length + 1 < sizeof text / sizeof text[0]; ++i)
            text[length++] = part[i];
    text[length] = 0;
    MessageBoxW(owner, text, u"ORVA Config settings", MB_OK | MB_ICONERROR);
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: InitConfigDialog(dialog); return TRUE;
    case WM_COMMAND: return RunCommand(dialog, wParam);
    default: return FALSE;
    }
}
