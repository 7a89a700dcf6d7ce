// The start-up of the platform layer: everything it sets for the whole
// process, in one place. It runs as liborva-win32.so.1 is loaded (both
// programs and libddraw.so need it, so every process of ours has it once),
// before the program's main; what needs the toolkit waits until GDK has
// opened a display, whoever asked it to (wxWidgets for orvatest, the
// layer's own main for orvacfg).
#include <dlfcn.h>
#include <gtk/gtk.h>

#include "batch_fault_handler.h"
#include "frame_memory.h"
#include "main_window_return.h"
#include "notebook_page_removal.h"
#include "x_display_loss.h"

namespace {

// A process draws frames when it has DirectDraw: orvatest links
// libddraw.so, orvacfg does not.
bool draws_frames() { return dlsym(RTLD_DEFAULT, "DirectDrawCreate") != nullptr; }

void on_display_opened(GdkDisplayManager*, GdkDisplay* display, gpointer)
{
    // Xlib's own end on a lost server says nothing; GDK's only in its
    // debug output. Needs the X display, hence here.
    say_why_when_the_x_display_is_lost(display);
    // wxGTK's notebook pages raise a GTK critical each as the main window
    // closes under a screen reader; the hook must see every notebook.
    keep_removed_pages_from_their_tabs();
    // A main window (WS_EX_APPWINDOW) opens where it was placed, whatever
    // the window manager did while it worked out the frame.
    move_main_windows_back_as_shown();
    // The DIB batching resolves a batch when the program touches closed
    // bits, in a SIGSEGV handler. Installed now, after any sanitizer's
    // runtime and before the first frame; arming a batch checks again that
    // it is still in place, and installs it in a process without a display.
    if (draws_frames()) orva::gdi::fault_handler_in_place();
}

__attribute__((constructor)) void start_layer()
{
    // Frames allocate and free whole pictures each redraw; the allocator
    // keeps them in the heap. Process-wide, so only where frames are drawn.
    if (draws_frames()) orva::gdi::keep_frame_blocks_in_the_heap();
    g_signal_connect(gdk_display_manager_get(), "display-opened", G_CALLBACK(on_display_opened),
                     nullptr);
}

}  // namespace
