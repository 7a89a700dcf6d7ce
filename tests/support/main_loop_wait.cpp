#include "main_loop_wait.h"

#include <glib.h>

bool WaitOnMainLoop(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Sleeps only when nothing was waiting, so a busy loop is not slowed.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
}
