// Runs the real "ORVA Config" dialog in this process on a prepared settings
// file, records what it shows after initialisation, and drives it with real
// input from the X server.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A temporary XDG_CONFIG_HOME holding HKEY_CURRENT_USER.reg with `values`
// (lines such as "\"ScalingMode\"=dword:00000003") under the settings key.
class TemporaryConfigHome {
public:
    explicit TemporaryConfigHome(const std::vector<std::string>& values);
    ~TemporaryConfigHome();
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    std::string HiveText() const;
    std::string HivePath() const;
    // A stored value of the settings key, read through the registry API.
    std::optional<DWORD> Number(const char16_t* name) const;
    std::optional<std::u16string> Text(const char16_t* name) const;

private:
    std::string folder_;
};

// The texts of the message boxes shown since the last clear; the test
// binary links with --wrap=MessageBoxW to see them, and shows each.
void ClearMessageBoxTexts();
std::vector<std::u16string> MessageBoxTexts();

// A visible top-level window of exactly that name, given the focus.
bool FocusWindowNamed(const std::string& name);
bool WindowNamedIsShown(const std::string& name);

struct BoxState {
    std::vector<std::u16string> entries;
    LRESULT selection = CB_ERR;
    bool enabled = false;
    bool operator==(const BoxState&) const = default;
};

struct CheckState {
    bool ticked = false;
    bool enabled = false;
    bool operator==(const CheckState&) const = default;
};

BoxState ReadBox(HWND dialog, int id);
void PrintTo(const BoxState& box, std::ostream* out);
void PrintTo(const CheckState& check, std::ostream* out);
CheckState ReadCheck(HWND dialog, int id);

// One step of real input once the dialog is on screen: keys as xdotool
// types them into the focused dialog, the close box (WM_DELETE_WINDOW as a
// window manager sends it), or a wait until a condition holds.
struct InputStep {
    std::string keys;
    bool close = false;
    std::function<bool()> until;
};
InputStep Keys(std::string keys);
InputStep CloseBox();
// A button's click arrives a moment after its key; wait for its effect.
InputStep WaitUntil(std::function<bool()> condition);

struct DialogRun {
    INT_PTR result = 0;
};

// Loads the settings, runs the dialog and, from another thread, plays
// `input`. `afterInit` runs inside WM_INITDIALOG, right after the dialog's
// own initialisation, on the dialog's thread.
DialogRun RunConfigDialog(const std::function<void(HWND)>& afterInit,
                          const std::vector<InputStep>& input);
