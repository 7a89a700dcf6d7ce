// For tests: runs at each step of replacing the hive file, so a test can end
// the process there as a crash would.
#pragma once

namespace orva::reg {

enum class ReplaceStep {
    TemporaryCreated,
    TemporaryWritten,
    TemporaryFlushed,
    BeforeRename,
    AfterRename,
};

using ReplaceStepHook = void (*)(ReplaceStep step);
void set_replace_step_hook(ReplaceStepHook hook);  // nullptr removes it

}  // namespace orva::reg
