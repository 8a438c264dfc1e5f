/*
 * Runs a configuration file through the import, or a payback choices file through its reader, and
 * prints the outcome. The import works on a document whose parameter writes do nothing, optionally
 * filled from a list first. The choices command can load a language before reading, because the
 * choices refer to texts. Both turn a failed step into the failure status.
 */
#include "probe.h"
#include "probe_document_support.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "panels/model/payback/amortisation_choices.h"
#include "panels/model/payback/amortisation_texts.h"
#include "parameters/model/config_import.h"
#include "support/silent_document_shell.h"
#include "zk/format/wide_printf.h"
#include "zk/language/language_tables.h"
#include "zk/platform/program_file.h"

#include <string>
#include <vector>

namespace {

using zkprobe::Args;

int RunConfigImport(const zkprobe::Command& command, const Args& args);
int RunPaybackChoices(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration configImportRegistration(
    zkprobe::MakeCommand("config-import", "FILE para|hmi [LIST.xml]", RunConfigImport));
const zkprobe::Registration paybackChoicesRegistration(
    zkprobe::MakeCommand("payback-choices", "FILE [--lang CODE]", RunPaybackChoices));

// A Dravik document with the shipped tables beside the program, writing nothing.
class ImportDocument : public dravik::DravikDocumentCore {
public:
    explicit ImportDocument(zktest::SilentDocumentShell& shell) : DravikDocumentCore(shell) {}
    // Answers 0 to each write without storing or sending the value.
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
};

int RunConfigImport(const zkprobe::Command& command, const Args& args)
{
    if ((args.size() != 2 && args.size() != 3) || (args[1] != L"para" && args[1] != L"hmi"))
        return zkprobe::UsageError(command, L"expected a file, para or hmi, and maybe a parameter list");
    zktest::SilentDocumentShell shell;
    ImportDocument document(shell);
    // The list is read before the import, so that the import finds its parameters in the document.
    if (args.size() == 3 && !zkprobe::ReadParameterListFile(args[2], document))
        return zkprobe::kFailure;
    // The check above lets through just para and hmi, so anything but para here means hmi and
    // group 14.
    const uint16_t group = args[1] == L"para" ? 2 : 14;
    const zkx::ConfigImportResult result = zkx::ImportConfigFile(document, group, args[0]);
    // Printed before the status is looked at, so rows created ahead of a failure are shown too.
    for (const zkx::ConfigImportCreated& created : result.created)
        zkprobe::Print(zk::FormatWide(L"row %u index %u id=0x%X", created.row, created.index, created.id));
    if (result.status != zkx::ConfigImportStatus::kImported) {
        zkprobe::Print(zkx::ConfigImportFailureText(result.status, args[0]));
        return zkprobe::kFailure;
    }
    if (!result.report.empty())
        zkprobe::Print(result.report);
    return zkprobe::kSuccess;
}

// Turns the language loader's error callback into error lines; the second argument is dropped.
class ErrorLines : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>*) override { zkprobe::PrintError(text); }
};

int RunPaybackChoices(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 1 && !(args.size() == 3 && args[1] == L"--lang"))
        return zkprobe::UsageError(command, L"expected a choices file and maybe --lang CODE");
    // Pulls in the texts the choices refer to.
    (void)zkx::texts::amortisation::Title.GetKey();
    if (args.size() == 3) {
        // Looked for beside the program file, so the working directory does not matter.
        zk::LanguageTables tables((zk::platform::ProgramFile().parent_path() / "resources").wstring());
        ErrorLines messages;
        // Nothing more is printed here, since what the loader reports goes through messages.
        if (!tables.LoadLanguage(args[2], messages))
            return zkprobe::kFailure;
    }
    const zkx::AmortisationChoices read = zkx::ReadAmortisationChoices(args[0]);
    // Only an XML error fails the command. With another status the loop below prints whatever
    // choices there are, maybe none.
    if (read.status == zkx::AmortisationChoicesStatus::kXmlError) {
        zkprobe::Print(read.errorText);
        return zkprobe::kFailure;
    }
    for (const zkx::AmortisationChoice& choice : read.choices)
        zkprobe::Print(choice.load + L"|" + choice.type + L"|" + choice.powerText + L"|" + choice.file);
    return zkprobe::kSuccess;
}

} // namespace
