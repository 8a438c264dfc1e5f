/*
 * Registers the ziv-read command, which asks a drive for values by id through a DravikComThread
 * and prints the replies. RunZivRead strips its own options, lets ReadLinkArguments take the
 * connection words and reads the rest as ids. It queues the connect request, starts the thread and
 * then posts the value requests. From there a polling loop calls DeliverReplies, which lets
 * ReplyPrinter print and count the values, until the count or the time limit ends it and the
 * thread is stopped.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using zkprobe::Args;

int RunZivRead(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration zivReadRegistration(zkprobe::MakeCommand(
    "ziv-read",
    std::string(zkprobe::kLinkOptionsUsage) +
        " [--for MS] [--again MS] ID...\n"
        "  connects a communication thread, requests each value and prints each reply as it arrives:\n"
        "  connect-info N | value 0xID result=N len=N HEX; with --for it listens that long, else until\n"
        "  every id has answered; --again requests the ids once more that long after the start",
    RunZivRead));

std::wstring Hex(const uint8_t* bytes, size_t n)
{
    std::wstring text;
    // Two hex digits and the terminator; swprintf fails if the terminator does not fit.
    wchar_t pair[3];
    for (size_t i = 0; i < n; ++i) {
        std::swprintf(pair, 3, L"%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// The bytes a read filled: up to the last one not zero.
size_t FilledLength(const ZIV::ZivValueBuffer& value)
{
    // Trailing zero bytes are not counted, so 12 00 00 gives 1 and a buffer of zeros gives 0. A
    // value that itself ends in zero bytes is therefore printed shorter than it is.
    size_t n = ZIV::ZivValueBuffer::kDataSize;
    while (n > 0 && value.data[n - 1] == 0)
        --n;
    return n;
}

// Prints each reply as the GUI thread would receive it.
class ReplyPrinter : public wxEvtHandler {
public:
    ReplyPrinter()
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO, [](ZIV::DravikConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
        });
        Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& event) {
            const ZIV::ZivValueBuffer& value = event.GetValue();
            const size_t n = FilledLength(value);
            wchar_t id[16];
            std::swprintf(id, 16, L"0x%X", value.id);
            zkprobe::Print(L"value " + std::wstring(id) + L" result=" + std::to_wstring(value.result) +
                           L" len=" + std::to_wstring(n) + L" " + Hex(value.data, n));
            // Counts replies whatever their result code, so a refused read also brings the wait in
            // RunZivRead nearer its end.
            ++values;
        });
    }
    size_t values = 0;
};

int RunZivRead(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    std::optional<uint64_t> listenMs;
    std::optional<uint64_t> againMs;
    // After an erase the next word slides into position i, so i advances only past words that are
    // not options. The bound i + 1 keeps a trailing option name without a value from reading past
    // the end.
    for (size_t i = 0; i + 1 < args.size();) {
        std::optional<uint64_t>* option = args[i] == L"--for" ? &listenMs : args[i] == L"--again" ? &againMs : nullptr;
        if (option == nullptr) {
            ++i;
            continue;
        }
        *option = zkprobe::Number(args[i + 1], 24 * 3600 * 1000);
        if (!*option)
            return zkprobe::UsageError(command, args[i] + L" expects milliseconds");
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    // Before the settings file is read, which asks the toolkit for paths.
    const wxInitializer toolkit;
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    std::vector<zkx::NativeID> ids;
    for (size_t i = link->next; i < args.size(); ++i) {
        const auto id = zkprobe::Number(args[i], 0xFFFFFFFF);
        if (!id)
            return zkprobe::UsageError(command, L"not an id: " + args[i]);
        ids.push_back(static_cast<zkx::NativeID>(*id));
    }
    // Without ids the command still makes sense with --for: it connects and listens.
    if (ids.empty() && !listenMs)
        return zkprobe::UsageError(command, L"no id");

    // The printer is declared before the target and the thread, so it is destroyed after both.
    ReplyPrinter printer;
    const zkx::ReplyTarget target(printer);
    auto thread = std::make_shared<ZIV::DravikComThread>(zkprobe::ProbeServices(link->settings));
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    // The connect request is queued before the thread starts and before the value requests below,
    // so it comes first.
    if (!ZIV::PostConnect(thread.get(), link->port, zkx::kNoReplyTarget) || thread->Start() != wxTHREAD_NO_ERROR) {
        zkprobe::PrintError(L"the thread did not start");
        return zkprobe::kFailure;
    }
    bool requested = true;
    for (const zkx::NativeID id : ids)
        requested = ZIV::PostValueRequest(thread.get(), id) && requested;

    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(listenMs ? *listenMs : 60000);
    // Without --for the loop ends once as many values have arrived as ids were given, or after
    // 60000 ms. With two ids it ends at the second value, even if --again has not come due.
    while (std::chrono::steady_clock::now() - start < limit && (listenMs || printer.values < ids.size())) {
        if (againMs && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(*againMs)) {
            // Clearing the option makes the repeat happen once.
            againMs.reset();
            for (const zkx::NativeID id : ids)
                requested = ZIV::PostValueRequest(thread.get(), id) && requested;
        }
        zkprobe::DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool stopped = zkprobe::StopProbeThread(*thread);
    return requested && stopped ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
