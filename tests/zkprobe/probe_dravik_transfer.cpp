// dravik-transfer: one parameter transfer on a thread of its own, without
// windows, printing each event as a progress window would show it.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_transfer_printing.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_transfer_family.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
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

int RunTransfer(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration transferRegistration(zkprobe::MakeCommand(
    "dravik-transfer",
    std::string(zkprobe::kLinkOptionsUsage) +
        " read [ID...] | mmi | write LIST.xml [--level N] [--mode M] |\n"
        "  language CODE [--resources DIR] [--developer DIR]\n"
        "  runs one transfer on a thread of its own as a batch run and prints each event: status TEXT, log LINE,\n"
        "  progress N, done 0xID, failed 0xID TEXT, the logged errors, result N; a read without ids reads every\n"
        "  parameter and then prints how many the document holds; exits 0 for result 5100",
    RunTransfer));

// A read without ids asks for 600 consecutive ids, 0x20000 to 0x20257.
constexpr NativeID kFirstParameter = 0x20000;
constexpr NativeID kParameterCount = 600;
// This id and the next are compared whole when a write list is chosen, so other objects of their
// groups are not picked; parameters and panel records are picked by group.
constexpr NativeID kLutId = 0x180001;
constexpr NativeID kPulseMapId = 0x1C0001;
constexpr uint16_t kMmiGroup = 14;
// Only a hang ends here: the slowest link check reads 600 parameters slowly.
constexpr auto kAbortAfter = std::chrono::minutes(10);

// The kind decides which other fields count: ids for a read, path, level and mode for a write,
// sources for a language job.
struct Job {
    enum class Kind { kRead, kMmi, kWrite, kLanguage } kind = Kind::kRead;
    std::vector<NativeID> ids;
    std::wstring path;
    // Starts from the sources in effect, so a language job changes only what its arguments name.
    zkx::DescriptionSources sources = zkx::GetDescriptionSources();
    uint8_t level = zk::kAccessOem;
    int32_t mode = 0;
};

// Reads the job from position at, where the link options ended. Each refusal leaves its reason in
// problem for the usage error; a known word with the wrong arguments after it falls through to the
// general message at the end.
std::optional<Job> ReadJob(const Args& args, size_t at, std::wstring& problem)
{
    if (at >= args.size()) {
        problem = L"a job is missing";
        return std::nullopt;
    }
    Job job;
    const std::wstring& word = args[at++];
    if (word == L"read") {
        job.kind = Job::Kind::kRead;
        for (; at < args.size(); ++at) {
            const auto id = zkprobe::Number(args[at], 0xFFFFFFFF);
            if (!id) {
                problem = L"not an id: " + args[at];
                return std::nullopt;
            }
            job.ids.push_back(static_cast<NativeID>(*id));
        }
        // No ids given means every parameter, so the list is never empty when it is returned.
        if (job.ids.empty())
            for (NativeID i = 0; i < kParameterCount; ++i)
                job.ids.push_back(kFirstParameter + i);
        return job;
    }
    if (word == L"mmi" && at == args.size()) {
        job.kind = Job::Kind::kMmi;
        return job;
    }
    if (word == L"language" && at < args.size()) {
        job.kind = Job::Kind::kLanguage;
        job.sources.language = args[at++];
        // Options are taken in pairs. An unknown option or a last one without its value stops the
        // loop before the end, and the test after it then lets the arguments fall through to the
        // general message.
        for (; at + 1 < args.size(); at += 2) {
            if (args[at] == L"--resources")
                job.sources.resources = args[at + 1];
            else if (args[at] == L"--developer")
                job.sources.developer = args[at + 1];
            else
                break;
        }
        if (at == args.size())
            return job;
    }
    if (word == L"write" && at < args.size()) {
        job.kind = Job::Kind::kWrite;
        job.path = args[at++];
        for (; at + 1 < args.size(); at += 2) {
            // The limit follows the option: 255 for a level, which must fit its uint8_t, and 2 for
            // a mode. An unknown option gets the lower limit too, but the next test refuses it by
            // name whatever its number.
            const auto number = zkprobe::Number(args[at + 1], args[at] == L"--level" ? 255 : 2);
            if (!number || (args[at] != L"--level" && args[at] != L"--mode")) {
                problem = L"unknown write option " + args[at];
                return std::nullopt;
            }
            if (args[at] == L"--level")
                job.level = static_cast<uint8_t>(*number);
            else
                job.mode = static_cast<int32_t>(*number);
        }
        if (at == args.size())
            return job;
    }
    problem = L"expected read [ID...], mmi, write LIST.xml [--level N] [--mode M] or language CODE [--resources DIR] "
              L"[--developer DIR]";
    return std::nullopt;
}

// What a download writes of a list: records, panel records, the lookup
// table and the pulse map, in list order.
std::vector<NativeID> WriteIds(const zkx::ParameterObjectVector& vector)
{
    std::vector<NativeID> ids;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const NativeID id = vector.GetIdAt(i);
        const uint16_t group = zkx::NativeIdGroup(id);
        if (group == zkx::kParameterGroup || group == kMmiGroup || id == kLutId || id == kPulseMapId)
            ids.push_back(id);
    }
    return ids;
}

int RunTransfer(const zkprobe::Command& command, const Args& args)
{
    // Created first and so destroyed last: the toolkit stays initialized until everything below
    // has been torn down.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // The job words begin where the link arguments stopped, so the link must be read first.
    const std::optional<Job> job = ReadJob(args, link->next, problem);
    if (!job)
        return zkprobe::UsageError(command, problem);

    // The order of declarations matters from here on: destruction runs backwards, so the services
    // outlast their installation and the document outlasts the router built on it.
    zkprobe::TransferBatchServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    // Replies reach a document of a device only.
    document.Connection().SetDevicePort(zkx::DevicePort(link->port));
    dravik::DravikReplyRouter router(document);
    // The list and the templates live outside the switch because a write or language job is built
    // from their objects, which must still exist while the transfer runs.
    dravik::DravikParameterObjectVector list;
    std::unique_ptr<dravik::DravikParameterTemplates> templates;

    zkx::TransferJob transferJob;
    switch (job->kind) {
    case Job::Kind::kRead:
        transferJob = zkx::TransferJob::ReadList(job->ids);
        break;
    case Job::Kind::kMmi:
        transferJob = zkx::TransferJob::MmiRead();
        break;
    case Job::Kind::kWrite: {
        zk::XmlParseResult parsed;
        const zk::XmlTreeNode root = zk::ParseXmlFile(job->path, L"", parsed);
        // The list is filled only from a file that parsed; either failure ends the command before
        // a transfer exists.
        if (parsed.code != zk::XmlError::kNone || !zkx::ReadParameterList(root, list)) {
            zkprobe::PrintError(L"cannot read the parameter list " + job->path);
            return zkprobe::kFailure;
        }
        transferJob = zkx::TransferJob::Write(WriteIds(list), list, job->level, job->mode);
        break;
    }
    case Job::Kind::kLanguage: {
        // The order is needed: the sources are set first, then the templates made from earlier
        // sources are invalidated, and only then are new ones built, so that the labels come in
        // the requested language.
        zkx::SetDescriptionSources(job->sources);
        dravik::InvalidateDravikTemplates();
        templates = std::make_unique<dravik::DravikParameterTemplates>();
        const zkx::ParameterObjectVector& labels = templates->GetTemplateVector();
        transferJob = zkx::TransferJob::LanguageTexts(zkprobe::GroupIds(labels, zkx::kParameterGroup), labels);
        break;
    }
    }

    const ZIV::ZivLinkSettings settings = link->settings;
    // The family gets a function that makes the communication thread once the port string is
    // known. A simulator port gets the simulator's thread, for which the link settings are not
    // used; other ports get a real one. The settings are captured by value, so the function does
    // not depend on the local copy.
    const std::unique_ptr<zkx::TransferFamily> family =
        ZIV::MakeDravikTransferFamily([settings](const std::wstring& portString) {
            if (zkx::DevicePort(portString).IsSimulator())
                return ZIV::CreateSimulatorComThread();
            return std::make_shared<ZIV::DravikComThread>(zkprobe::ProbeServices(settings));
        });
    zkprobe::PrintingTransferView view;
    // Held by pointer so that it can be destroyed before the function ends, ahead of the view,
    // family and document it works with.
    auto transfer = std::make_unique<zkx::ParameterTransfer>(view, *family, std::move(transferJob), link->port);
    // Document and router are set before the run, so that replies have somewhere to go from the
    // first one on.
    transfer->SetDocument(&document, &router);

    zkprobe::RunTransferToEnd(*transfer, kAbortAfter);
    // The transfer is gone before the waiting replies are delivered, and the counts below come
    // after both; counting earlier could miss values that had not yet reached the document.
    transfer.reset();
    zkprobe::DeliverReplies();

    // A full read is recognised by its 600 ids. The count is taken from the document, so it can be
    // lower than the number asked for.
    if (job->kind == Job::Kind::kRead && job->ids.size() == kParameterCount)
        zkprobe::Print(L"parameters " +
                       std::to_wstring(zkprobe::GroupIds(*document.GetParameters(), zkx::kParameterGroup).size()));
    if (job->kind == Job::Kind::kMmi)
        zkprobe::Print(L"mmi " + std::to_wstring(zkprobe::GroupIds(*document.GetParameters(), kMmiGroup).size()));
    // The exit status follows the result the view was given, not the counts printed above.
    return view.result == static_cast<int>(zk::message_id::kOk) ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
