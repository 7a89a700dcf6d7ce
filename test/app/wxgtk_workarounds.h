// Where wxGTK alone does not give the program what it means, the native
// window is asked directly, here and nowhere else in the program.
#pragma once

class wxListBox;
class wxSize;
class wxTopLevelWindow;

// The program's main window, to the window manager too: wxGTK makes a
// dialog without a parent a dialog-type window, kept above the test window
// and placed over a window group that has nothing else on screen.
void TreatAsMainWindow(wxTopLevelWindow* window);

// wxGTK takes a compositor's window shadows for a frame and shrinks the
// window by them (through SetSize as well); the native window keeps the
// size given.
void SetNativeSize(wxTopLevelWindow* window, const wxSize& size);

// The caret on the first row, with nothing selected: GTK selects the row
// under the caret when a list takes the focus, and wxListBox has no caret
// of its own.
void PutCaretOnFirstRow(wxListBox* list);
