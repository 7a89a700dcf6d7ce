// For tests: runs between flushing the temporary file and renaming it over
// the hive, so a test can end the process there as a crash would.
#pragma once

namespace orva::reg {

using BeforeRenameHook = void (*)();
void set_before_rename_hook(BeforeRenameHook hook);  // nullptr removes it

}  // namespace orva::reg
