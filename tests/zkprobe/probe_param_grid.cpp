/*
 * Loads a parameter list into a document and prints or exports what the grid makes of it, or
 * counts the values a compare file brings. The two grid commands differ in where the mode stands,
 * whether --comma is taken and what they do with the finished model. RunOnGridProbe does the
 * shared part in order: options, document, model, then the caller's work, whose status becomes the
 * command's. The compare command builds its own document, of the Dravik family. An access level
 * goes straight to the application services and is not kept in the options.
 */
#include "probe.h"
#include "drives/named_family_test_support.h"
#include "probe_document_support.h"

#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "parameters/model/parameter_compare_file.h"
#include "parameters/model/parameter_grid_export.h"
#include "parameters/model/parameter_grid_model.h"
#include "support/silent_document_shell.h"
#include "zk/app/app_services.h"
#include "zk/value/number_scan.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// Declared ahead because the registrations below name these functions before their bodies.
int RunParamGrid(const zkprobe::Command& command, const zkprobe::Args& args);
int RunGridExport(const zkprobe::Command& command, const zkprobe::Args& args);
int RunCompareLoad(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration paramGrid(zkprobe::MakeCommand(
    "param-grid", "LIST.xml values|selection|admin|mmi [--filter G] [--level L] [--compare FILE] [--datasets]",
    RunParamGrid));
const zkprobe::Registration gridExport(zkprobe::MakeCommand(
    "grid-export",
    "LIST.xml OUT values|selection|admin|mmi [--comma] [--filter G] [--level L] [--compare FILE] [--datasets]",
    RunGridExport));
const zkprobe::Registration compareLoad(zkprobe::MakeCommand("compare-load", "LIST.xml FILE", RunCompareLoad));

// A file document of no family: nothing is sent anywhere.
class GridProbeDocument : public zkx::InverterDocumentCore {
public:
    explicit GridProbeDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    // dravik is looked up on each call, so setting it after construction changes the family from
    // then on.
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(dravik, false); }
    bool dravik = false;
};

struct GridProbeOptions {
    zkx::ParameterGridMode mode = zkx::ParameterGridMode::kValues;
    // -1 is what the grid gets as its group filter when --filter is not given.
    int32_t filter = -1;
    std::wstring compareFile;
    bool dataSets = false;
    bool comma = false;
};

// Sets number only on success. The scan is wider than the result, so the range is checked before
// the cast: 3000000000 is above 2147483647 and is refused instead of wrapping to a negative
// number.
bool ReadGridProbeNumber(const std::wstring& text, int32_t& number)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(0));
    if (text.empty() || *scan.end != 0 || scan.status != zk::IntegerScanStatus::Ok)
        return false;
    const auto value = static_cast<long long>(scan.bits);
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    number = static_cast<int32_t>(value);
    return true;
}

std::wstring ColourText(const zk::Colour& colour)
{
    return std::to_wstring(colour.red) + L"," + std::to_wstring(colour.green) + L"," + std::to_wstring(colour.blue);
}

const wchar_t* FontText(zkx::ParameterGridFont font)
{
    // Without a default label the compiler can warn when an enumerator is added. kNormal and a
    // value not listed here both reach the return below the switch.
    switch (font) {
    case zkx::ParameterGridFont::kModified:
        return L"modified";
    case zkx::ParameterGridFont::kModifiedFile:
        return L"modified-file";
    case zkx::ParameterGridFont::kNormal:
        break;
    }
    return L"normal";
}

const wchar_t* EditorText(zkx::ParameterGridEditor editor)
{
    switch (editor) {
    case zkx::ParameterGridEditor::kDouble:
        return L"double";
    case zkx::ParameterGridEditor::kLong:
        return L"long";
    case zkx::ParameterGridEditor::kString:
        return L"string";
    case zkx::ParameterGridEditor::kChoice:
        return L"choice";
    case zkx::ParameterGridEditor::kNone:
        break;
    }
    return L"none";
}

std::wstring JoinWithTabs(const std::vector<std::wstring>& texts)
{
    // The separator goes before each text but the first, so empty cells keep their column: a, an
    // empty text and b give a, two tabs, b.
    std::wstring line;
    for (size_t i = 0; i < texts.size(); ++i)
        line += (i == 0 ? L"" : L"\t") + texts[i];
    return line;
}

// The mode at modeAt, the options after it; "--comma" only where the command takes it.
int ReadGridProbeOptions(const zkprobe::Command& command, const zkprobe::Args& args, size_t modeAt, bool takesComma,
                         GridProbeOptions& options)
{
    static const std::map<std::wstring, zkx::ParameterGridMode> kModes = {
        {L"values", zkx::ParameterGridMode::kValues},
        {L"selection", zkx::ParameterGridMode::kSelection},
        {L"admin", zkx::ParameterGridMode::kAdministration},
        {L"mmi", zkx::ParameterGridMode::kMmiAdministration},
    };
    // The caller must have checked that args[modeAt] exists, as both grid commands do.
    const auto mode = kModes.find(args[modeAt]);
    if (mode == kModes.end())
        return zkprobe::UsageError(command, L"unknown mode " + args[modeAt]);
    options.mode = mode->second;
    for (size_t i = modeAt + 1; i < args.size(); ++i) {
        // An option whose value is absent or not a number matches no branch but the last, with i
        // still on the option, so --filter x is reported as unknown option --filter.
        const bool hasValue = i + 1 < args.size();
        int32_t number = 0;
        if (args[i] == L"--datasets") {
            options.dataSets = true;
        } else if (args[i] == L"--comma" && takesComma) {
            options.comma = true;
        } else if (args[i] == L"--filter" && hasValue && ReadGridProbeNumber(args[i + 1], number)) {
            options.filter = number;
            ++i;
        } else if (args[i] == L"--level" && hasValue && ReadGridProbeNumber(args[i + 1], number)) {
            // The level takes effect while the options are being read, before the list is loaded
            // and the grid is shown. It is not taken back here if a later option is refused.
            if (!zk::CurrentAppServices().SetAccessLevel(number))
                return zkprobe::UsageError(command, L"the level is 2 to 5");
            ++i;
        } else if (args[i] == L"--compare" && hasValue) {
            options.compareFile = args[++i];
        } else {
            return zkprobe::UsageError(command, L"unknown option " + args[i]);
        }
    }
    return zkprobe::kSuccess;
}

// The list with the options' compare values and data sets; false after a report.
bool ReadGridProbeDocument(const std::wstring& list, const GridProbeOptions& options,
                           zktest::SilentDocumentShell& shell, GridProbeDocument& document)
{
    if (!zkprobe::ReadParameterListFile(list, document))
        return false;
    if (!options.compareFile.empty()) {
        // The compare list gets a document of its own, so reading it does not touch the values to
        // be shown. That document ends with this block.
        GridProbeDocument compared(shell);
        if (!zkprobe::ReadParameterListFile(options.compareFile, compared))
            return false;
        document.Comparison().SetCompareValues(*compared.GetParameters());
    }
    // Stored after the list is read, so that the 1 is not overwritten by a selection the list may
    // carry.
    if (options.dataSets)
        document.GetParameters()->CreateAndSet(zkx::kDataSetSelectionId, zkx::kValueKey, zk::VariantValue(1),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
    return true;
}

// Reads the options from modeAt on and the list, shows the grid and hands it
// to the work, whose status is the command's.
int RunOnGridProbe(const zkprobe::Command& command, const zkprobe::Args& args, size_t modeAt, bool takesComma,
                   const std::function<int(zkx::ParameterGridModel&, const GridProbeOptions&)>& work)
{
    GridProbeOptions options;
    // The options come first so that a wrong command line is reported without reading a list.
    if (const int status = ReadGridProbeOptions(command, args, modeAt, takesComma, options);
        status != zkprobe::kSuccess)
        return status;
    // Shell, document and model are destroyed in reverse order, so each one outlives what is built
    // on it.
    zktest::SilentDocumentShell shell;
    GridProbeDocument document(shell);
    if (!ReadGridProbeDocument(args[0], options, shell, document))
        return zkprobe::kFailure;
    // Just the address is handed over. Declared before the model, the listener outlives it.
    int listener = 0;
    zkx::ParameterGridModel model(&listener);
    zkx::ParameterGridRequest request;
    request.mode = options.mode;
    request.groupFilter = options.filter;
    model.Show(&document, request);
    return work(model, options);
}

int RunGridExport(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 3)
        return zkprobe::UsageError(command, L"expected a list, a target and a mode");
    // The mode stands after OUT, at index 2. The lambda may hold args by reference because the
    // work runs before RunOnGridProbe returns.
    return RunOnGridProbe(command, args, 2, true, [&](zkx::ParameterGridModel& model, const GridProbeOptions& options) {
        const zkx::ParameterGridExportResult result =
            zkx::ExportParameterGrid(model, args[1], options.comma ? L"," : L"\t");
        if (result.written)
            return zkprobe::kSuccess;
        zkprobe::PrintError(zkx::ExportErrorText(args[1], result));
        return zkprobe::kFailure;
    });
}

int RunCompareLoad(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected a list and a compare file");
    zktest::SilentDocumentShell shell;
    GridProbeDocument document(shell);
    // Set before the list is read, so that reading and comparing both see the same family.
    document.dravik = true;
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // An empty message stands for success.
    if (const std::wstring message = zkx::CompareWithFile(document, args[1]); !message.empty()) {
        zkprobe::PrintError(message);
        return zkprobe::kFailure;
    }
    int compared = 0;
    const zkx::InverterParameterObjectVector& parameters = *document.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const zkx::NativeID id = parameters.GetIdAt(i);
        // Ids of other groups are skipped, so a compare_value on them does not count. A total of 0
        // is still a success.
        if (zkx::NativeIdGroup(id) == zkx::kParameterGroup && document.Values().HasProperty(id, L"compare_value"))
            ++compared;
    }
    zkprobe::Print(L"compare " + std::to_wstring(compared));
    return zkprobe::kSuccess;
}

// Prints the table first, labels and then rows, and after it the style of each cell on a line of
// its own. A grid of 2 rows and 3 columns gives 1 + 2 + 6 = 9 prints, one without rows just the
// labels. Rows and columns count from 0, as in 0 1 bg=255,255,255 fg=0,0,0 font=normal ro=0
// editor=none.
void PrintGridProbe(const zkx::ParameterGridModel& model)
{
    std::vector<std::wstring> labels;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        labels.push_back(model.GetColumn(c).label);
    zkprobe::Print(JoinWithTabs(labels));
    for (int r = 0; r < model.GetRowCount(); ++r) {
        std::vector<std::wstring> texts;
        for (int c = 0; c < model.GetColumnCount(); ++c)
            texts.push_back(model.GetCellText(r, c));
        zkprobe::Print(JoinWithTabs(texts));
    }
    for (int r = 0; r < model.GetRowCount(); ++r) {
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            const zkx::ParameterGridCellStyle style = model.GetCellStyle(r, c);
            zkprobe::Print(std::to_wstring(r) + L" " + std::to_wstring(c) + L" bg=" + ColourText(style.background) +
                           L" fg=" + ColourText(style.text) + L" font=" + FontText(style.font) +
                           L" ro=" + (model.IsCellReadOnly(r, c) ? L"1" : L"0") +
                           L" editor=" + EditorText(model.GetCellEditor(r, c)));
        }
    }
}

int RunParamGrid(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected a list and a mode");
    // The mode is at index 1, and --comma is refused because this table is joined with tabs
    // whatever the options.
    return RunOnGridProbe(command, args, 1, false, [](zkx::ParameterGridModel& model, const GridProbeOptions&) {
        PrintGridProbe(model);
        return zkprobe::kSuccess;
    });
}

} // namespace
