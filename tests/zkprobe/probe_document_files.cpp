#include "probe.h"

#include "drives/dravik/dravik_file_kinds.h"
#include "model/inverter_document_core.h"
#include "support/silent_document_shell.h"
#include "zk/app/app_services.h"
#include "zk/xml/xml_file.h"
#include "zkx/container/encoded_file_header.h"
#include "zkx/scope/scope_data_xml.h"

#include <cwchar>
#include <map>

namespace {

int RunRead(const zkprobe::Command& command, const zkprobe::Args& args);
int RunSave(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration readRegistration(zkprobe::MakeCommand("doc-file-read", "FILE", RunRead));
const zkprobe::Registration saveRegistration(zkprobe::MakeCommand(
    "doc-file-save",
    "IN OUT parameter|motor|download|scope|internal-scope|vector-xml|vector-xml-all|csv|eol [--level N]  (IN: a "
    "document file or a plain parameter list, which may hold oscilloscope elements)",
    RunSave));

// A document of no family that keeps its files in the Dravik kinds.
class FileProbeDocument : public zkx::InverterDocumentCore {
public:
    explicit FileProbeDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
    bool MakeFileHeader(FileKind kind, zkx::EncodedFileHeader& header) const override
    {
        switch (kind) {
        case FileKind::kMotorParameters:
            header = dravik::MakeDravikMotorParameterFileHeader();
            return true;
        case FileKind::kParameterUpdate:
            header = dravik::MakeDravikParameterUpdateFileHeader();
            return true;
        case FileKind::kScope:
            header = dravik::MakeDravikScopeFileHeader();
            return true;
        }
        return false;
    }
};

// A document file of any Dravik kind (a scope file as its document opens
// it), else a plain parameter list with its oscilloscope elements.
bool Open(FileProbeDocument& document, const std::wstring& path, std::wstring& kindName)
{
    zkx::EncodedFileHeader header;
    if (dravik::DetectFileKind(path, header)) {
        kindName = header.GetKindName().ToStdWstring();
        if (header.GetKindName() == dravik::MakeDravikScopeFileHeader().GetKindName())
            return document.ReadScopeFile(path, header);
        return document.ReadFile(path, header);
    }
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    if (parsed.code != zk::XmlError::kNone || !document.GetParameters()->ReadParameterList(root)) {
        zkprobe::PrintError(L"zkprobe: neither a document file nor a parameter list: " + path);
        return false;
    }
    if ((zkx::HasScopeRoot(root) && !zkx::ReadScopeData(root, document.GetDeviceScope(0, 0))) ||
        (zkx::HasInternalScopeRoot(root) && !zkx::ReadInternalScopeData(root, document.GetInternalScope(0, 0)))) {
        zkprobe::PrintError(L"zkprobe: unreadable oscilloscope data: " + path);
        return false;
    }
    kindName = L"list";
    document.SetReady();
    return true;
}

int RunRead(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one file");
    zktest::SilentDocumentShell shell;
    FileProbeDocument document(shell);
    std::wstring kind;
    if (!Open(document, args[0], kind))
        return zkprobe::kFailure;
    zkprobe::Print(L"kind=" + kind + L" state=" + std::to_wstring(static_cast<int>(document.GetState())) +
                   L" objects=" + std::to_wstring(document.GetParameters()->GetCount()) +
                   L" scope=" + (document.FindDeviceScope() ? L"1" : L"0") +
                   L" internal=" + (document.FindInternalScope() ? L"1" : L"0"));
    return zkprobe::kSuccess;
}

int RunSave(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 3)
        return zkprobe::UsageError(command, L"expected the input, the output and a kind");
    for (size_t i = 3; i < args.size(); i += 2) {
        wchar_t* end = nullptr;
        const long level = i + 1 < args.size() ? std::wcstol(args[i + 1].c_str(), &end, 10) : 0;
        if (args[i] != L"--level" || end == nullptr || *end != 0 ||
            !zk::CurrentAppServices().SetAccessLevel(static_cast<int>(level)))
            return zkprobe::UsageError(command, L"the only option is --level 2 to 5");
    }
    using Write = bool (*)(FileProbeDocument&, const std::wstring&);
    const std::map<std::wstring, Write> writers = {
        {L"parameter",
         [](FileProbeDocument& d, const std::wstring& p) {
             return d.WriteParameterFile(p, dravik::MakeDravikFileHeader());
         }},
        {L"motor", [](FileProbeDocument& d, const std::wstring& p) { return d.WriteMotorParameterFile(p); }},
        {L"download", [](FileProbeDocument& d, const std::wstring& p) { return d.WriteDownloadFile(p); }},
        {L"scope", [](FileProbeDocument& d, const std::wstring& p) { return d.WriteScopeFile(p); }},
        {L"internal-scope", [](FileProbeDocument& d, const std::wstring& p) { return d.WriteInternalScopeFile(p); }},
        {L"vector-xml",
         [](FileProbeDocument& d, const std::wstring& p) { return d.WriteParameterVectorXml(p, false); }},
        {L"vector-xml-all",
         [](FileProbeDocument& d, const std::wstring& p) { return d.WriteParameterVectorXml(p, true); }},
        {L"csv", [](FileProbeDocument& d, const std::wstring& p) { return d.ExportParameterCsv(p); }},
        {L"eol", [](FileProbeDocument& d, const std::wstring& p) { return d.WriteEolFile(p); }},
    };
    const auto writer = writers.find(args[2]);
    if (writer == writers.end())
        return zkprobe::UsageError(command, L"unknown kind " + args[2]);
    zktest::SilentDocumentShell shell;
    FileProbeDocument document(shell);
    std::wstring kind;
    if (!Open(document, args[0], kind))
        return zkprobe::kFailure;
    return writer->second(document, args[1]) ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
