// Watches an X server from outside the programs measured:
//   frame_watch damage SECONDS
//       prints how many times the screen's contents changed (XDamage
//       notifications on the root window, taken one at a time) in SECONDS;
//   frame_watch map TITLE COMMAND...
//       starts COMMAND, prints the milliseconds until a top-level window
//       named TITLE is mapped, then ends the command.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the next event until the deadline; false when it passed.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    // The deadline is looked at only when the queue is empty, so an event that has already arrived
    // is returned even after it. However select ends, the loop asks the queue again, because
    // readable data need not make a whole event.
    while (!XPending(display)) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return false;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        // 1.25 seconds left are 1,250,000 microseconds, split into 1 second and 250,000
        // microseconds.
        timeval timeout{long(micros / 1000000), long(micros % 1000000)};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &timeout);
    }
    XNextEvent(display, &event);
    return true;
}

int CountDamage(Display* display, double seconds)
{
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "no DAMAGE extension\n");
        return 1;
    }
    // At this report level the server notifies only when the damage region goes from empty to
    // non-empty, so the region must be emptied after each notification or no more would come.
    const Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
    XDamageSubtract(display, damage, None, None);
    // Makes the server handle the requests above before the measured time begins.
    XSync(display, False);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    long changes = 0;
    XEvent event;
    while (NextEvent(display, event, end)) {
        // Extension events are numbered from a base the server assigns at run time.
        if (event.type != eventBase + XDamageNotify) continue;
        ++changes;
        // Changes made between the notification and this request fall into the same region and
        // count as one.
        XDamageSubtract(display, damage, None, None);
        XFlush(display);
    }
    std::printf("%ld\n", changes);
    return 0;
}

// An exact comparison with the window's name as it stands at the call; a window without a name
// never matches.
bool Named(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name) XFree(name);
    return same;
}

int TimeToMap(Display* display, const char* title, char** command)
{
    // On the root window this mask reports the mapping of its direct children. It is selected and
    // synchronized before the fork, so that a fast program cannot map its window unnoticed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    // Taken before the fork, so the result includes starting the process and loading the program.
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        // Reached only when the command could not be run; _exit leaves the parent's copied stdio
        // buffers and exit handlers alone.
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(30);
    XEvent event;
    int status = 1;
    while (NextEvent(display, event, deadline)) {
        if (event.type != MapNotify || !Named(display, event.xmap.window, title)) continue;
        std::printf("%.1f\n",
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        status = 0;
        break;
    }
    if (status != 0) std::fprintf(stderr, "no window \"%s\" was mapped\n", title);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    if (argc == 3 && std::string(argv[1]) == "damage")
        return CountDamage(display, std::atof(argv[2]));
    // The argument array ends in a null pointer, so its tail can go to execvp as it is.
    if (argc >= 4 && std::string(argv[1]) == "map") return TimeToMap(display, argv[2], argv + 3);
    std::fprintf(stderr, "usage: frame_watch damage SECONDS | map TITLE COMMAND...\n");
    return 2;
}
