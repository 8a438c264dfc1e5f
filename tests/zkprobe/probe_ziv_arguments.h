#pragma once

// The port string and link options the ziv-* commands share.

#include "probe.h"

#include "drives/dravik/link/ziv_connection.h"

#include <wx/init.h>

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

// The op kind (with a name and an argumentCount) that args[at] names, when
// all its arguments follow; else none, and the problem says why.
template <typename Kind, size_t N>
const Kind* FindSessionOpKind(const Kind (&kinds)[N], const Args& args, size_t at, std::wstring& problem)
{
    for (const Kind& kind : kinds) {
        if (kind.name != args[at])
            continue;
        if (at + kind.argumentCount < args.size())
            return &kind;
        problem = kind.name + L" needs " + std::to_wstring(kind.argumentCount) + L" arguments";
        return nullptr;
    }
    problem = L"unknown op " + args[at];
    return nullptr;
}
ZIV::Connection::Services ProbeServices(const ZIV::ZivLinkSettings& settings);

// The start of a command whose arguments are the link's alone: the toolkit
// (a settings file is read through it) and the link's arguments. When either
// fails, the problem is printed and Link() is none.
class LinkCommandStart {
public:
    LinkCommandStart(const Command& command, const Args& args);
    const LinkArguments* Link() const { return link_ ? &*link_ : nullptr; }
    // What the command answers when there is no link.
    int ExitCode() const { return exitCode_; }

private:
    wxInitializer toolkit_;
    std::optional<LinkArguments> link_;
    int exitCode_ = kSuccess;
};

} // namespace zkprobe
