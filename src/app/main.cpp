#include "app/dravikpc_app.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(DRAVIKpc);

int main(int argc, char** argv)
{
    // Placement and popups need X11; on a Wayland desktop that is XWayland.
    // A backend the user chose stays.
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
