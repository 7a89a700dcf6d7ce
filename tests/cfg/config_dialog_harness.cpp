/*
 * Runs the real configuration dialog modally on the calling thread while a second thread finds its
 * window with xdotool and plays keys, close requests and waits into it. The two threads share an
 * atomic flag that says the dialog has ended, and a locked list of message box texts. Settings
 * come from a registry hive in a temporary folder, which has to be in place before a run loads
 * them. The remaining helpers read control states and stored values back for the tests to compare.
 */
#include "config_dialog_harness.h"

#include "config_dialog.h"
#include "config_settings.h"

#include "focus_command.h"
#include "x11_close_request.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char16_t kSettingsKey[] = u"Software\\ORVA\\Global";

// Returns what the command printed, without trailing newlines and blanks. A pipe that cannot be
// opened gives an empty string, which callers treat like a search that found nothing.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Windows of earlier runs may still be mapped while the window manager
// takes them down: each run plays its input into a window of its own.
std::set<std::string> g_usedWindows;
// Cleared before the player thread starts and set once DialogBoxParamW has returned; the player
// polls it from its own thread.
std::atomic<bool> g_dialogEnded{false};

// Polls for up to 60 seconds and returns the first window id not seen in an earlier run, or an
// empty string. The returned id is recorded at once, so a later run skips it even while it is
// still mapped.
std::string NewDialogWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream found(
            Output("timeout 10 xdotool search --onlyvisible --name '^ORVA Config$'"));
        for (std::string id; found >> id;)
            if (g_usedWindows.insert(id).second) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// Body of the player thread. In each step a close request takes precedence over a wait, and a wait
// over keys.
void PlayInput(const std::vector<InputStep>& input)
{
    const std::string window = NewDialogWindow();
    if (window.empty()) {
        // The dialog is modal and the main thread joins this one only after it ends, so the close
        // requests are repeated until the flag is set.
        ADD_FAILURE() << "the dialog never appeared";
        // Whatever did appear is closed, so the run goes on.
        while (!g_dialogEnded) {
            std::istringstream found(
                Output("timeout 10 xdotool search --onlyvisible --name '^ORVA Config$'"));
            for (std::string id; found >> id;) SendCloseRequest(std::stoul(id));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return;
    }
    EXPECT_EQ(std::system(FocusCommand(window).c_str()), 0) << "the dialog never took the focus";
    for (const InputStep& step : input) {
        if (step.close) {
            EXPECT_TRUE(SendCloseRequest(std::stoul(window)));
        } else if (step.until) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!step.until()) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "the awaited condition never held";
                    // Leaves only the wait; the steps after it are still played, so the dialog can
                    // still reach its end.
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else {
            EXPECT_EQ(std::system(("xdotool key --clearmodifiers " + step.keys).c_str()), 0)
                << "xdotool could not send " << step.keys;
        }
    }
    // Input that went astray must fail the case, not hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!g_dialogEnded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!g_dialogEnded) {
        ADD_FAILURE() << "the dialog did not end after its input";
        // Asks the dialog to close so that DialogBoxParamW can return and the main thread can go
        // on to join.
        SendCloseRequest(std::stoul(window));
    }
}

std::function<void(HWND)> g_afterInit;

// Passes each message to the real procedure first, so the hook sees the controls after
// WM_INITDIALOG has been handled. The hook runs on the dialog's thread, and the result is handed
// back unchanged.
INT_PTR CALLBACK ObservedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = ConfigDialogProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG && g_afterInit) g_afterInit(dialog);
    return result;
}

}  // namespace

namespace {

// Guards the texts: message boxes are raised on the dialog's side, while a wait condition may read
// the list from the player thread.
std::mutex g_messageBoxMutex;
std::vector<std::u16string> g_messageBoxTexts;

// The name is placed in a quoted shell pattern, so regular expression characters in it keep their
// special meaning and a single quote would end the quoting.
std::string FirstWindowNamed(const std::string& name)
{
    std::istringstream found(
        Output("timeout 10 xdotool search --onlyvisible --name '^" + name + "$'"));
    std::string id;
    found >> id;
    return id;
}

}  // namespace

// The mangled name of MessageBoxW(HWND, LPCWSTR, LPCWSTR, UINT).
extern "C" int __real__Z11MessageBoxWP6HWND__PKDsS2_j(HWND owner, LPCWSTR text, LPCWSTR caption,
                                                      UINT type);
// With the linker's --wrap option, calls to MessageBoxW arrive here and the __real_ name reaches
// the actual function. The text is recorded before that call, because the box blocks until it is
// dismissed. The lock is released first as well, or a reader would be stuck for as long as the box
// is open.
extern "C" int __wrap__Z11MessageBoxWP6HWND__PKDsS2_j(HWND owner, LPCWSTR text, LPCWSTR caption,
                                                      UINT type)
{
    {
        std::lock_guard<std::mutex> guard(g_messageBoxMutex);
        g_messageBoxTexts.emplace_back(text ? text : u"");
    }
    return __real__Z11MessageBoxWP6HWND__PKDsS2_j(owner, text, caption, type);
}

void ClearMessageBoxTexts()
{
    std::lock_guard<std::mutex> guard(g_messageBoxMutex);
    g_messageBoxTexts.clear();
}

std::vector<std::u16string> MessageBoxTexts()
{
    std::lock_guard<std::mutex> guard(g_messageBoxMutex);
    return g_messageBoxTexts;
}

bool WindowNamedIsShown(const std::string& name) { return !FirstWindowNamed(name).empty(); }

bool FocusWindowNamed(const std::string& name)
{
    const std::string id = FirstWindowNamed(name);
    return !id.empty() && std::system(FocusCommand(id).c_str()) == 0;
}

InputStep Keys(std::string keys)
{
    InputStep step;
    step.keys = std::move(keys);
    return step;
}

InputStep CloseBox()
{
    InputStep step;
    step.close = true;
    return step;
}

InputStep WaitUntil(std::function<bool()> condition)
{
    InputStep step;
    step.until = std::move(condition);
    return step;
}

// Each value is a raw line of .reg text placed under the settings key. The hive is seeded as plain
// bytes without a byte order mark.
TemporaryConfigHome::TemporaryConfigHome(const std::vector<std::string>& values)
{
    char pattern[] = "/tmp/orvacfg-test-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::create_directories(folder_ + "/winreg");
    std::ofstream hive(folder_ + "/winreg/HKEY_CURRENT_USER.reg", std::ios::binary);
    hive << "Windows Registry Editor Version "
            "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n";
    for (const std::string& line : values) hive << line << "\r\n";
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
}

TemporaryConfigHome::~TemporaryConfigHome()
{
    unsetenv("XDG_CONFIG_HOME");
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string TemporaryConfigHome::HivePath() const
{
    return folder_ + "/winreg/HKEY_CURRENT_USER.reg";
}

std::string TemporaryConfigHome::HiveText() const
{
    std::ifstream hive(HivePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << hive.rdbuf();
    const std::string file = bytes.str();
    // Without the UTF-16LE mark the file is still in its seeded form and is returned as it is.
    if (file.size() < 2 || file.compare(0, 2, "\xFF\xFE") != 0) return file;
    // The store writes UTF-16LE; ASCII is all the tests look for.
    std::string text;
    // Starts after the two-byte mark and takes the low byte of each unit: 41 00 becomes A, and a
    // unit with a nonzero high byte becomes a question mark.
    for (std::size_t i = 2; i + 1 < file.size(); i += 2)
        text.push_back(file[i + 1] == 0 ? file[i] : '?');
    return text;
}

// Gives nothing unless the value exists as a four-byte REG_DWORD. Opening goes through
// RegCreateKeyExW, so a key that is absent is created by the read.
std::optional<DWORD> TemporaryConfigHome::Number(const char16_t* name) const
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG status =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != 4) return std::nullopt;
    return value;
}

std::optional<std::u16string> TemporaryConfigHome::Text(const char16_t* name) const
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    char16_t text[300] = {};
    // Holds back one unit, 598 of 600 bytes, so the zeroed buffer stays terminated even if the
    // stored string has no terminator. A longer text fails the query and gives nothing.
    DWORD type = 0, size = sizeof(text) - sizeof(char16_t);
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::u16string(text);
}

// Reads the entries through combo box messages. An empty selection shows up as CB_ERR, which is
// -1.
BoxState ReadBox(HWND dialog, int id)
{
    BoxState box;
    LRESULT count = SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t text[256] = {};
        SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        box.entries.emplace_back(text);
    }
    box.selection = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    box.enabled = IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
    return box;
}

// GoogleTest finds this overload by argument type and uses it in failure messages. Entries are
// narrowed unit by unit, so only ASCII text reads correctly.
void PrintTo(const BoxState& box, std::ostream* out)
{
    *out << "{";
    for (const std::u16string& entry : box.entries)
        *out << '"' << std::string(entry.begin(), entry.end()) << "\" ";
    *out << "selection " << box.selection << (box.enabled ? ", enabled}" : ", disabled}");
}

void PrintTo(const CheckState& check, std::ostream* out)
{
    *out << (check.ticked ? "{ticked" : "{cleared")
         << (check.enabled ? ", enabled}" : ", disabled}");
}

CheckState ReadCheck(HWND dialog, int id)
{
    return {SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED,
            IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE};
}

// Blocks until the dialog has ended and the player has finished. The hook and the flag are
// globals, so runs must not overlap.
DialogRun RunConfigDialog(const std::function<void(HWND)>& afterInit,
                          const std::vector<InputStep>& input)
{
    if (!g_instance) g_instance = orva_register_resource_table(&ProgramResources);
    LoadGlobalSettings();
    g_afterInit = afterInit;
    // Has to be reset before the thread starts, or the player would take the previous run's end
    // for this one's.
    g_dialogEnded = false;
    std::thread player(PlayInput, input);
    DialogRun run;
    run.result = DialogBoxParamW(g_instance, MAKEINTRESOURCEW(103), nullptr, ObservedDialogProc, 0);
    g_dialogEnded = true;
    // Joining before the hook is cleared and the function returns keeps late input and failures
    // within this run.
    player.join();
    g_afterInit = nullptr;
    return run;
}
