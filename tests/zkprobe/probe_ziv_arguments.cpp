/*
 * Turns a command's arguments into a port string and link settings, and passes those settings on
 * to a connection. ReadLinkArguments consumes the options and says where it stopped, so a caller
 * can go on with its own arguments from there. LinkCommandStart is for commands that have none: it
 * starts the toolkit, reads the link, and treats anything left over as an error.
 */
#include "probe_ziv_arguments.h"

#include "probe_bytes.h"

#include "zk/platform/serial_port.h"
#include "zk/serial/serial_port_list.h"

#include <wx/fileconf.h>

#include <filesystem>

namespace zkprobe {

std::optional<LinkArguments> ReadLinkArguments(const Args& args, std::wstring& problem)
{
    if (args.empty()) {
        problem = L"expected a port string";
        return std::nullopt;
    }
    LinkArguments link;
    link.port = args[0];
    size_t i = 1;
    // Options come in pairs of name and value, and the first argument that does not begin with two
    // dashes ends them. For "COM3 --login abc online" the loop stops at index 3, which becomes
    // next.
    for (; i < args.size() && args[i].rfind(L"--", 0) == 0; i += 2) {
        if (i + 1 >= args.size()) {
            problem = args[i] + L" needs a value";
            return std::nullopt;
        }
        const std::wstring& value = args[i + 1];
        if (args[i] == L"--settings") {
            // The config class takes a missing file as an empty one, so a mistyped name would pass
            // unnoticed without this test.
            if (!std::filesystem::is_regular_file(value)) {
                problem = L"no settings file " + value;
                return std::nullopt;
            }
            // The file as named: placing it in the user's settings folder would ask
            // for an application object this tool does not have.
            wxFileConfig file(wxString(), wxString(), wxString(value), wxString(),
                              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
            // Reading the file replaces the whole settings object. Port entries given earlier are
            // set aside and laid over the file's, so a --port wins whether it stands before or
            // after --settings.
            const zk::SerialPortEntries fromOptions = link.settings.portEntries;
            link.settings = ZIV::ReadZivLinkSettings(file);
            for (const auto& [port, path] : fromOptions)
                link.settings.portEntries[port] = path;
        } else if (args[i] == L"--port") {
            const size_t equals = value.find(L'=');
            if (equals == std::wstring::npos) {
                problem = L"--port expects COMn=PATH";
                return std::nullopt;
            }
            const auto port = zk::ParseSerialPortName(value.substr(0, equals));
            if (!port) {
                problem = L"--port expects a name COM1 to COM65535";
                return std::nullopt;
            }
            // A port named twice keeps the last path.
            link.settings.portEntries[*port] = value.substr(equals + 1);
        } else if (args[i] == L"--tcp-service-port") {
            const auto port = Number(value, 65535);
            if (!port || *port == 0) {
                problem = L"--tcp-service-port expects 1 to 65535";
                return std::nullopt;
            }
            link.settings.tcpServicePort = static_cast<int32_t>(*port);
        } else if (args[i] == L"--login") {
            link.settings.loginText = value;
        } else {
            problem = L"unknown option " + args[i];
            return std::nullopt;
        }
    }
    link.next = i;
    return link;
}

ZIV::Connection::Services ProbeServices(const ZIV::ZivLinkSettings& settings)
{
    ZIV::Connection::Services services;
    // The function holds its own copy of the settings, so the services do not depend on how long
    // the caller's object lives.
    services.readSettings = [settings] { return settings; };
    return services;
}

LinkCommandStart::LinkCommandStart(const Command& command, const Args& args)
{
    if (!toolkit_.IsOk()) {
        PrintError(L"the toolkit did not start");
        exitCode_ = kFailure;
        return;
    }
    std::wstring problem;
    link_ = ReadLinkArguments(args, problem);
    // Success means the options used up all arguments; exitCode_ then keeps its initial value.
    if (link_ && link_->next == args.size())
        return;
    if (link_)
        problem = L"unknown argument " + args[link_->next];
    // A link that was read but followed by extra arguments is dropped, so that Link() gives none
    // for this failure as well.
    link_.reset();
    exitCode_ = UsageError(command, problem);
}

} // namespace zkprobe
