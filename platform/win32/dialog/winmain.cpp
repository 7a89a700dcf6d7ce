// main() of a Win32-style GUI program: GTK on X11, then wWinMain.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gtk_session.h"
#include "utf16_text.h"

int main(int argc, char** argv)
{
    if (!orva::dialog::ensure_gtk_started(&argc, &argv)) {
        // Nothing was shown, so nothing ran: not a success.
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "%s: cannot open the X display %s: this program needs an X server "
                     "(under Wayland, Xwayland)\n",
                     argc > 0 ? argv[0] : "program",
                     display != nullptr && *display != 0 ? display : "(DISPLAY is not set)");
        return 1;
    }
    HINSTANCE instance = orva_register_resource_table(&ProgramResources);
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) arguments += ' ';
        arguments += argv[i];
    }
    static std::u16string commandLine;
    commandLine = orva::dialog::to_utf16(arguments.c_str());
    return wWinMain(instance, nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
