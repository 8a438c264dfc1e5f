// How a drive's document opens and saves: a port string connects, a Dravik
// parameter file is read for editing, and the simulator's file starts the
// built-in simulator with its parameters. Each kind gets its overlays.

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

constexpr NativeID kSimulatorRuleIds[] = {kRatedPowerId, kRatedSpeedId, kRatedCurrentId, kRatedVoltageId};

// ASCII case only: the name is ASCII, and no locale's rules (a Turkish
// dotless i) may decide whether the simulator starts.
bool IsSimulatorFileName(const std::wstring& path)
{
    const std::wstring stem = std::filesystem::path(path).stem().wstring();
    const std::wstring_view name = kSimulatorFileName;
    return std::equal(stem.begin(), stem.end(), name.begin(), name.end(), [](wchar_t given, wchar_t upper) {
        return (given >= L'a' && given <= L'z' ? given - (L'a' - L'A') : given) == upper;
    });
}

} // namespace

bool DravikDocumentCore::OpenDevicePath(const std::wstring& path)
{
    const zkx::DevicePort port(path);
    if (port.IsSerialAuto() || port.IsZiv()) {
        if (!ConnectToPort(path))
            return false;
        openedAs_ = OpenedAs::kPort;
    } else if (!OpenParameterFile(path)) {
        return false;
    }
    GetShell().UpdateAllViews();
    return true;
}

bool DravikDocumentCore::ConnectToPort(const std::wstring& portString)
{
    return zkx::OpenDocumentPort(*this, portString);
}

bool DravikDocumentCore::OpenParameterFile(const std::wstring& path)
{
    drives::BeginParameterFileOpen(*this, path);
    if (!Templates().GetTemplates())
        Templates().SetTemplates(std::make_unique<DravikParameterTemplates>(GetShell().GetParentWindow()));
    if (!Files().ReadFile(path, MakeDravikFileHeader()))
        return false;
    if (IsSimulatorFileName(path)) {
        BecomeSimulator();
        openedAs_ = OpenedAs::kSimulator;
        return true;
    }
    ApplyOverlays(kFileOverlay);
    formulas_.CompileFormulas();
    openedAs_ = OpenedAs::kFile;
    return true;
}

void DravikDocumentCore::BecomeSimulator()
{
    Connection().SetDevicePort(zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L""));
    if (!simulatorUser_)
        simulatorUser_.emplace();
    // The file's parameters stay usable when the simulated link cannot start.
    Link().Reconnect();
    CreateControlParameters();
    for (const NativeID id : kSimulatorRuleIds)
        UpdateDependentParameters(id);
    ApplyOverlays(kSimulatorOverlay);
    formulas_.CompileFormulas();
    Files().SelectSchematicFile();
    if (std::unique_ptr<DravikDocumentProcessor> processor = TakeDocumentProcessor())
        processor->Process(*this);
    SetFeatureOptions();
    GetSimulator().ExchangeWithVector(*vector_);
}

void DravikDocumentCore::ApplyOverlays(const wchar_t* kindOverlay)
{
    for (const wchar_t* overlay : {kCustomOverlay, kindOverlay}) {
        if (Files().ReadCustomParameters(nullptr, overlay) == zkx::DocumentFiles::OverlayResult::kApplied)
            appliedOverlays_.emplace_back(overlay);
    }
}

bool DravikDocumentCore::SaveParameterFile(const std::wstring& path)
{
    if (!Missing().ConfirmIncomplete(GetShell().GetDocumentWindow(), zkx::texts::document::SaveIncomplete))
        return false;
    return drives::SaveParameterFileAs(*this, path, MakeDravikFileHeader());
}

} // namespace dravik
