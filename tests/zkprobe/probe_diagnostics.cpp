/*
 * Registers five probe commands that run the diagnostics models without a window and print their
 * results as text lines. The commands that take a parameter list check their arguments first, then
 * build a document on a silent shell and fill it from the XML file. After that they set what the
 * command line or the drive family supplies, such as a feature byte, the firmware version or the
 * templates, and at last question the model. That order matters, because the models take what they
 * show from the document. The two name commands need no document and print the verdict of a single
 * check.
 */
#include "probe.h"
#include "probe_document_support.h"

#include "charts/core/charts_number.h"
#include "diagnostics/model/drive_name_checks.h"
#include "diagnostics/model/error_state_model.h"
#include "diagnostics/model/multipump_model.h"
#include "diagnostics/model/utilisation_model.h"
#include "drives/dravik/document/dravik_family.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "zk/app/headless_app_services.h"
#include "zk/value/number_scan.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// A run at the access level the command names.
class DiagnosticsProbeServices : public zk::HeadlessAppServices {
public:
    // Read afresh on each call, so a command can set it after construction; it should be set
    // before the services are installed.
    int level = zk::kStartAccessLevel;
    int GetAccessLevel() const override { return level; }
};

// A document of the list that prints every request it is asked for.
class ChronologyDocument : public zkprobe::ProbeDocument {
public:
    using ProbeDocument::ProbeDocument;

    // Starts as zeros; a command that tests a feature sets the one byte it needs before it asks
    // the model.
    FeatureBlock features{};
    FeatureBlock GetFeatureBlock() const override { return features; }
    // Answers true although no drive is connected, so the caller goes on as if the request had
    // been taken. The printed lines show which values were asked for, in the order of the calls.
    bool RequestValue(zkx::NativeID id) override
    {
        zkprobe::Print(L"request " + Hex(id));
        return true;
    }
    bool RequestZivType11Values() override
    {
        zkprobe::Print(L"request history");
        return true;
    }
    // Upper-case digits without padding: 0xC0001 gives "0xC0001" and zero gives "0x0". The longest
    // result has ten characters, which leaves room in the buffer.
    static std::wstring Hex(uint32_t value)
    {
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"0x%X", value);
        return text;
    }
};

// Takes a whole text as an unsigned 32-bit number and gives no value for anything else. "0x1F"
// gives 31, while "12x" is refused because the scan stops before the end of the text.
std::optional<uint32_t> ReadChronologyNumber(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::UnsignedRules(0));
    // The empty text is tested before its first character is read. The minus sign is refused here
    // by itself, and the last test keeps the cast below from dropping bits: 0x100000000 is one too
    // large.
    if (text.empty() || text[0] == L'-' || *scan.end != 0 || scan.status != zk::IntegerScanStatus::Ok ||
        scan.bits > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<uint32_t>(scan.bits);
}

// error-chronology LIST.xml [--level N] [--vendor TEXT] [--firmware 0xV] [--features HEX] [--history on|off]
int RunErrorChronology(const Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a parameter list");
    DiagnosticsProbeServices services;
    // Without --level and --vendor the model sees a viewer at the start level with no vendor text.
    diagnostics::ErrorStateViewer viewer{zk::kStartAccessLevel, L""};
    uint32_t firmware = 0;
    uint32_t features = 0;
    bool history = true;
    // The list stands at index 0, so options begin at 1. Each round consumes an option and its
    // value, the value through the increment further down.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::wstring& option = args[i];
        // Tested before the option's name is looked at, so a misspelt option at the very end is
        // also reported as lacking a value.
        if (i + 1 >= args.size())
            return zkprobe::UsageError(command, L"a value is missing after " + option);
        const std::wstring& value = args[++i];
        if (option == L"--vendor") {
            viewer.vendor = value;
            continue;
        }
        if (option == L"--history") {
            if (value != L"on" && value != L"off")
                return zkprobe::UsageError(command, L"--history takes on or off");
            history = value == L"on";
            continue;
        }
        // Features are hexadecimal with or without the prefix: "12" becomes "0x12", which is 18.
        // For --level and --firmware the text stays as typed, so there "12" is twelve.
        const auto number = ReadChronologyNumber(option == L"--features" && value.rfind(L"0x", 0) != 0 ? L"0x" + value : value);
        if (!number)
            return zkprobe::UsageError(command, L"not a number: " + value);
        // The range is part of each match. A value such as --level 300 matches no branch and ends
        // in the usage error at the bottom.
        if (option == L"--level" && *number <= 255)
            viewer.accessLevel = static_cast<int>(*number);
        else if (option == L"--firmware")
            firmware = *number;
        else if (option == L"--features" && *number <= 0xFF)
            features = *number;
        else
            return zkprobe::UsageError(command, L"unknown option or value: " + option + L" " + value);
    }
    // The viewer and the services get the same level, so the model and code that asks the services
    // can't disagree about it.
    services.level = viewer.accessLevel;
    // Installed before the document is made and kept until the function returns. The services are
    // declared earlier and so outlive their installation.
    const zk::AppServicesInstallation installation(services);
    zktest::SilentDocumentShell shell;
    ChronologyDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // The cast loses nothing, since the option loop refused values above 0xFF.
    document.features[2] = static_cast<uint8_t>(features);
    // Set even without --firmware, and then to 0. It follows the reading of the list, so the
    // command line has the last word.
    document.Device().SetFirmwareVersion(firmware);

    // Runs before the model is built, so request lines come ahead of the rows in the output.
    diagnostics::ErrorStateModel::RequestValues(document, history);
    const diagnostics::ErrorStateModel model(document, viewer);
    dravik::DravikParameterTemplates templates;
    const auto chronology = model.ReadChronology(document);
    // An empty chronology gets a line of its own, so a checker can tell it from a run that stopped
    // early.
    if (chronology.empty())
        zkprobe::Print(L"row none");
    // The columns are the id, the time stamp, the active time, the error number and the text that
    // the templates hold for that number.
    for (const diagnostics::ErrorHistoryEntry& entry : chronology)
        zkprobe::Print(L"row " + ChronologyDocument::Hex(entry.id) + L" " + diagnostics::FormatErrorTime(entry.timeStamp) +
                       L" " + diagnostics::FormatErrorTime(entry.activeTime) + L" " + std::to_wstring(entry.number) +
                       L" " + templates.GetErrorText(entry.number));
    const auto errorText = [&](uint32_t number) { return templates.GetErrorText(number); };
    for (const diagnostics::ErrorCounterEntry& entry : diagnostics::ErrorStateModel::ReadCounters(document)) {
        // Columns 1 to 3 are printed; column 0 of the row is left out.
        const auto row = diagnostics::ErrorStateModel::CounterRow(entry, errorText);
        zkprobe::Print(L"counter " + row[1] + L" " + row[2] + L" " + row[3]);
    }
    return zkprobe::kSuccess;
}

// Constructing this object at namespace scope enters the command, so nothing else here has to call
// the run function.
const zkprobe::Registration errorChronologyRegistration(zkprobe::MakeCommand(
    "error-chronology", "LIST.xml [--level N] [--vendor TEXT] [--firmware 0xV] [--features HEX] [--history on|off]",
    RunErrorChronology));

// Every id brings its own leading space, so the result can be appended straight to a word, and an
// empty list adds nothing.
std::wstring JoinedIds(const std::vector<zkx::NativeID>& ids)
{
    std::wstring text;
    for (zkx::NativeID id : ids)
        text += L" " + ChronologyDocument::Hex(id);
    return text;
}

// Two lower-case digits per channel: red 255, green 0, blue 16 gives "#ff0010".
std::wstring SliceColourText(const zk::Colour& colour)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// Pairs labels and cells by index and stops at the end of the shorter list. Row numbers count from
// 0.
void PrintRows(const wchar_t* table, const std::vector<std::wstring>& labels, const std::vector<std::wstring>& cells)
{
    for (size_t i = 0; i < labels.size() && i < cells.size(); ++i)
        zkprobe::Print(std::wstring(table) + L" " + std::to_wstring(i) + L" " + labels[i] + L" " + cells[i]);
}

// utilisation LIST.xml [--features HEX]: the records asked for, the three
// tables and the six slice lists; HEX is feature byte 6.
int RunUtilisation(const Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a parameter list");
    uint32_t features = 0;
    // The option is accepted in one place only, after the list and with its value. Two arguments,
    // or more than three, reach the usage error below.
    if (args.size() == 3 && args[1] == L"--features") {
        // The text is read as hexadecimal either way: "10" and "0x10" both give 16.
        const auto number = ReadChronologyNumber(args[2].rfind(L"0x", 0) == 0 ? args[2] : L"0x" + args[2]);
        if (!number || *number > 0xFF)
            return zkprobe::UsageError(command, L"not a feature byte: " + args[2]);
        features = *number;
    } else if (args.size() != 1) {
        return zkprobe::UsageError(command, L"expected LIST.xml [--features HEX]");
    }
    zktest::SilentDocumentShell shell;
    ChronologyDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // Placed before the model is constructed from the document, so the model can't be built on the
    // zeroed block.
    document.features[diagnostics::kExtensionFeatureByte] = static_cast<uint8_t>(features);

    using diagnostics::UtilisationModel;
    const UtilisationModel model(document);
    // These ids are listed by the model and printed here; this command doesn't send them to the
    // document as requests.
    zkprobe::Print(L"requests" + JoinedIds(model.GetRequestIds()));
    PrintRows(L"temperature", UtilisationModel::TemperatureRowLabels(document),
              UtilisationModel::TemperatureCells(document));
    const auto loadLabels = UtilisationModel::LoadRowLabels(document);
    const auto loadRows = UtilisationModel::LoadCells(document);
    // Rows are matched to labels by index without a bound of their own, so the model has to return
    // a row of cells for every label.
    for (size_t i = 0; i < loadLabels.size(); ++i) {
        std::wstring line = L"load " + std::to_wstring(i) + L" " + loadLabels[i];
        for (const std::wstring& cell : loadRows[i])
            line += L" " + cell;
        zkprobe::Print(line);
    }
    // The model decides whether this table exists. Without it no "extended" line appears at all.
    if (model.HasExtendedTable())
        PrintRows(L"extended", UtilisationModel::ExtendedRowLabels(document), UtilisationModel::ExtendedCells(document));
    // The cast relies on the enumeration's values running from 0 without gaps up to this count.
    for (size_t k = 0; k < diagnostics::kUtilisationReferences; ++k) {
        std::wstring line = L"slices " + std::to_wstring(k);
        // A slice is printed as label, equals sign, value and colour without spaces between them,
        // as in "A=5#ff0010". A reference without slices still gets its numbered line.
        for (const charts::ChartSliceData& slice : model.GetSlices(static_cast<diagnostics::UtilisationReference>(k)))
            line += L" " + slice.GetLabel() + L"=" + charts::FormatChartNumber(slice.GetValue()) +
                    SliceColourText(slice.GetColour());
        zkprobe::Print(line);
    }
    return zkprobe::kSuccess;
}

const zkprobe::Registration utilisationRegistration(
    zkprobe::MakeCommand("utilisation", "LIST.xml [--features HEX]", RunUtilisation));

// profinet-name [--extended] TEXT: "valid", or "invalid", the message key and for a bad character its position.
int RunProfinetName(const Command& command, const Args& args)
{
    // The option counts only as the first of two arguments. Given alone, "--extended" is itself
    // the name to be checked.
    const bool extended = args.size() == 2 && args[0] == L"--extended";
    if (args.size() != 1 && !extended)
        return zkprobe::UsageError(command, L"expected one name");
    // The name is the last argument in both accepted forms.
    const diagnostics::ProfinetNameCheck check = diagnostics::CheckProfinetName(args.back(), extended);
    if (check.Valid()) {
        zkprobe::Print(L"valid");
        return zkprobe::kSuccess;
    }
    // An invalid name is a normal answer: the command still ends with success, and the verdict
    // stands in the output alone.
    std::wstring line = L"invalid " + std::wstring(diagnostics::ProfinetNameFaultKey(check.fault));
    if (check.fault == diagnostics::ProfinetNameFault::kInvalidChar)
        line += L" " + std::to_wstring(check.position);
    zkprobe::Print(line);
    return zkprobe::kSuccess;
}

const zkprobe::Registration profinetNameRegistration(
    zkprobe::MakeCommand("profinet-name", "[--extended] TEXT", RunProfinetName));

int RunBluetoothName(const Command& command, const Args& args)
{
    // The name must arrive as one argument, so a name with spaces has to be quoted in the shell.
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one name");
    // The check answers true for a bad name, hence the order of the two words.
    zkprobe::Print(diagnostics::IsInvalidBluetoothName(args[0]) ? L"invalid" : L"valid");
    return zkprobe::kSuccess;
}

const zkprobe::Registration bluetoothNameRegistration(
    zkprobe::MakeCommand("bluetooth-name", "TEXT", RunBluetoothName));


// A cell's text on one line: line breaks and backslashes escaped.
std::wstring EscapedCellText(const std::wstring& text)
{
    std::wstring escaped;
    // Backslashes are doubled so the escaping stays reversible: a line break becomes \n, while a
    // backslash followed by the letter n becomes \\n.
    for (wchar_t c : text) {
        if (c == L'\n')
            escaped += L"\\n";
        else if (c == L'\\')
            escaped += L"\\\\";
        else
            escaped += c;
    }
    return escaped;
}

// A Dravik drive's list: a pump counts as running by the motor current its
// family names.
class DravikListDocument : public ChronologyDocument {
public:
    using ChronologyDocument::ChronologyDocument;
    const zkx::DriveFamily& Family() const override { return family_; }

private:
    // Held by the document itself, so the reference that Family() returns stays valid as long as
    // the document does.
    zktest::TestFamily family_{dravik::DravikFamily::Instance().Capabilities(), {}};
};

// multipump LIST.xml [--lang CODE]: the mode, the acknowledge state, every
// cell of the grid after one fill ("r c #RRGGBB text") and the one-second
// requests. CODE chooses the description tables' language and the locale of
// the numbers (CODE.UTF-8).
// The mode, the acknowledgement and the grid of one pump-group document.
bool PrintMultiPump(const std::wstring& path)
{
    // Shell and document are made anew for each list, so no values carry over from one case to the
    // next. The result is false only when the list can't be read.
    zktest::SilentDocumentShell shell;
    DravikListDocument document(shell);
    if (!zkprobe::ReadParameterListFile(path, document))
        return false;
    // The document takes ownership of the templates. They are in place before the model is first
    // asked, so mode and cells are decided with them.
    document.Templates().SetTemplates(std::make_unique<dravik::DravikParameterTemplates>());
    using diagnostics::MultiPumpModel;
    const diagnostics::MultiPumpMode mode = MultiPumpModel::DecideMode(document);
    // The message is printed only in text mode. The grid below is filled and printed in both
    // modes.
    zkprobe::Print(mode.grid ? std::wstring(L"mode grid") : L"mode text \"" + mode.message + L"\"");
    zkprobe::Print(MultiPumpModel::CanAcknowledge(document) ? L"ack on" : L"ack off");
    MultiPumpModel model;
    model.Fill(document);
    for (int row = 0; row < MultiPumpModel::kRows; ++row)
        for (int column = 0; column < MultiPumpModel::kColumns; ++column) {
            const diagnostics::MultiPumpCell& cell = model.GetCell(row, column);
            std::wstring colour = SliceColourText(cell.background);
            // The helper writes lower-case digits and this command's format wants upper case:
            // "#ff8000" becomes "#FF8000".
            for (wchar_t& c : colour)
                c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
            zkprobe::Print(std::to_wstring(row) + L" " + std::to_wstring(column) + L" " + colour + L" " +
                           EscapedCellText(cell.text));
        }
    const auto requests = MultiPumpModel::RequestIds();
    // The ids are copied into a vector because JoinedIds takes one.
    zkprobe::Print(L"requests" + JoinedIds({requests.begin(), requests.end()}));
    return true;
}

// Several documents in one run, one after the other: a checker with many
// cases starts the program once.
int RunMultiPump(const Command& command, const Args& args)
{
    // The language form has exactly three arguments and so names a single list.
    const bool withLanguage = args.size() == 3 && args[1] == L"--lang";
    // Outside that form, anything beginning with two dashes is refused; otherwise a misplaced
    // option would be opened as a list.
    const bool anyOption =
        std::any_of(args.begin(), args.end(), [](const std::wstring& arg) { return arg.starts_with(L"--"); });
    if (args.empty() || (anyOption && !withLanguage))
        return zkprobe::UsageError(command, L"expected LIST.xml... or LIST.xml --lang CODE");
    locale_t numbers = nullptr;
    if (withLanguage) {
        const std::string name(args[2].begin(), args[2].end());
        // A null result means that the system can't supply this locale; the command then stops
        // before any setting has been changed.
        numbers = newlocale(LC_ALL_MASK, (name + ".UTF-8").c_str(), nullptr);
        if (numbers == nullptr)
            return zkprobe::UsageError(command, L"no locale " + args[2]);
        // The current sources are copied and only the language is replaced, so the other settings
        // remain.
        zkx::DescriptionSources sources = zkx::GetDescriptionSources();
        sources.language = args[2];
        zkx::SetDescriptionSources(sources);
    }
    // uselocale switches the calling thread only and returns the locale that was in force, which
    // is needed for the way back.
    const locale_t previous = numbers != nullptr ? uselocale(numbers) : nullptr;
    int result = zkprobe::kSuccess;
    // With a language only the first argument is a list. The loop ends at the first list that
    // fails, and later ones aren't opened.
    for (std::size_t at = 0; at < (withLanguage ? 1 : args.size()) && result == zkprobe::kSuccess; ++at)
        result = PrintMultiPump(args[at]) ? zkprobe::kSuccess : zkprobe::kFailure;
    // The thread must leave the locale before it is freed, so the earlier one is restored first.
    if (numbers != nullptr) {
        uselocale(previous);
        freelocale(numbers);
    }
    return result;
}

const zkprobe::Registration multiPumpRegistration(
    zkprobe::MakeCommand("multipump", "LIST.xml... | LIST.xml --lang CODE", RunMultiPump));

} // namespace
