// sigaction and signal as the program sees them: a SIGSEGV handler of the
// program's own replacing the layer's first has every pending batch
// resolved, and batching stops, so that handler sees only its own faults
// and the bits are whole. The calls then go on to the next definition in
// the lookup order: a sanitizer's interceptor, or the C library.
//
// In a shared library a sanitizer's runtime reaches these as the "real"
// calls while it starts, before it can run instrumented code: this file is
// built without sanitizers and calls into the rest of the layer only once
// the layer's handler is installed.
#include <dlfcn.h>
#include <signal.h>

#include <atomic>

#include "batch_fault_handler.h"
#include "pending_dibs.h"

extern "C" int __sigaction(int, const struct sigaction*, struct sigaction*);

namespace {

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);
using SignalFunction = sighandler_t (*)(int, sighandler_t);

template <typename Function>
Function next_definition(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

SigactionFunction sigaction_after_ours()
{
    static std::atomic<SigactionFunction> next{nullptr};
    SigactionFunction found = next.load(std::memory_order_acquire);
    if (found == nullptr) {
        found = next_definition<SigactionFunction>("sigaction");
        if (found == nullptr) found = &__sigaction;
        next.store(found, std::memory_order_release);
    }
    return found;
}

std::atomic<bool> layerHandlerInstalled{false};

void before_program_handler(int signal, bool changes)
{
    if (signal == SIGSEGV && changes && layerHandlerInstalled.load(std::memory_order_acquire))
        orva::gdi::stop_batching();
}

}  // namespace

namespace orva::gdi {

bool fault_handler_installed() { return layerHandlerInstalled.load(std::memory_order_acquire); }

void note_fault_handler_installed(bool installed)
{
    layerHandlerInstalled.store(installed, std::memory_order_release);
}

int next_sigaction(int signal, const struct sigaction* action, struct sigaction* previous)
{
    return sigaction_after_ours()(signal, action, previous);
}

}  // namespace orva::gdi

// Exported, so that the program's own calls, from any binary of the
// process, come here first.
extern "C" __attribute__((visibility("default"))) int sigaction(int signal,
                                                                const struct sigaction* action,
                                                                struct sigaction* previous)
{
    before_program_handler(signal, action != nullptr);
    return sigaction_after_ours()(signal, action, previous);
}

extern "C" __attribute__((visibility("default"))) sighandler_t signal(int signal,
                                                                      sighandler_t handler)
{
    static std::atomic<SignalFunction> next{nullptr};
    SignalFunction found = next.load(std::memory_order_acquire);
    if (found == nullptr) {
        found = next_definition<SignalFunction>("signal");
        next.store(found, std::memory_order_release);
    }
    before_program_handler(signal, true);
    return found != nullptr ? found(signal, handler) : SIG_ERR;
}
