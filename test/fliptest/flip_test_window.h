// The window of the "Page Flipping and Direct Access" test.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <ddraw.h>

// Identifier of the timer that flips the chain once a second.
enum { ID_FLIP_TIMER = 5999 };

class DDFlipTestWindow : public wxFrame {
public:
    DDFlipTestWindow(const wxString& title, const wxSize& size, int bpp, int refreshRate,
                     int backBufferCount, bool fullscreen, bool resizable, wxWindow* parent);

    // Builds the DirectDraw session; run once, right after the window is shown.
    void InitDirectDraw();

    void OnClose(wxCloseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnQueryNewPalette(wxQueryNewPaletteEvent& event);
    void OnPaletteChanged(wxPaletteChangedEvent& event);

private:
    IDirectDraw2* directDraw;
    IDirectDrawSurface* primary;
    IDirectDrawSurface* drawSurface;
    IDirectDrawClipper* clipper;
    wxWindow* parentWindow;
    int width;
    int height;
    int bpp;
    int refreshRate;
    int backBufferCount;
    bool fullscreen;
    bool resizable;
    wxTimer* flipTimer;
    bool ready;

    // The tests read the session's fields.
    friend struct FlipTestWindowInspector;

    wxDECLARE_EVENT_TABLE();
};

// Opens a test window with the chosen mode and options and starts its session.
void RunFlipTest(int width, int height, int bpp, int refreshRate, int backBufferCount,
                 bool fullscreen, bool resizable, wxWindow* parent);
