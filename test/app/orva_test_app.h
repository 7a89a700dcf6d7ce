// The orvatest application: opens the main dialog and runs until it closes.
#pragma once

#include <wx/app.h>

class ORVATestApp : public wxApp {
public:
    bool OnInit() override;
};
