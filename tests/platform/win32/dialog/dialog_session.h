// Runs a dialog in this process with a dialog procedure that records every
// message, while a driver thread acts on it as a user would: real key
// presses and clicks from xdotool, a close request from the X server.
#pragma once

#include <windows.h>

#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class DialogSession {
public:
    // Called on the dialog's thread inside WM_INITDIALOG; may end the dialog.
    std::function<void(HWND dialog)> onInit;
    // Runs on the driver thread once the dialog is on screen and focused.
    std::function<void(DialogSession&)> script;
    // WM_COMMAND ids that end the dialog (with the id as result), code 0.
    std::vector<int> endingCommands = {IDOK, IDCANCEL};

    INT_PTR Run(HINSTANCE instance, int dialogId, LPARAM initParam = 0);

    std::vector<Message> Messages() const;
    std::vector<Message> Commands() const;  // WM_COMMAND only
    // Waits (with a deadline) until a WM_COMMAND with this wParam arrives.
    bool WaitForCommand(int id, int code);
    bool WaitFor(const std::function<bool(const std::vector<Message>&)>& condition);

    // Runs fn on the dialog's thread and waits for it.
    void OnGui(const std::function<void()>& fn);
    HWND dialog() const { return dialog_; }
    HWND Item(int id);
    unsigned long XWindow();
    // The centre of a control on the screen.
    std::pair<int, int> CentreOf(int id);

    void Keys(const std::string& keys);  // xdotool key names, e.g. "Tab" or "alt+a"
    void Click(int id);
    void CloseBox();  // WM_DELETE_WINDOW as a window manager sends it
    void End(INT_PTR result);

private:
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    void Record(UINT, WPARAM, LPARAM);

    HWND dialog_ = nullptr;
    bool closed_ = false;  // after WM_DESTROY; read and written on the dialog's thread only
    std::atomic<bool> driverDone_{false};
    std::thread driver_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> messages_;
};

// Small helpers for reading the dialog's X window.
std::vector<long> WindowProperty(unsigned long window, const char* name);
int Shell(const std::string& command);
