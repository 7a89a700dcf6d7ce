// Which ddraw.dll the process runs against, and that file's version.
#pragma once

#include <wx/string.h>

// The result of the library's IsORVADDraw export, or 0 when it has none;
// non-zero means the ORVA library.
int IdentifyDDraw();

// Replaces text with the library file's version, "major.minor.build.revision",
// or with a plain word when the file carries no readable version.
void GetDDrawVersion(wxString& text);
