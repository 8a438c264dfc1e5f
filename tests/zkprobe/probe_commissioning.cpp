// The developer's binary files and comma lists without windows: a
// lookup-table file built from a parameter list and applied back to one,
// the parameter files, a merge, the default names and a list's verdict.

#include "probe.h"
#include "probe_document_support.h"
#include "support/silent_document_shell.h"

#include "commissioning/model/developer_files.h"
#include "commissioning/model/developer_numbers.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/parameter_list_xml.h"
#include "zk/xml/xml_file.h"
#include "zk/value/number_scan.h"

#include <string>

namespace {

using zkprobe::Args;
using zkprobe::Command;

int RunLutBuild(const Command& command, const Args& args);
int RunLutApply(const Command& command, const Args& args);
int RunParameterBin(const Command& command, const Args& args);
int RunBinMerge(const Command& command, const Args& args);
int RunDeveloperNames(const Command& command, const Args& args);
int RunDeveloperList(const Command& command, const Args& args);

const zkprobe::Registration lutBuild(zkprobe::MakeCommand(
    "lut-build", "LIST.xml OUT.bin\n  saves the list's lookup table as the developer's 2344-byte file", RunLutBuild));
const zkprobe::Registration lutApply(zkprobe::MakeCommand(
    "lut-apply",
    "LIST.xml IN.bin OUT.xml\n  reads a lookup-table file into the list's values by position and writes the list",
    RunLutApply));
const zkprobe::Registration parameterBin(zkprobe::MakeCommand(
    "param-bin", "LIST.xml OUT.bin [--motor]\n  saves the list's parameter records, 64 bytes each, ascending",
    RunParameterBin));
const zkprobe::Registration binMerge(zkprobe::MakeCommand(
    "bin-merge", "LUT.bin PARAM.bin OUT.bin\n  joins a lookup-table file and a parameter file", RunBinMerge));
const zkprobe::Registration developerNames(zkprobe::MakeCommand(
    "dev-names", "LIST.xml [LUT PARAM]\n  prints the proposed file names: lookup table, parameters, motor, merge",
    RunDeveloperNames));
const zkprobe::Registration developerList(zkprobe::MakeCommand(
    "dev-list",
    "TEXT --max N [--exact]\n  ok N and the values, or invalid K (from 1), too-many or too-few",
    RunDeveloperList));

// A file document: nothing is sent to a drive.
class DeveloperProbeDocument : public dravik::DravikDocumentCore {
public:
    explicit DeveloperProbeDocument(zktest::SilentDocumentShell& shell) : DravikDocumentCore(shell, nullptr) {}
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
};

int ReportDeveloperFile(commissioning::DeveloperFileResult result, const std::wstring& path)
{
    if (result == commissioning::DeveloperFileResult::kDone)
        return zkprobe::kSuccess;
    zkprobe::Print(commissioning::DescribeFileResult(result, path));
    return zkprobe::kFailure;
}

int RunLutBuild(const Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected a parameter list and a target");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    return ReportDeveloperFile(commissioning::SaveLutFile(args[1], *document.GetParameters()), args[1]);
}

int RunLutApply(const Command& command, const Args& args)
{
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"expected a parameter list, a lookup-table file and a target");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const commissioning::DeveloperFileResult result = commissioning::ReadLutFile(args[1], document);
    if (result != commissioning::DeveloperFileResult::kDone)
        return ReportDeveloperFile(result, args[1]);
    zk::XmlTreeNode list = zk::XmlTreeNode::CreateElement(L"Device");
    zkx::WriteParameterList(list, *document.GetParameters());
    return zk::SaveXmlDocument(args[2], list) == zk::XmlError::kNone ? zkprobe::kSuccess : zkprobe::kFailure;
}

int RunParameterBin(const Command& command, const Args& args)
{
    const bool motor = args.size() == 3 && args[2] == L"--motor";
    if (args.size() != 2 && !motor)
        return zkprobe::UsageError(command, L"expected a parameter list, a target and maybe --motor");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const auto kind = motor ? commissioning::ParameterFileKind::kMotor : commissioning::ParameterFileKind::kAll;
    return ReportDeveloperFile(commissioning::SaveParameterFile(args[1], document, kind), args[1]);
}

int RunBinMerge(const Command& command, const Args& args)
{
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"expected a lookup-table file, a parameter file and a target");
    std::wstring failed;
    return ReportDeveloperFile(commissioning::MergeDeveloperFiles(args[0], args[1], args[2], failed), failed);
}

int RunDeveloperNames(const Command& command, const Args& args)
{
    if (args.size() != 1 && args.size() != 3)
        return zkprobe::UsageError(command, L"expected a parameter list and maybe two file paths");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const zkx::ParameterObjectVector& vector = *document.GetParameters();
    zkprobe::Print(commissioning::DefaultLutFileName(vector));
    zkprobe::Print(commissioning::DefaultParameterFileName(vector, commissioning::ParameterFileKind::kAll));
    zkprobe::Print(commissioning::DefaultParameterFileName(vector, commissioning::ParameterFileKind::kMotor));
    if (args.size() == 3)
        zkprobe::Print(commissioning::DefaultMergeName(args[1], args[2]));
    return zkprobe::kSuccess;
}

int RunDeveloperList(const Command& command, const Args& args)
{
    const bool exact = args.size() == 4 && args[3] == L"--exact";
    if ((args.size() != 3 && !exact) || args[1] != L"--max")
        return zkprobe::UsageError(command, L"expected a text, --max N and maybe --exact");
    const zk::IntegerScan<wchar_t> most = zk::ScanInteger(args[2].c_str(), zk::UnsignedRules(10));
    if (most.status != zk::IntegerScanStatus::Ok || *most.end != 0 || args[2][0] == L'-' || most.bits > 100000)
        return zkprobe::UsageError(command, L"--max takes a count: " + args[2]);
    using Status = commissioning::ValueListResult::Status;
    const commissioning::ValueListResult result =
        commissioning::ParseValueList(args[0], static_cast<size_t>(most.bits), exact);
    switch (result.status) {
    case Status::kInvalid: zkprobe::Print(L"invalid " + std::to_wstring(result.position)); return zkprobe::kFailure;
    case Status::kTooMany: zkprobe::Print(L"too-many"); return zkprobe::kFailure;
    case Status::kTooFew: zkprobe::Print(L"too-few"); return zkprobe::kFailure;
    case Status::kOk: break;
    }
    zkprobe::Print(L"ok " + std::to_wstring(result.values.size()));
    std::wstring values;
    for (const uint32_t value : result.values)
        values += (values.empty() ? L"" : L" ") + std::to_wstring(value);
    zkprobe::Print(values);
    return zkprobe::kSuccess;
}

} // namespace
