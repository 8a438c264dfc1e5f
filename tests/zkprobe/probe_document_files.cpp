/*
 * Registers four commands that read a document file or save it as another kind, two through a
 * document of no family and two through the Dravik document. Both pairs share the same run
 * functions and differ only in the factory passed to them. Each run makes a silent shell and a
 * document, then opens the input either as a recognised document file or as a plain parameter
 * list. Reading prints a summary line; saving looks up a writer by its kind word and hands it the
 * opened document. Options for saving are settled before the document is made, since they change
 * the services it runs under.
 */
#include "probe.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/inverter_document_core.h"
#include "support/silent_document_shell.h"
#include "zk/app/app_services.h"
#include "zk/app/headless_app_services.h"
#include "zk/value/number_scan.h"
#include "zk/xml/xml_file.h"
#include "zkx/container/encoded_file_header.h"
#include "zkx/scope/scope_data_xml.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace {

using DocumentFactory = std::unique_ptr<zkx::InverterDocumentCore> (*)(zktest::SilentDocumentShell&);
// Declared ahead because the registrations below name them.
std::unique_ptr<zkx::InverterDocumentCore> MakeFamilyFreeDocument(zktest::SilentDocumentShell& shell);
std::unique_ptr<zkx::InverterDocumentCore> MakeDravikDocument(zktest::SilentDocumentShell& shell);
int RunDocumentRead(const zkprobe::Command& command, const zkprobe::Args& args, DocumentFactory makeDocument);
int RunSave(const zkprobe::Command& command, const zkprobe::Args& args, DocumentFactory makeDocument);

// Shared by both save commands, which each append their own note about the input.
constexpr char kSaveUsage[] =
    "IN OUT parameter|motor|download|scope|internal-scope|vector-xml|vector-xml-all|csv|eol [--level N] [--batch]";

// The lambda fixes the factory, which gives the shared function the two-argument form that a
// command needs.
const zkprobe::Registration documentReadRegistration(zkprobe::MakeCommand(
    "doc-file-read", "FILE",
    [](const zkprobe::Command& c, const zkprobe::Args& a) { return RunDocumentRead(c, a, MakeFamilyFreeDocument); }));
const zkprobe::Registration saveRegistration(zkprobe::MakeCommand(
    "doc-file-save",
    std::string(kSaveUsage) + "  (IN: a document file or a plain parameter list, which may hold oscilloscope elements)",
    [](const zkprobe::Command& c, const zkprobe::Args& a) { return RunSave(c, a, MakeFamilyFreeDocument); }));
// The same through the Dravik family's document, as its file documents open and save.
const zkprobe::Registration dravikReadRegistration(zkprobe::MakeCommand(
    "dravik-file-read", "FILE",
    [](const zkprobe::Command& c, const zkprobe::Args& a) { return RunDocumentRead(c, a, MakeDravikDocument); }));
const zkprobe::Registration dravikSaveRegistration(zkprobe::MakeCommand(
    "dravik-file-save", std::string(kSaveUsage) + "  (IN: a Dravik document file)",
    [](const zkprobe::Command& c, const zkprobe::Args& a) { return RunSave(c, a, MakeDravikDocument); }));

// Batch runs confirm nothing: the motor file's data-set check refuses to guess.
class BatchServices : public zk::HeadlessAppServices {
public:
    bool IsBatchMode() const override { return true; }
};

// A document of no family that keeps its files in the Dravik kinds.
class FileProbeDocument : public zkx::InverterDocumentCore, public zkx::FamilyFeatures {
public:
    // The document starts with an empty parameter vector of its own.
    explicit FileProbeDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        // The object serves as its own feature provider. This has to happen in the constructor
        // body: the FamilyFeatures base is built after InverterDocumentCore, so it isn't ready
        // while that base is being initialised.
        UseFamilyFeatures(*this);
    }
    // Overwrites the header for whatever kind is asked and always reports success.
    bool MakeFileHeader(FileKind kind, zkx::EncodedFileHeader& header) const override
    {
        header = dravik::MakeDravikKindHeader(kind);
        return true;
    }
};

std::unique_ptr<zkx::InverterDocumentCore> MakeFamilyFreeDocument(zktest::SilentDocumentShell& shell)
{
    return std::make_unique<FileProbeDocument>(shell);
}

// Without templates: the probe reads what the file holds, nothing more.
std::unique_ptr<zkx::InverterDocumentCore> MakeDravikDocument(zktest::SilentDocumentShell& shell)
{
    return std::make_unique<dravik::DravikDocumentCore>(shell, nullptr);
}

// A document file of any Dravik kind (a scope file as its document opens
// it), else a plain parameter list with its oscilloscope elements.
bool Open(zkx::InverterDocumentCore& document, const std::wstring& path, std::wstring& kindName)
{
    // Filled in by the detection below and then passed on, so the reader works with the header
    // that was recognised.
    zkx::EncodedFileHeader header;
    if (dravik::DetectFileKind(path, header)) {
        // Set before the file is read, so the name is filled in even when reading then fails.
        kindName = header.GetKindName().ToStdWstring();
        // Scope files are told apart by the kind name in the header and need their own reader;
        // every other recognised kind takes the general one.
        if (header.GetKindName() == dravik::MakeDravikScopeFileHeader().GetKindName())
            return document.Files().ReadScopeFile(path, header);
        return document.Files().ReadFile(path, header);
    }
    // Reached only when the file wasn't recognised as a document, so reading or format trouble
    // from here on concerns a plain XML list.
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    // The parse result is tested first, so a tree from a failed parse is never read. Both failures
    // give the same message.
    if (parsed.code != zk::XmlError::kNone || !document.Files().ReadParameterListOf(root, path)) {
        zkprobe::PrintError(L"zkprobe: neither a document file nor a parameter list: " + path);
        return false;
    }
    // Oscilloscope elements are optional, but once present they must be readable or the whole open
    // fails. The tests run left to right, so a scope object is asked for only when the list holds
    // its element.
    if ((zkx::HasScopeRoot(root) && !zkx::ReadScopeData(root, document.Scopes().GetDeviceScope(0, 0))) ||
        (zkx::HasInternalScopeRoot(root) && !zkx::ReadInternalScopeData(root, document.Scopes().GetInternalScope(0, 0)))) {
        zkprobe::PrintError(L"zkprobe: unreadable oscilloscope data: " + path);
        return false;
    }
    // Assigned after every part has been read; a failed list leaves the name as it was.
    kindName = L"list";
    // The list was put together here from separate parts, so the document has to be marked ready
    // by hand.
    document.SetReady();
    return true;
}

int RunDocumentRead(const zkprobe::Command& command, const zkprobe::Args& args, DocumentFactory makeDocument)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one file");
    // Declared before the document, which refers to it, and so destroyed after it.
    zktest::SilentDocumentShell shell;
    const std::unique_ptr<zkx::InverterDocumentCore> made = makeDocument(shell);
    zkx::InverterDocumentCore& document = *made;
    std::wstring kind;
    if (!Open(document, args[0], kind))
        return zkprobe::kFailure;
    // The state is printed as its plain number. The two scope fields are 1 when the document holds
    // such a scope after opening and 0 when it doesn't.
    zkprobe::Print(L"kind=" + kind + L" state=" + std::to_wstring(static_cast<int>(document.GetState())) +
                   L" objects=" + std::to_wstring(document.GetParameters()->GetCount()) +
                   L" scope=" + (document.Scopes().FindDeviceScope() ? L"1" : L"0") +
                   L" internal=" + (document.Scopes().FindInternalScope() ? L"1" : L"0"));
    return zkprobe::kSuccess;
}

int RunSave(const zkprobe::Command& command, const zkprobe::Args& args, DocumentFactory makeDocument)
{
    if (args.size() < 3)
        return zkprobe::UsageError(command, L"expected the input, the output and a kind");
    // Declared ahead of the installation, so the services still exist when the installation is
    // undone at the end.
    BatchServices batchServices;
    // Stays empty without --batch, and the services already in force are then used.
    std::optional<zk::AppServicesInstallation> batch;
    // The level is only remembered during the loop, so --level and --batch may come in either
    // order.
    std::optional<int> level;
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == L"--batch") {
            batch.emplace(batchServices);
            continue;
        }
        // A --level with nothing after it is refused here, which makes the increment below stay
        // inside the arguments.
        if (args[i] != L"--level" || i + 1 == args.size())
            return zkprobe::UsageError(command, L"the options are --level 2 to 5 and --batch");
        // Decimal only: for "0x3" the scan ends at the x and the text is refused. Whether the
        // level is one of 2 to 5 is left to SetAccessLevel.
        const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(args[++i].c_str(), zk::SignedRules(10));
        if (*scan.end != 0 || scan.status == zk::IntegerScanStatus::OutOfRange)
            return zkprobe::UsageError(command, L"the options are --level 2 to 5 and --batch");
        level = static_cast<int>(static_cast<int64_t>(scan.bits));
    }
    // After the batch services are in place: the level belongs to the services.
    if (level && !zk::CurrentAppServices().SetAccessLevel(*level))
        return zkprobe::UsageError(command, L"the options are --level 2 to 5 and --batch");
    using Write = bool (*)(zkx::InverterDocumentCore&, const std::wstring&);
    // Maps each kind word to a function that takes the document and the output path and returns
    // whether the file was written. The lambdas capture nothing, so they convert to plain function
    // pointers. A new kind needs an entry here and a word in the usage text.
    const std::map<std::wstring, Write> writers = {
        {L"parameter",
         [](zkx::InverterDocumentCore& d, const std::wstring& p) {
             // The header is the Dravik one for both factories, so a document of no family also
             // writes its parameter file in that form.
             return d.Files().WriteParameterFile(p, dravik::MakeDravikFileHeader());
         }},
        {L"motor", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteMotorParameterFile(p); }},
        {L"download", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteDownloadFile(p); }},
        {L"scope", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteScopeFile(p); }},
        {L"internal-scope", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteInternalScopeFile(p); }},
        {L"vector-xml",
         [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteParameterVectorXml(p, false); }},
        {L"vector-xml-all",
         [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteParameterVectorXml(p, true); }},
        {L"csv", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().ExportParameterCsv(p); }},
        {L"eol", [](zkx::InverterDocumentCore& d, const std::wstring& p) { return d.Files().WriteEolFile(p); }},
    };
    // Looked up before the input is opened, so a misspelt kind is a usage error and neither file
    // is touched.
    const auto writer = writers.find(args[2]);
    if (writer == writers.end())
        return zkprobe::UsageError(command, L"unknown kind " + args[2]);
    zktest::SilentDocumentShell shell;
    const std::unique_ptr<zkx::InverterDocumentCore> made = makeDocument(shell);
    zkx::InverterDocumentCore& document = *made;
    std::wstring kind;
    // If the input can't be opened the writer is never called, so an existing output file stays as
    // it is.
    if (!Open(document, args[0], kind))
        return zkprobe::kFailure;
    // The writer's answer becomes the exit code; nothing is printed here when writing fails.
    return writer->second(document, args[1]) ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
