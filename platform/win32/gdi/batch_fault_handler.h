// The SIGSEGV handler that resolves a batch when the program touches its
// closed bits, and passes every other fault to the handler it replaced.
#pragma once

#include <signal.h>

namespace orva::gdi {

// Installs the handler the first time; afterwards true only while it is
// still the installed one (another may have replaced it unseen).
bool fault_handler_in_place();
// Whether the layer's handler is installed now, as far as it knows. Kept
// beside the interposed calls, which may run before a sanitizer's runtime.
bool fault_handler_installed();
void note_fault_handler_installed(bool installed);

// The sigaction the program's calls go on to: the next one after the
// layer's own (a sanitizer's, or the C library's).
int next_sigaction(int signal, const struct sigaction* action, struct sigaction* previous);

}  // namespace orva::gdi
