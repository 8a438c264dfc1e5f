/*
 * Prints what the main menus, the tool bar and the tool list hold, without opening a window. The
 * two state commands share ParseState, which turns the options into facts about a document and a
 * window; the app models are built from these facts and described as text. The tool list command
 * needs no state and reads its file directly. Wrong arguments end in a usage error before any
 * model is built.
 */
#include "probe.h"

#include "app/model/main_menu_model.h"
#include "app/model/tool_bar_model.h"
#include "app/model/tool_list.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/value/number_parse.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

struct MainWindowState {
    app::DocumentFacts document;
    app::WindowFacts window;
};

// The whole text must be a decimal number from 0 to 1000, so "12x" and "-1" are refused. The upper
// bound also limits how many names --tools and --manuals can make.
std::optional<int> ParseCount(const std::wstring& text)
{
    const zk::Int64ParseResult number = zk::ParseInt64Text(text, 10, 0);
    if (number.error || !number.complete || number.value < 0 || number.value > 1000)
        return std::nullopt;
    return static_cast<int>(number.value);
}

// Byte 0 first, two hex digits a byte.
std::optional<std::vector<std::uint8_t>> ParseFeatureBytes(const std::wstring& text)
{
    // "0180" gives the bytes 0x01 and 0x80, "018" is refused. An empty text is no error and gives
    // an empty list.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const zk::UInt64ParseResult byte = zk::ParseUInt64Text(text.substr(i, 2), 16, 0);
        if (byte.error || !byte.complete || byte.value > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(byte.value));
    }
    return bytes;
}

// What a document of each kind holds in the probe: a device has the usual
// tasks and a serial port, a parameter file the same without the port.
bool SetDocumentKind(const std::wstring& kind, app::DocumentFacts& d)
{
    using C = app::DocumentClass;
    // "device" and "file" share a class; only the facts set below tell them apart.
    const std::map<std::wstring, C> classes{
        {L"none", C::kNone},         {L"device", C::kDravikDevice},   {L"file", C::kDravikDevice},
        {L"motor", C::kDravikMotor}, {L"download", C::kDravikDownload}, {L"scope", C::kDravikOscilloscope},
        {L"solvane", C::kSolvaneDevice},
    };
    const auto found = classes.find(kind);
    // An unknown kind returns before anything is changed.
    if (found == classes.end())
        return false;
    // Each fact is assigned, also when false, so a second --doc replaces the first one completely.
    d.class_ = found->second;
    d.hasDocument_ = kind != L"none";
    const bool device = kind == L"device" || kind == L"solvane";
    d.hasDevicePort_ = device;
    d.hasParameters_ = d.hasDocument_ && kind != L"scope";
    d.hasActualValues_ = device || kind == L"file";
    d.hasErrorHistory_ = device || kind == L"file";
    d.hasControlValues_ = device;
    d.hasDeviceScope_ = device || kind == L"scope";
    return true;
}

// On a problem the result is empty and exit holds the code to return; otherwise exit is left
// alone. The port and the ready flag wait in locals until all options are read because they depend
// on the document, so --port may stand before --doc.
std::optional<MainWindowState> ParseState(const Command& command, const Args& args, int& exit)
{
    MainWindowState state;
    state.document.libraryFree_ = true;
    state.window.vendor_ = zkx::texts::brand::Vendor.GetText();
    state.window.displayName_ = zkx::texts::brand::Name.GetText();
    // The side bar starts shown, so the refresh control is live with a ready device.
    state.window.sideBarShown_ = true;
    bool ready = false;
    std::optional<std::wstring> port;
    // Returns nullopt so that one return statement both reports the problem and ends the parsing.
    auto fail = [&](std::wstring_view problem) {
        exit = zkprobe::UsageError(command, problem);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& option = args[i];
        if (option == L"--ready") {
            ready = true;
            continue;
        }
        if (option == L"--connected") {
            state.document.connected_ = true;
            continue;
        }
        if (option == L"--busy") {
            state.document.libraryFree_ = false;
            continue;
        }
        // A last argument that is no flag ends here whether it is unknown or only lacks its value,
        // hence the double wording.
        if (i + 1 == args.size())
            return fail(L"unknown option or missing value: " + option);
        const std::wstring& value = args[++i];
        if (option == L"--level") {
            const std::optional<int> level = ParseCount(value);
            // ParseCount lets through 0 to 1000, so the narrower range is checked here.
            if (!level || *level < 2 || *level > 5)
                return fail(L"the level is 2 to 5");
            state.window.accessLevel_ = *level;
        } else if (option == L"--doc") {
            if (!SetDocumentKind(value, state.document))
                return fail(L"unknown document kind: " + value);
        } else if (option == L"--port") {
            if (value != L"serial" && value != L"tcp")
                return fail(L"the port is serial or tcp");
            port = value;
        } else if (option == L"--features") {
            const auto bytes = ParseFeatureBytes(value);
            if (!bytes)
                return fail(L"the features are hex bytes, byte 0 first");
            state.document.featureFlags_ = *bytes;
        } else if (option == L"--vendor") {
            state.window.vendor_ = value;
        } else if (option == L"--tools" || option == L"--manuals") {
            const std::optional<int> count = ParseCount(value);
            if (!count)
                return fail(L"expected a count");
            // Names are numbered from 1 and appended, so giving the option twice adds to the list:
            // 2 and then 1 gives tool1, tool2, tool1.
            for (int n = 1; n <= *count; ++n) {
                if (option == L"--tools")
                    state.window.toolNames_.push_back(L"tool" + std::to_wstring(n));
                else
                    state.window.manuals_.push_back(L"/manuals/manual" + std::to_wstring(n) + L".pdf");
            }
        } else {
            return fail(L"unknown option: " + option);
        }
    }
    if (port) {
        // An explicit port overrides what the kind set, so even a parameter file gets one, but
        // never without a document.
        state.document.hasDevicePort_ = state.document.hasDocument_;
        state.document.tcpPort_ = state.document.hasDocument_ && *port == L"tcp";
    }
    if (state.document.hasDocument_)
        state.document.state_ = ready ? app::DocumentFacts::kReadyState : 0;
    // Comes after the port is settled: "--doc file --connected" ends up not connected, while
    // adding "--port serial" keeps the connection.
    state.document.connected_ = state.document.connected_ && state.document.hasDevicePort_;
    return state;
}

int RunMainMenus(const Command& command, const Args& args)
{
    int exit = zkprobe::kSuccess;
    const std::optional<MainWindowState> state = ParseState(command, args, exit);
    if (!state)
        return exit;
    app::MainMenuModel model(state->window);
    model.ShowDocument(state->document, state->window);
    for (const std::wstring& line : app::DescribeMenus(model))
        zkprobe::Print(line);
    return zkprobe::kSuccess;
}

int RunMainToolBar(const Command& command, const Args& args)
{
    int exit = zkprobe::kSuccess;
    const std::optional<MainWindowState> state = ParseState(command, args, exit);
    if (!state)
        return exit;
    app::ToolBarModel model(state->document, state->window);
    // The tool bar takes its state from the menu model's own update, so this shows the two working
    // on the same facts.
    model.Apply(app::MainMenuModel::UpdateMenus(state->document, state->window));
    zkprobe::Print(app::DescribeToolBar(model));
    return zkprobe::kSuccess;
}

int RunToolsCsv(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one file");
    app::ToolList list;
    switch (app::ReadToolList(args[0], list)) {
    case app::ToolListRead::kRead: break;
    // A missing list is a normal case: nothing is printed and the command succeeds.
    case app::ToolListRead::kMissing: return zkprobe::kSuccess;
    case app::ToolListRead::kUnreadable:
        zkprobe::Print(zkx::texts::application::E1003.Format1(args[0]));
        return zkprobe::kFailure;
    }
    std::vector<std::pair<std::size_t, std::wstring>> lines;
    for (const app::ToolLine& tool : list.tools_)
        lines.emplace_back(tool.lineNumber_, L"tool " + tool.name_ + L" " + tool.type_ + L" " + tool.command_);
    for (const app::ToolLine& bad : list.refused_)
        lines.emplace_back(bad.lineNumber_, L"E1011 line=" + std::to_wstring(bad.lineNumber_) + L" name=" + bad.name_ +
                                                L" type=" + bad.type_ + L" command=" + bad.command_);
    std::sort(lines.begin(), lines.end());
    for (const auto& [number, line] : lines)
        zkprobe::Print(line);
    return zkprobe::kSuccess;
}

constexpr char kStateUsage[] =
    "[--level N] [--doc none|device|file|motor|download|scope|solvane] [--ready] [--port serial|tcp] "
    "[--connected] [--busy] [--features HEX] [--vendor TEXT] [--tools N] [--manuals N]";

const zkprobe::Registration mainMenus(MakeCommand("main-menus", kStateUsage, RunMainMenus));
const zkprobe::Registration mainToolBar(MakeCommand("main-toolbar", kStateUsage, RunMainToolBar));
const zkprobe::Registration toolsCsv(MakeCommand("tools-csv", "FILE", RunToolsCsv));

} // namespace
