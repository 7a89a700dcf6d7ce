// How many LoadLibraryW references are held and not yet dropped. The leak
// checker cannot see library handles, so tests read this count instead.
#pragma once

namespace orva::win32 {

// References taken by LoadLibraryW that FreeLibrary has not dropped, over
// every library of the process.
unsigned long library_references_held();

}  // namespace orva::win32
