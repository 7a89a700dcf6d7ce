// The configuration tool's dialog as a test fixture: the largest template
// the layer has to lay out, with the longest control texts.
#pragma once

#include <windows.h>

#include <iterator>

namespace fixture {

// Describes a dialog of 405 by 235 dialog units as constant data. The style constants are combined
// into the rows of a control array, and the DialogTemplate at the end points to that array and
// carries its length. Under Win32 rules the order of the rows is also the Tab order, and WS_GROUP
// marks where an arrow-key group starts, so moving a row changes keyboard behaviour as well as the
// listing.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCombo = kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
// Every label opens a new group that lasts until the next control with WS_GROUP, so the arrow keys
// stay among the controls that follow one label.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// A group box has no WS_TABSTOP, so Tab passes over the frame.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;

// A row gives text, id, class, style, then x, y, width and height in dialog units. Labels and
// frames share the id -1 and cannot be told apart by it. The height of 30 on most combo boxes
// includes the dropped list.
inline const DialogItemTemplate kConfigItems[] = {
    {u"OK", IDOK, WC_BUTTONW, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 247, 217, 50, 14, 0},
    {u"Cancel", IDCANCEL, WC_BUTTONW, kButton, 299, 217, 50, 14, 0},
    {nullptr, -1, WC_STATICW, kChild | SS_SUNKEN | WS_GROUP, 4, 214, 397, 1, 0},
    {u"&Apply", 1015, WC_BUTTONW, kButton, 351, 217, 50, 14, 0},
    {nullptr, 1037, WC_LISTBOXW,
     kChild | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
         WS_BORDER | WS_TABSTOP,
     4, 14, 181, 182, 0},
    {u"Applications", -1, WC_STATICW, kLabel, 4, 4, 39, 8, 0},
    {u"A&dd...", 1038, WC_BUTTONW, kButton, 4, 198, 50, 14, 0},
    {u"&Remove", 1039, WC_BUTTONW, kButton, 59, 198, 50, 14, 0},
    {u"&Install/Uninstall...", 1040, WC_BUTTONW, kButton, 114, 198, 71, 14, 0},
    {u"Graphics", -1, WC_BUTTONW, kGroup, 190, 4, 211, 153, 0},
    {u"Video mode", -1, WC_STATICW, kLabel, 195, 14, 38, 8, 0},
    {nullptr, 1041, WC_COMBOBOXW, kCombo, 195, 24, 102, 30, 0},
    {u"Change color depth", 1049, WC_BUTTONW, kCheck, 299, 14, 79, 10, 0},
    {u"Scaling method", -1, WC_STATICW, kLabel, 195, 39, 49, 8, 0},
    {nullptr, 1042, WC_COMBOBOXW, kCombo, 195, 49, 102, 30, 0},
    {u"Vertical sync", -1, WC_STATICW, kLabel, 299, 39, 41, 8, 0},
    {nullptr, 1043, WC_COMBOBOXW, kCombo, 299, 49, 100, 30, 0},
    {u"Scaling shader", -1, WC_STATICW, kLabel, 195, 64, 47, 8, 0},
    {nullptr, 1044, WC_EDITW, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 195, 74, 183, 14,
     0},
    {u"...", 1045, WC_BUTTONW, kButton, 379, 74, 20, 14, 0},
    {u"Texture filter", -1, WC_STATICW, kLabel, 195, 90, 43, 8, 0},
    {nullptr, 1046, WC_COMBOBOXW, kCombo, 195, 100, 102, 30, 0},
    {u"Anisotropic filtering", -1, WC_STATICW, kLabel, 299, 90, 62, 8, 0},
    {nullptr, 1047, WC_COMBOBOXW, kCombo, 299, 100, 100, 30, 0},
    {u"Antialiasing (MSAA)", -1, WC_STATICW, kLabel, 195, 115, 63, 8, 0},
    {nullptr, 1048, WC_COMBOBOXW, kCombo, 196, 125, 101, 30, 0},
    {u"Aspect ratio", -1, WC_STATICW, kLabel, 300, 115, 40, 8, 0},
    {nullptr, 1050, WC_COMBOBOXW, kCombo, 299, 125, 100, 14, 0},
    {u"Audio", -1, WC_BUTTONW, kGroup, 190, 159, 211, 24, 0},
    {u"Enable 3D audio", 1051, WC_BUTTONW, kCheck | WS_DISABLED, 194, 169, 67, 10, 0},
    {u"Force global audio", 1052, WC_BUTTONW, kCheck | WS_DISABLED, 299, 169, 74, 10, 0},
    {u"Input", -1, WC_BUTTONW, kGroup, 190, 184, 211, 26, 0},
    {u"Force global input", 1053, WC_BUTTONW, kCheck | WS_DISABLED, 194, 195, 73, 10, 0},
    {u"Configure controllers...", 1054, WC_BUTTONW, kButton | WS_DISABLED, 299, 191, 80, 14, 0},
    {u"Always cache surfaces to system memory", 1001, WC_BUTTONW, kCheck, 196, 143, 149, 10, 0},
    {u"Adjust Primary resolution", 1002, WC_BUTTONW, kCheck, 299, 28, 96, 8, 0},
};

// DS_SETFONT makes the point size and face name below count, and dialog units scale with that
// font. The item count comes from std::size, so a row added above is included without further
// change.
inline const DialogTemplate kConfigDialog{
    0,
    0,
    405,
    235,
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_3DLOOK,
    0,
    u"ORVA Config",
    8,
    u"Ms Shell Dlg 2",
    kConfigItems,
    UINT(std::size(kConfigItems))};

}  // namespace fixture
