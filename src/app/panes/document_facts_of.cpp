/*
 * Takes a snapshot of a document's state for the menu model, so that later checks read plain
 * fields and not the document. MakeDocumentFacts copies the answers of the document's core one by
 * one, and ClassOf reduces the toolkit class to an enum value. The snapshot does not follow the
 * document: after a change it has to be made again.
 */
#include "app/panes/document_facts_of.h"

#include "shell/dravik_device_document.h"
#include "shell/dravik_file_documents.h"
#include "shell/solvane_documents.h"
#include "drives/common/drive_ids.h"

namespace {


// IsKindOf also accepts derived classes, so the first match wins, and a class outside the five
// gives kOther.
app::DocumentClass ClassOf(const InverterDocument& document)
{
    if (document.IsKindOf(wxCLASSINFO(DravikDeviceDocument)))
        return app::DocumentClass::kDravikDevice;
    if (document.IsKindOf(wxCLASSINFO(DravikMotorDocument)))
        return app::DocumentClass::kDravikMotor;
    if (document.IsKindOf(wxCLASSINFO(dravikDownloadDocument)))
        return app::DocumentClass::kDravikDownload;
    if (document.IsKindOf(wxCLASSINFO(DravikOscilloscopeDocument)))
        return app::DocumentClass::kDravikOscilloscope;
    if (document.IsKindOf(wxCLASSINFO(SolvaneDeviceDocument)))
        return app::DocumentClass::kSolvaneDevice;
    return app::DocumentClass::kOther;
}

} // namespace

app::DocumentFacts MakeDocumentFacts(const InverterDocument* document)
{
    app::DocumentFacts facts;
    // Set before the null check, as it holds without a document too.
    facts.libraryFree_ = InverterDocument::IsProtocolLibraryAvailable();
    if (document == nullptr)
        return facts;
    const zkx::InverterDocumentCore& core = document->Core();
    facts.hasDocument_ = true;
    facts.state_ = static_cast<std::int32_t>(core.GetState());
    facts.class_ = ClassOf(*document);
    facts.hasDevicePort_ = core.Connection().HasDevicePort();
    // The port is read only when there is one.
    facts.tcpPort_ = facts.hasDevicePort_ && core.Connection().GetDevicePort().IsTcp();
    facts.hasActualValues_ = core.Values().HasActualValues();
    facts.hasParameters_ = core.Values().HasParameters();
    facts.hasDeviceInfo_ = core.Values().HasDeviceInfo();
    facts.hasErrorHistory_ = core.Values().HasErrorHistory();
    // A device port is enough; a document without one needs a scope of its own.
    facts.hasDeviceScope_ = facts.hasDevicePort_ || core.Scopes().FindDeviceScope() != nullptr;
    facts.hasInternalScope_ = facts.hasDevicePort_ || core.Scopes().FindInternalScope() != nullptr;
    facts.hasControlValues_ = core.Values().HasGroup(zkx::kControlGroup);
    facts.hasLutData_ = core.Values().HasLutData();
    facts.hasIotData_ = core.Values().HasIotData();
    facts.hasBluetoothName_ = core.Values().HasParameter(drives::kBluetoothNameId);
    facts.ethercatFileOption_ = core.Values().GetOption(L"FeatureEthercatFile");
    facts.profinetNameOption_ = core.Values().GetOption(L"FeatureProfiNetName");
    const zkx::InverterDocumentCore::FeatureBlock flags = core.Features().GetFeatureBlock();
    // Both iterators come from the one local copy.
    facts.featureFlags_.assign(flags.begin(), flags.end());
    facts.connected_ = core.Link().IsConnected();
    return facts;
}
