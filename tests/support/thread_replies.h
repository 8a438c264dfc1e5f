#pragma once

// What tests of drive threads share: delivering the replies workers queued,
// and ids written as the replies' lines write them.

#include <wx/app.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zktest {

// Delivers what workers queued, as the GUI thread's idle time does.
inline void DeliverPending()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app->HasPendingEvents())
        app->ProcessPendingEvents();
}

inline std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

} // namespace zktest
