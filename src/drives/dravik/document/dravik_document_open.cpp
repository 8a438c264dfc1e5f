// How a drive's document opens and saves: a port string connects, a Dravik
// parameter file is read for editing, and the simulator's file starts the
// built-in simulator with its parameters. Each kind gets its overlays.

#include "drives/dravik/document/dravik_document_opening.h"

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/parameter_file_steps.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/document_port_open.h"
#include "model/document_texts.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace dravik {
namespace {

using zkx::NativeID;

constexpr const wchar_t* kSimulatorFileName = L"@SIMULATOR@";
constexpr const wchar_t* kSimulatorOverlay = L"resources/customParameter.simulator.xml";
constexpr const wchar_t* kFileOverlay = L"resources/customParameter.file.xml";

// When the simulator starts, the dependent rules run for these ids in this order.
constexpr NativeID kSimulatorRuleIds[] = {kRatedPowerId, kRatedSpeedId, kRatedCurrentId, kRatedVoltageId};

// ASCII case only: the name is ASCII, and no locale's rules (a Turkish
// dotless i) may decide whether the simulator starts.
bool IsSimulatorFileName(const std::wstring& path)
{
    // Only the stem counts, so folder and extension do not matter: "x/@simulator@.xml" matches.
    const std::wstring stem = std::filesystem::path(path).stem().wstring();
    const std::wstring_view name = kSimulatorFileName;
    // With both ends given, std::equal also compares the lengths, so a stem that is only the
    // beginning of the name does not match.
    return std::equal(stem.begin(), stem.end(), name.begin(), name.end(), [](wchar_t given, wchar_t upper) {
        // Only the given character is raised to upper case, so the constant itself must stay in
        // upper case.
        return (given >= L'a' && given <= L'z' ? given - (L'a' - L'A') : given) == upper;
    });
}

} // namespace

// A path that is neither an automatic serial port nor a ZIV port is taken as a parameter file. The
// views are updated only after a success.
bool DravikDocumentOpening::OpenDevicePath(const std::wstring& path)
{
    const zkx::DevicePort port(path);
    if (port.IsSerialAuto() || port.IsZiv()) {
        if (!ConnectToPort(path))
            return false;
        openedAs_ = OpenedAs::kPort;
    } else if (!OpenParameterFile(path)) {
        return false;
    }
    document_.GetShell().UpdateAllViews();
    return true;
}

bool DravikDocumentOpening::ConnectToPort(const std::wstring& portString)
{
    return zkx::OpenDocumentPort(document_, portString);
}

bool DravikDocumentOpening::OpenParameterFile(const std::wstring& path)
{
    drives::BeginParameterFileOpen(document_, path);
    // Templates already set are kept, such as those given to the constructor.
    if (!document_.Templates().GetTemplates())
        document_.Templates().SetTemplates(std::make_unique<DravikParameterTemplates>(document_.GetShell().GetParentWindow()));
    // A failed read returns before openedAs_ is changed, so it keeps its earlier value.
    if (!document_.Files().ReadFile(path, MakeDravikFileHeader()))
        return false;
    if (IsSimulatorFileName(path)) {
        BecomeSimulator();
        openedAs_ = OpenedAs::kSimulator;
        return true;
    }
    ApplyOverlays(kFileOverlay);
    document_.Formulas().CompileFormulas();
    openedAs_ = OpenedAs::kFile;
    return true;
}

// Turns the parameters just read into a simulated drive. The file must have been read before,
// since the steps work on its values.
void DravikDocumentOpening::BecomeSimulator()
{
    document_.Connection().SetDevicePort(zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L""));
    // Created once and kept when a simulator file is opened again in this document.
    if (!simulatorUser_)
        simulatorUser_.emplace();
    // The file's parameters stay usable when the simulated link cannot start.
    document_.Link().Reconnect();
    document_.Dependents().CreateControlParameters();
    for (const NativeID id : kSimulatorRuleIds)
        document_.Dependents().UpdateDependentParameters(id);
    ApplyOverlays(kSimulatorOverlay);
    document_.Formulas().CompileFormulas();
    document_.Files().SelectSchematicFile();
    // The processor is taken out of its holder, so it runs once and is destroyed after this
    // statement.
    if (std::unique_ptr<DravikDocumentProcessor> processor = TakeDocumentProcessor())
        processor->Process(document_);
    document_.DravikFeatures().SetFeatureOptions();
    // The exchange comes last, so the simulator meets the parameters after rules, overlays and
    // processor have run.
    GetSimulator().ExchangeWithVector(document_.GetDravikParameters());
}

// Reads the common overlay before the one of the kind. An overlay that is not applied does not
// stop the opening; it is just not recorded.
void DravikDocumentOpening::ApplyOverlays(const wchar_t* kindOverlay)
{
    for (const wchar_t* overlay : {kCustomOverlay, kindOverlay}) {
        if (document_.Files().ReadCustomParameters(nullptr, overlay) == zkx::DocumentFiles::OverlayResult::kApplied)
            appliedOverlays_.emplace_back(overlay);
    }
}

bool DravikDocumentOpening::SaveParameterFile(const std::wstring& path)
{
    // The user is asked before anything is written; a refusal returns false, like a failed save.
    if (!document_.Missing().ConfirmIncomplete(document_.GetShell().GetDocumentWindow(), zkx::texts::document::SaveIncomplete))
        return false;
    return drives::SaveParameterFileAs(document_, path, MakeDravikFileHeader());
}

} // namespace dravik
