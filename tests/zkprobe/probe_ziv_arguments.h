#pragma once

// The port string and link options the ziv-* commands share.

#include "probe.h"

#include "drives/dravik/link/ziv_connection.h"

#include <optional>
#include <string>

namespace zkprobe {

// The port string and the link settings the options give: a settings file
// when named (never the user's store, so a probe run depends on its
// arguments alone), then the single options over it.
struct LinkArguments {
    std::wstring port;
    ZIV::ZivLinkSettings settings;
    size_t next = 0; // the first argument after the options
};

inline constexpr const char* kLinkOptionsUsage =
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--tcp-service-port N] [--login TEXT]";

std::optional<LinkArguments> ReadLinkArguments(const Args& args, std::wstring& problem);
ZIV::Connection::Services ProbeServices(const ZIV::ZivLinkSettings& settings);

} // namespace zkprobe
