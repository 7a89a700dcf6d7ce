// The test window's life: creation, keys, close and tear-down.
#include "flip_test_window.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "native_handle.h"

wxBEGIN_EVENT_TABLE(DDFlipTestWindow, wxFrame)
    EVT_CLOSE(DDFlipTestWindow::OnClose)
    EVT_PAINT(DDFlipTestWindow::OnPaint)
    EVT_KEY_DOWN(DDFlipTestWindow::OnKeyDown)
    EVT_TIMER(ID_FLIP_TIMER, DDFlipTestWindow::OnTimer)
    EVT_QUERY_NEW_PALETTE(DDFlipTestWindow::OnQueryNewPalette)
    EVT_PALETTE_CHANGED(DDFlipTestWindow::OnPaletteChanged)
wxEND_EVENT_TABLE()

void RunFlipTest(int width, int height, int bpp, int refreshRate, int backBufferCount,
                 bool fullscreen, bool resizable, wxWindow* parent)
{
    DDFlipTestWindow* window =
        new DDFlipTestWindow(_("DDraw Flipping test"), wxSize(width, height), bpp, refreshRate,
                             backBufferCount, fullscreen, resizable, parent);
    window->Show(true);
    window->InitDirectDraw();
    // wxGTK keeps a changed resize border to its own flag; the window
    // manager learns it from the native window's style.
    if (!(window->GetWindowStyleFlag() & wxRESIZE_BORDER)) {
        const HWND handle = NativeHandle(window);
        SetWindowLongPtrW(handle, GWL_STYLE, GetWindowLongPtrW(handle, GWL_STYLE) & ~WS_THICKFRAME);
    }
}

// The fields are set before the frame exists, so that nothing the toolkit
// sends while creating it finds a session to draw.
DDFlipTestWindow::DDFlipTestWindow(const wxString& title, const wxSize& size, int bpp,
                                   int refreshRate, int backBufferCount, bool fullscreen,
                                   bool resizable, wxWindow* parent)
    : directDraw(nullptr),
      primary(nullptr),
      drawSurface(nullptr),
      clipper(nullptr),
      parentWindow(parent),
      width(size.GetWidth()),
      height(size.GetHeight()),
      bpp(bpp),
      refreshRate(refreshRate),
      backBufferCount(backBufferCount),
      fullscreen(fullscreen),
      resizable(resizable),
      flipTimer(nullptr),
      ready(false)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, "frame");
    // A frame without children takes no keyboard focus of its own in wxGTK,
    // and Escape has to reach OnKeyDown.
    SetCanFocus(true);
    if (parentWindow) parentWindow->Enable(false);
}

void DDFlipTestWindow::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        Close(true);
    else
        event.Skip();
}

// Every close ends the session. Pointers are cleared as they go, so a
// second close, or a paint that arrives after this, finds nothing to use.
void DDFlipTestWindow::OnClose(wxCloseEvent&)
{
    ready = false;
    delete flipTimer;
    flipTimer = nullptr;
    if (drawSurface) drawSurface->Release();
    drawSurface = nullptr;
    if (primary) primary->Release();
    primary = nullptr;
    if (clipper) clipper->Release();
    clipper = nullptr;
    if (directDraw) directDraw->Release();
    directDraw = nullptr;
    if (parentWindow) parentWindow->Enable(true);
    Destroy();
    wxWakeUpIdle();
}

// Palettes are DirectDraw's business; the window claims both notices.
void DDFlipTestWindow::OnQueryNewPalette(wxQueryNewPaletteEvent&) {}

void DDFlipTestWindow::OnPaletteChanged(wxPaletteChangedEvent&) {}
