/*
 * Runs a modal dialog on the calling thread while a second thread plays a test script against it
 * with real X input. The dialog procedure logs messages under a mutex and starts the script thread
 * on WM_INITDIALOG; the script can wait on that log and send keys and clicks through xdotool.
 * Widget access from the script goes through OnGui, which carries it to the dialog's thread and
 * skips it once the dialog is destroyed. The procedure finds its session through one global
 * pointer, so sessions must run one after another.
 */
#include "dialog_session.h"

#include "focus_command.h"
#include "main_loop_wait.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdlib>
#include <future>

namespace {

constexpr auto kDeadline = std::chrono::seconds(20);
// Thread-local so that OnGui can tell the dialog's thread from the script's, where this stays
// null.
thread_local DialogSession* running = nullptr;
DialogSession* current = nullptr;

}  // namespace

int Shell(const std::string& command) { return std::system(("timeout 30 " + command).c_str()); }

INT_PTR DialogSession::Run(HINSTANCE instance, int dialogId, LPARAM initParam)
{
    current = this;
    running = this;
    INT_PTR result =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(dialogId), nullptr, Proc, initParam);
    // The driver may still be waiting for a call on this thread.
    WaitOnMainLoop([&] { return !driver_.joinable() || driverDone_; }, std::chrono::minutes(5));
    // Joining without the wait above could deadlock: the script may be blocked in OnGui until this
    // thread's main loop runs its call.
    if (driver_.joinable()) driver_.join();
    current = nullptr;
    return result;
}

INT_PTR CALLBACK DialogSession::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogSession& session = *current;
    session.Record(message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: session.closed_ = true; return FALSE;
    case WM_INITDIALOG:
        session.dialog_ = dialog;
        if (session.onInit) session.onInit(dialog);
        if (session.script) {
            // The thread starts after dialog_ is set and onInit has returned, so the script can
            // rely on both.
            session.driver_ = std::thread([&session] {
                // The window must be on screen and have the keyboard focus
                // before any input is sent.
                bool shown = session.WaitFor([&](const std::vector<Message>&) {
                    bool viewable = false;
                    session.OnGui([&] {
                        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(session.dialog_));
                        viewable = window != nullptr && gdk_window_is_viewable(window);
                    });
                    return viewable;
                });
                if (shown) {
                    Shell(FocusCommand(std::to_string(session.XWindow())));
                    session.script(session);
                }
                // If the dialog has already been destroyed this does nothing, because OnGui skips
                // the call.
                session.End(-2);  // ends a dialog the script left open
                session.driverDone_ = true;
            });
        }
        return TRUE;
    case WM_COMMAND:
        // A listed command ends the dialog only with notification code 0, and its id becomes the
        // result of Run.
        for (int id : session.endingCommands)
            if (wParam == MAKEWPARAM(id, 0)) {
                EndDialog(dialog, id);
                return TRUE;
            }
        return FALSE;
    default: return FALSE;
    }
}

void DialogSession::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard lock(mutex_);
    messages_.push_back({message, wParam, lParam});
    changed_.notify_all();
}

std::vector<Message> DialogSession::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<Message> DialogSession::Commands() const
{
    std::vector<Message> commands;
    for (const Message& m : Messages())
        if (m.message == WM_COMMAND) commands.push_back(m);
    return commands;
}

bool DialogSession::WaitFor(const std::function<bool(const std::vector<Message>&)>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        // The condition gets a copy of the log and runs without the mutex, so it may call OnGui;
        // holding the lock here could block the dialog's thread in Record. The timed wait below
        // also lets it recheck state that logs no message, such as visibility.
        if (condition(Messages())) return true;
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(50));
    }
    return condition(Messages());
}

// The log is searched from its start, so a matching command that arrived before this call also
// counts.
bool DialogSession::WaitForCommand(int id, int code)
{
    return WaitFor([&](const std::vector<Message>& messages) {
        for (const Message& m : messages)
            if (m.message == WM_COMMAND && m.wParam == MAKEWPARAM(id, code)) return true;
        return false;
    });
}

void DialogSession::OnGui(const std::function<void()>& fn)
{
    if (running == this) {
        if (!closed_) fn();
        return;
    }
    // Lives on the caller's stack and is passed by address, which works because the caller blocks
    // on the future below.
    struct Call {
        DialogSession* session;
        const std::function<void()>* fn;
        std::promise<void> done;
    } call{this, &fn, {}};
    std::future<void> done = call.done.get_future();
    g_main_context_invoke(
        nullptr,
        [](gpointer data) -> gboolean {
            auto* c = static_cast<Call*>(data);
            // Tested on the dialog's thread, so the dialog cannot be destroyed between test and
            // call. The promise is set even when the call is skipped, or the caller would wait for
            // ever.
            if (!c->session->closed_) (*c->fn)();
            c->done.set_value();
            return G_SOURCE_REMOVE;
        },
        &call);
    done.wait();
}

HWND DialogSession::Item(int id)
{
    HWND item = nullptr;
    OnGui([&] { item = GetDlgItem(dialog_, id); });
    return item;
}

unsigned long DialogSession::XWindow()
{
    unsigned long xid = 0;
    OnGui([&] { xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(dialog_))); });
    return xid;
}

// Maps the middle of the control into the top-level window and adds that window's screen origin: a
// 75 x 23 control at (100, 50) in a window at (300, 200) gives (437, 261). Once the dialog is
// destroyed the result is (0, 0).
std::pair<int, int> DialogSession::CentreOf(int id)
{
    int x = 0, y = 0;
    OnGui([&] {
        GtkWidget* control = GTK_WIDGET(GetDlgItem(dialog_, id));
        GtkWidget* top = GTK_WIDGET(dialog_);
        GtkAllocation area;
        gtk_widget_get_allocation(control, &area);
        int inTop = 0, inTopY = 0;
        gtk_widget_translate_coordinates(control, top, area.width / 2, area.height / 2, &inTop,
                                         &inTopY);
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
        x = originX + inTop;
        y = originY + inTopY;
    });
    return {x, y};
}

void DialogSession::Keys(const std::string& keys) { Shell("xdotool key --clearmodifiers " + keys); }

void DialogSession::Click(int id)
{
    auto [x, y] = CentreOf(id);
    Shell("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// Asks the window to close as a window manager would, over an X connection of its own. Closing
// that connection also flushes the queued event.
void DialogSession::CloseBox()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindow();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

void DialogSession::End(INT_PTR result)
{
    OnGui([&] { EndDialog(dialog_, result); });
}

std::vector<long> WindowProperty(unsigned long window, const char* name)
{
    std::vector<long> values;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        for (unsigned long i = 0; i < count; ++i) {
            // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux, so
            // stepping through them as 32-bit integers would misread the list.
            if (format == 32)
                values.push_back(reinterpret_cast<long*>(data)[i]);
            else if (format == 16)
                values.push_back(reinterpret_cast<short*>(data)[i]);
            else
                values.push_back(data[i]);
        }
        XFree(data);
    }
    XCloseDisplay(display);
    return values;
}
