#include "batch_fault_handler.h"

#include <mutex>

#include "pending_dibs.h"

namespace orva::gdi {

namespace {

struct sigaction previousAction;
std::mutex installMutex;

// A fault outside every pending DIB goes where it would have gone without
// the layer. A default or ignored action is put back, and the access,
// repeated, ends the process as it would have.
void pass_on(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = previousAction;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    next_sigaction(SIGSEGV, &fallback, nullptr);
    note_fault_handler_installed(false);
}

void on_fault(int signal, siginfo_t* info, void* context)
{
    if (info != nullptr && info->si_code > 0 && resolve_batch_at(info->si_addr)) return;
    pass_on(signal, info, context);
}

bool is_ours(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == on_fault;
}

}  // namespace

bool fault_handler_in_place()
{
    std::lock_guard lock(installMutex);
    struct sigaction current {};
    if (fault_handler_installed())
        return next_sigaction(SIGSEGV, nullptr, &current) == 0 && is_ours(current);
    struct sigaction ours {};
    ours.sa_sigaction = on_fault;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    if (next_sigaction(SIGSEGV, &ours, &previousAction) != 0) return false;
    note_fault_handler_installed(true);
    return true;
}

}  // namespace orva::gdi
