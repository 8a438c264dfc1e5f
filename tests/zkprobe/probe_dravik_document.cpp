/*
 * Runs single features of a Dravik document that has no drive behind it: computing the feature
 * bits, exporting an EtherCAT description, and compiling and running the formulas. Each command
 * builds its own shell and document, fills the document from the arguments or a parameter list
 * file, and then calls the feature. The input must be in the document before that call, since the
 * features work from its contents. Results go to standard output, except for the export, which
 * writes its target file.
 */
#include "probe.h"
#include "probe_document_support.h"
#include "support/silent_document_shell.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_ethercat_export.h"
#include "drives/dravik/document/dravik_template_files.h"
#include "model/description_sources.h"
#include "zk/format/number_parsing.h"
#include "zk/format/wide_printf.h"

#include <string>

namespace {

using zkprobe::Args;
using zkx::NativeID;

int RunFeatureBlock(const zkprobe::Command& command, const Args& args);
int RunEtherCatExport(const zkprobe::Command& command, const Args& args);
int RunFormulas(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration featureBlock(zkprobe::MakeCommand("feature-block", "TYPE FIRMWARE", RunFeatureBlock));
const zkprobe::Registration etherCatExport(
    zkprobe::MakeCommand("ethercat-export", "LIST.xml OUT.xml [--resources DIR]", RunEtherCatExport));
const zkprobe::Registration formulas(zkprobe::MakeCommand("formulas", "LIST.xml", RunFormulas));

// A file document: nothing is written to a drive.
class ProbeDravikDocument : public dravik::DravikDocumentCore {
public:
    explicit ProbeDravikDocument(zktest::SilentDocumentShell& shell) : DravikDocumentCore(shell, nullptr) {}
    // Returns 0, the value for no error, so a caller that writes a value carries on as after a
    // successful write.
    zkx::ParameterError WriteParameterValue(NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
};

std::wstring HexId(NativeID id)
{
    return zk::FormatWide(L"0x%08X", id);
}

int RunFeatureBlock(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected a device type and a firmware version");
    bool error = false;
    const uint32_t firmware = zk::ParseULongAuto(args[1], 0, &error);
    if (error)
        return zkprobe::UsageError(command, L"the firmware version is a number: " + args[1]);
    zktest::SilentDocumentShell shell;
    ProbeDravikDocument document(shell);
    // ComputeFeatureBlock takes no arguments and works from the document, so the device type and
    // the firmware version are both stored first.
    document.GetParameters()->CreateAndSet(0x5000C, L"value", args[0], zk::PropertySetMode::kCreateOrStore, nullptr);
    document.Device().SetFirmwareVersion(firmware);
    document.Features().ComputeFeatureBlock();
    std::wstring line;
    // Lists the set bits in ascending order with single spaces: bits 3 and 17 give "3 17", and no
    // set bit gives an empty line.
    for (int bit = 0; bit < 512; ++bit) {
        if (document.Ids().HasFeatureBit(bit))
            line += (line.empty() ? L"" : L" ") + std::to_wstring(bit);
    }
    zkprobe::Print(line);
    return zkprobe::kSuccess;
}

int RunEtherCatExport(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 2 && !(args.size() == 4 && args[2] == L"--resources"))
        return zkprobe::UsageError(command, L"expected a list, a target and maybe a resources folder");
    // Starts from the sources in force and replaces only the resources folder, so the others keep
    // their values. This has to happen before the template paths are made below, and it stays in
    // force after the command.
    zkx::DescriptionSources sources = zkx::GetDescriptionSources();
    if (args.size() == 4)
        sources.resources = args[3];
    zkx::SetDescriptionSources(sources);
    zktest::SilentDocumentShell shell;
    ProbeDravikDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const dravik::EtherCatExportPaths paths{zkx::MakeDescriptionResourcePath(L"EtherCatTemplate.xml"),
                                            zkx::MakeDescriptionResourcePath(dravik::kEtherCatDataTypesFile),
                                            args[1]};
    std::wstring message;
    if (dravik::ExportEtherCat(document.GetDravikParameters(), paths, message) ==
        dravik::EtherCatExportResult::kWritten)
        return zkprobe::kSuccess;
    // An export that fails without a message of its own is reported as an unreadable template.
    zkprobe::Print(message.empty() ? L"the template cannot be read" : message);
    return zkprobe::kFailure;
}

int RunFormulas(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected a parameter list");
    zktest::SilentDocumentShell shell;
    ProbeDravikDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // The summaries are taken from the compiled formulas, so compiling comes first.
    document.Formulas().CompileFormulas();
    const auto summaries = document.Formulas().GetFormulaSummaries();
    for (const auto& summary : summaries) {
        std::wstring reads;
        // The bar goes only between ids, so two inputs appear as "0x00000010|0x00000020" and a
        // formula without inputs leaves the place empty.
        for (const NativeID id : summary.reads)
            reads += (reads.empty() ? L"" : L"|") + HexId(id);
        zkprobe::Print(HexId(summary.ownId) + L" reads " + reads + L" request_ids=" +
                       document.Values().GetString(summary.ownId, L"request_ids", std::wstring()));
    }
    // Every input once, as a change of each would run the formulas.
    for (const auto& summary : summaries) {
        for (const NativeID id : summary.reads)
            document.Features().UpdateDependentParameters(id);
    }
    // Asked only after the updates have run. Zero stands for no cycle, and a cycle that is found
    // is printed without making the command fail.
    if (document.Formulas().GetFirstCycleId() != 0)
        zkprobe::Print(L"cycle " + HexId(document.Formulas().GetFirstCycleId()));
    return zkprobe::kSuccess;
}

} // namespace
