// solvane-transfer: one parameter transfer with a Solvane drive on a thread
// of its own, without windows, printing each event as a progress window
// would show it.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_transfer_printing.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_transfer_family.h"
#include "model/device_port.h"
#include "model/parameter_list_xml.h"
#include "model/transfer/parameter_transfer.h"
#include "zk/format/wide_printf.h"
#include "zk/message/message_style.h"
#include "zk/xml/xml_file.h"

#include <wx/init.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkx::NativeID;

int RunSolvaneTransfer(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneTransferRegistration(zkprobe::MakeCommand(
    "solvane-transfer",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... read [ID...] | list |\n"
    "  write LIST.xml [--level N] [--e] | reset\n"
    "  runs one transfer on a thread of its own as a batch run and prints each event: status TEXT, log LINE,\n"
    "  pulse, progress N, done 0xID, failed 0xID TEXT, the logged errors, result N; a list read then prints\n"
    "  the number of access words, a write the ids written (written 0xID ...). --e reads the list as the E\n"
    "  variant's. Exits 0 for result 5100",
    RunSolvaneTransfer));

// Only a hang ends here.
constexpr auto kSolvaneTransferLimit = std::chrono::minutes(5);

// Counts the access words of a list read that the transfer passes on.
class SolvaneListCounter : public wxEvtHandler {
public:
    SolvaneListCounter()
    {
        Bind(Solvane::SolvaneEVT_VALUE_LIST,
             [this](Solvane::SolvaneValueListWxEvent& event) { words = event.GetValues().size(); });
    }
    // Stays empty until a list arrives, which keeps a list of 0 words apart from no list at all. A
    // further event would replace the number.
    std::optional<size_t> words;
};

// The kind decides which of the other fields count: ids for a read; path and eVariant for a write.
// The level goes to the services for every kind and into the job for a write.
struct SolvaneTransferJob {
    enum class Kind { kRead, kList, kWrite, kReset } kind = Kind::kRead;
    std::vector<NativeID> ids;
    std::wstring path;
    int level = zk::kAccessOem;
    bool eVariant = false;
};

// Expects at to point just behind the link arguments. Each way out without a job sets problem,
// which the caller prints as the usage error.
std::optional<SolvaneTransferJob> ReadSolvaneTransferJob(const Args& args, size_t at, std::wstring& problem)
{
    SolvaneTransferJob job;
    // A missing word becomes an empty one, which matches no branch and so ends in the general
    // message.
    const std::wstring word = at < args.size() ? args[at++] : L"";
    if (word == L"read") {
        // Takes all remaining words as ids. None at all is accepted too and leaves the list empty.
        for (; at < args.size(); ++at) {
            const auto id = zkprobe::Number(args[at], 0xFFFFFFFF);
            if (!id) {
                problem = L"not an id: " + args[at];
                return std::nullopt;
            }
            job.ids.push_back(static_cast<NativeID>(*id));
        }
        return job;
    }
    // Neither takes further words, so "reset 5" falls through to the usage message.
    if ((word == L"list" || word == L"reset") && at == args.size()) {
        job.kind = word == L"list" ? SolvaneTransferJob::Kind::kList : SolvaneTransferJob::Kind::kReset;
        return job;
    }
    if (word == L"write" && at < args.size()) {
        job.kind = SolvaneTransferJob::Kind::kWrite;
        job.path = args[at++];
        // The options may come in either order. A word that does not fit breaks the loop with at
        // short of the end, and the check behind the loop then refuses the command.
        for (; at < args.size(); ++at) {
            if (args[at] == L"--e") {
                job.eVariant = true;
                continue;
            }
            // The limit of 255 lets the level fit the uint8_t it is cast to for the write. With
            // --level as the last word there is no number, and the loop breaks.
            const auto level = at + 1 < args.size() ? zkprobe::Number(args[at + 1], 255) : std::nullopt;
            if (args[at] != L"--level" || !level)
                break;
            job.level = static_cast<int>(*level);
            ++at;
        }
        if (at == args.size())
            return job;
    }
    problem = L"expected read [ID...], list, write LIST.xml [--level N] [--e] or reset";
    return std::nullopt;
}

int RunSolvaneTransfer(const zkprobe::Command& command, const Args& args)
{
    // Started first, because reading the settings file in ReadLinkArguments asks the toolkit for
    // paths.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    const std::optional<SolvaneTransferJob> job = ReadSolvaneTransferJob(args, link->next, problem);
    if (!job)
        return zkprobe::UsageError(command, problem);

    // Gets its access level before it is installed, and is declared first so that it outlives the
    // installation.
    zkprobe::TransferBatchServices services;
    services.SetAccessLevel(job->level);
    const zk::AppServicesInstallation installation(services);
    // Declared outside the switch, so it is still there when the transfer runs with the job made
    // from it.
    Solvane::SolvaneParameterObjectVector list;
    zkx::TransferJob transferJob;
    switch (job->kind) {
    case SolvaneTransferJob::Kind::kRead:
        transferJob = zkx::TransferJob::ReadList(job->ids);
        break;
    case SolvaneTransferJob::Kind::kList:
        transferJob = zkx::TransferJob::ParameterList();
        break;
    case SolvaneTransferJob::Kind::kReset:
        transferJob = zkx::TransferJob::ResetParameterSet();
        break;
    case SolvaneTransferJob::Kind::kWrite: {
        // Set before the file is read into the list, so the entries are read as those of the
        // chosen variant.
        list.SetVariant(job->eVariant ? 1 : 0);
        zk::XmlParseResult parsed;
        const zk::XmlTreeNode root = zk::ParseXmlFile(job->path, L"", parsed);
        // The parse result is checked first, so a tree from a failed parse is never read as a
        // list.
        if (parsed.code != zk::XmlError::kNone || !zkx::ReadParameterList(root, list)) {
            zkprobe::PrintError(L"cannot read the parameter list " + job->path);
            return zkprobe::kFailure;
        }
        // Only the ids in the list's parameter group are written, not everything the file may
        // contain.
        transferJob = zkx::TransferJob::Write(zkprobe::GroupIds(list, zkx::kParameterGroup), list,
                                              static_cast<uint8_t>(job->level), 0);
        break;
    }
    }

    // Copied into the factory and again into each thread's reader, so neither depends on the link
    // arguments or on the other's lifetime.
    const zk::SerialPortEntries entries = link->settings.portEntries;
    const std::unique_ptr<zkx::TransferFamily> family =
        Solvane::MakeSolvaneTransferFamily([entries](const std::wstring&) {
            Solvane::ConnectionServices connection = Solvane::DefaultConnectionServices();
            connection.readPortEntries = [entries] { return entries; };
            return std::make_shared<Solvane::SolvaneComThread>(std::move(connection));
        });
    zkprobe::PrintingTransferView view;
    SolvaneListCounter counter;
    // Declared after the view, the family and the counter it works with, so those outlive it on
    // every way out.
    auto transfer = std::make_unique<zkx::ParameterTransfer>(view, *family, std::move(transferJob), link->port);
    transfer->SetDocument(nullptr, &counter);

    zkprobe::RunTransferToEnd(*transfer, kSolvaneTransferLimit);
    // Fetched now, because the transfer is destroyed on the next line.
    const std::vector<NativeID> written = transfer->GetDoneIds();
    transfer.reset();
    // Delivers replies still waiting while the counter exists, so a late list is counted before
    // its number is printed.
    zkprobe::DeliverReplies();

    if (counter.words)
        zkprobe::Print(L"words " + std::to_wstring(*counter.words));
    // Printed after a failed write as well, with the ids that were done by then; if there are
    // none, the line is just the word.
    if (job->kind == SolvaneTransferJob::Kind::kWrite) {
        std::wstring line = L"written";
        for (const NativeID id : written)
            line += zk::FormatWide(L" 0x%08X", id);
        zkprobe::Print(line);
    }
    return view.result == static_cast<int>(zk::message_id::kOk) ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
