// The orvatest application: opens the main dialog and runs until it closes.
#pragma once

#include <wx/app.h>

class ORVATestApp : public wxApp {
public:
    // Says what the program needs when the toolkit finds no display.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
};
