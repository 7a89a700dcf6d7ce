// Dialog 103, "ORVA Config": 36 controls in template order (the tab order).
#include "config_resources.h"

#include "config_resource_ids.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// Combo boxes are tab stops: without one no keyboard user could change a
// setting.
constexpr DWORD kComboBox = kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;

const DialogItemTemplate kItems[] = {
    {u"OK", IDOK, WC_BUTTONW, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 247, 217, 50, 14, 0},
    {u"Cancel", IDCANCEL, WC_BUTTONW, kPushButton, 299, 217, 50, 14, 0},
    {nullptr, IDC_STATIC, WC_STATICW, kChild | SS_SUNKEN | WS_GROUP, 4, 214, 397, 1, 0},
    {u"&Apply", kApplyButton, WC_BUTTONW, kPushButton, 351, 217, 50, 14, 0},
    {nullptr, kApplicationsList, WC_LISTBOXW,
     kChild | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
         WS_BORDER | WS_TABSTOP,
     4, 14, 181, 182, 0},
    {u"Applications", IDC_STATIC, WC_STATICW, kLabel, 4, 4, 39, 8, 0},
    {u"A&dd...", kAddButton, WC_BUTTONW, kPushButton, 4, 198, 50, 14, 0},
    {u"&Remove", kRemoveButton, WC_BUTTONW, kPushButton, 59, 198, 50, 14, 0},
    {u"&Install/Uninstall...", kInstallButton, WC_BUTTONW, kPushButton, 114, 198, 71, 14, 0},
    {u"Graphics", IDC_STATIC, WC_BUTTONW, kGroupBox, 190, 4, 211, 153, 0},
    {u"Video mode", IDC_STATIC, WC_STATICW, kLabel, 195, 14, 38, 8, 0},
    {nullptr, kVideoModeBox, WC_COMBOBOXW, kComboBox, 195, 24, 102, 30, 0},
    {u"Change color depth", kChangeColorDepthCheck, WC_BUTTONW, kCheckBox, 299, 14, 79, 10, 0},
    {u"Scaling method", IDC_STATIC, WC_STATICW, kLabel, 195, 39, 49, 8, 0},
    {nullptr, kScalingMethodBox, WC_COMBOBOXW, kComboBox, 195, 49, 102, 30, 0},
    {u"Vertical sync", IDC_STATIC, WC_STATICW, kLabel, 299, 39, 41, 8, 0},
    {nullptr, kVerticalSyncBox, WC_COMBOBOXW, kComboBox, 299, 49, 100, 30, 0},
    {u"Scaling shader", IDC_STATIC, WC_STATICW, kLabel, 195, 64, 47, 8, 0},
    {nullptr, kShaderEdit, WC_EDITW, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 195, 74, 183,
     14, 0},
    {u"...", kShaderBrowseButton, WC_BUTTONW, kPushButton, 379, 74, 20, 14, 0},
    {u"Texture filter", IDC_STATIC, WC_STATICW, kLabel, 195, 90, 43, 8, 0},
    {nullptr, kTextureFilterBox, WC_COMBOBOXW, kComboBox, 195, 100, 102, 30, 0},
    {u"Anisotropic filtering", IDC_STATIC, WC_STATICW, kLabel, 299, 90, 62, 8, 0},
    {nullptr, kAnisotropyBox, WC_COMBOBOXW, kComboBox, 299, 100, 100, 30, 0},
    {u"Antialiasing (MSAA)", IDC_STATIC, WC_STATICW, kLabel, 195, 115, 63, 8, 0},
    {nullptr, kAntialiasingBox, WC_COMBOBOXW, kComboBox, 196, 125, 101, 30, 0},
    {u"Aspect ratio", IDC_STATIC, WC_STATICW, kLabel, 300, 115, 40, 8, 0},
    {nullptr, kAspectRatioBox, WC_COMBOBOXW, kComboBox, 299, 125, 100, 14, 0},
    {u"Audio", IDC_STATIC, WC_BUTTONW, kGroupBox, 190, 159, 211, 24, 0},
    {u"Enable 3D audio", k3DAudioCheck, WC_BUTTONW, kCheckBox | WS_DISABLED, 194, 169, 67, 10, 0},
    {u"Force global audio", kGlobalAudioCheck, WC_BUTTONW, kCheckBox | WS_DISABLED, 299, 169, 74,
     10, 0},
    {u"Input", IDC_STATIC, WC_BUTTONW, kGroupBox, 190, 184, 211, 26, 0},
    {u"Force global input", kGlobalInputCheck, WC_BUTTONW, kCheckBox | WS_DISABLED, 194, 195, 73,
     10, 0},
    {u"Configure controllers...", kControllersButton, WC_BUTTONW, kPushButton | WS_DISABLED, 299,
     191, 80, 14, 0},
    {u"Always cache surfaces to system memory", kCacheSurfacesCheck, WC_BUTTONW, kCheckBox, 196,
     143, 149, 10, 0},
    {u"Adjust Primary resolution", kAdjustPrimaryResolutionCheck, WC_BUTTONW, kCheckBox, 299, 28,
     96, 8, 0},
};

}  // namespace

const DialogTemplate kConfigDialogTemplate = {
    0,
    0,
    405,
    235,
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_3DLOOK,
    0,
    u"ORVA Config",
    8,
    u"Ms Shell Dlg 2",
    kItems,
    sizeof(kItems) / sizeof(kItems[0]),
};
