// Starting GTK on its X11 backend, once per process.
#pragma once

namespace orva::dialog {

// Selects the X11 backend (before GTK starts) and starts GTK unless it
// already runs. False when no display can be opened.
bool ensure_gtk_started(int* argc = nullptr, char*** argv = nullptr);

}  // namespace orva::dialog
