/*
 * Sends parameter writes through a real communication thread and reports the answers. RunWrite
 * parses the whole command line first, then queues the connect and the writes, and starts the
 * thread last, so the thread finds its work waiting. The main thread then polls: DeliverReplies
 * runs the printer's handlers, and their count of answered writes ends the wait.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_services.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using zkprobe::Args;

int RunWrite(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration zivWriteRegistration(zkprobe::MakeCommand(
    "ziv-write",
    std::string(zkprobe::kLinkOptionsUsage) +
        " [--mode N] INDEX VALUE...\n"
        "  connects a communication thread, queues one parameter write per pair at once (mode 0 unless\n"
        "  given, access level 1) and prints each reply as it arrives until every write has answered:\n"
        "  connect-info N | parameter-set kind=N id=0xID result=N",
    RunWrite));

// Prints each reply as the GUI thread would receive it.
class WriteReplyPrinter : public wxEvtHandler {
public:
    WriteReplyPrinter()
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO, [](ZIV::DravikConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
        });
        Bind(ZIV::DravikEVT_PARAMETER_SET, [this](ZIV::DravikParameterSetWxEvent& event) {
            wchar_t id[16];
            std::swprintf(id, 16, L"0x%X", event.GetValue().id);
            zkprobe::Print(L"parameter-set kind=" + std::to_wstring(event.GetKind()) + L" id=" + id +
                           L" result=" + std::to_wstring(event.GetValue().result));
            // Counts answers whatever their result, so a refused write also ends the wait and the
            // exit code tells only that each write was answered.
            ++writes;
        });
    }
    size_t writes = 0;
};

int RunWrite(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    int32_t mode = ZIV::kZivWriteValues;
    // Stops one short of the end, so args[i + 1] exists; a trailing --mode without a number stays
    // in the list for the later parsing.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != L"--mode")
            continue;
        const auto number = zkprobe::Number(args[i + 1], 2);
        if (!number)
            return zkprobe::UsageError(command, L"--mode expects 0, 1 or 2");
        mode = static_cast<int32_t>(*number);
        // Option and number both go, since the parsing below takes the rest by position.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    // Before the settings file is read, which asks the toolkit for paths.
    const wxInitializer toolkit;
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    std::vector<ZIV::ZivParameterRecord> records;
    for (size_t i = link->next; i < args.size(); i += 2) {
        const auto index = zkprobe::Number(args[i], ZIV::kZivIndexLimit - 1);
        // An index without a value gives no value and ends in the usage error. 0xFFFFFF is 2^24 -
        // 1, so a float holds each accepted value exactly.
        const auto value = i + 1 < args.size() ? zkprobe::Number(args[i + 1], 0xFFFFFF) : std::nullopt;
        if (!index || !value)
            return zkprobe::UsageError(command, L"expects pairs of an index and a whole value");
        ZIV::ZivParameterRecord record;
        record.SetWord0(static_cast<uint16_t>(*index));
        record.SetValue(static_cast<float>(*value));
        record.SetValue2(static_cast<float>(*value));
        records.push_back(record);
    }
    if (records.empty())
        return zkprobe::UsageError(command, L"no write");

    WriteReplyPrinter printer;
    const zkx::ReplyTarget target(printer);
    auto thread = std::make_shared<ZIV::DravikComThread>(zkprobe::ProbeServices(link->settings));
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    bool queued = ZIV::PostConnect(thread.get(), link->port, zkx::kNoReplyTarget);
    // The post stands before "&& queued", so an earlier failure does not skip the later posts but
    // is still remembered.
    for (const ZIV::ZivParameterRecord& record : records)
        queued = ZIV::PostSetParameter(thread.get(), record, 1, mode) && queued;
    if (!queued || thread->Start() != wxTHREAD_NO_ERROR) {
        zkprobe::PrintError(L"the thread did not start");
        return zkprobe::kFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    // Ends at the last answer or after 60 seconds, whichever comes first.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60) && printer.writes < records.size()) {
        zkprobe::DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool stopped = zkprobe::StopProbeThread(*thread);
    // The count is read after the stop, whose final drain can still deliver the last replies.
    return stopped && printer.writes == records.size() ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
