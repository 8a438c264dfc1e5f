// The replies of a Solvane document's thread: the connect info that decides
// the variant once and moves the state on, the values stored by group, the
// end of the initial read, and the answers to writes and control commands.

#include "drives/solvane/document/solvane_document_core.h"

#include "drives/common/connect_error.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_ids.h"
#include "drives/solvane/link/solvane_records.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "drives/solvane/link/solvane_variant.h"
#include "model/main_window_requests.h"
#include "model/modified_or_created_collector.h"
#include "zk/app/app_services.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"

namespace Solvane {

namespace {

using zkx::DocumentState;

constexpr int32_t kConnected = 0;

bool IsConnecting(DocumentState state)
{
    return state == DocumentState::kConnecting || state == DocumentState::kReconnecting;
}

// Logged always; a box only where a person looks at the screen.
void ReportSolvaneFailure(zk::WindowHandle parent, const std::wstring& text)
{
    zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode() || services.IsQuiet())
        services.LogError(text);
    else
        zk::ReportError(parent, text);
}

SolvaneArea AreaOf(const SolvaneValueBuffer& value)
{
    return SolvaneArea(value.data.data(), kSolvaneAreaSize);
}

} // namespace

void SolvaneDocumentCore::OnConnectInfo(int32_t result)
{
    connectTimer_.Stop();
    if (result == kConnected && Link().GetComThread()) {
        if (!Templates().GetTemplates() && !ChooseVariant(Link().GetComThread()->GetDriveId()))
            return;
        if (IsOtherDrive()) {
            DetachFromOtherDrive();
            return;
        }
        vector_->Setters().SetStringValue(kSerialNumberId, Link().GetComThread()->GetIdentificationText(), nullptr);
    }
    if (IsConnecting(GetState())) {
        if (result != kConnected) {
            FailConnect(result);
            return;
        }
        SetState(DocumentState::kConnected);
        if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
            requests->RequestReadParameters(*this);
    }
    // A ready document stays ready through a lost link and the thread's own
    // reconnect; only views and listeners hear of it.
    GetShell().UpdateAllViews();
    Link().NotifyCommunicationState();
}

bool SolvaneDocumentCore::ChooseVariant(int32_t driveId)
{
    namespace brand = zkx::texts::brand;
    std::wstring idText;
    std::wstring deviceText;
    if (IsSolvaneStandardVariant(driveId)) {
        SetEVariant(false);
        idText = zk::FormatWide(L"0x%04X", static_cast<uint32_t>(driveId));
        deviceText = brand::Device2.GetText();
    } else if (IsSolvaneEVariant(driveId)) {
        SetEVariant(true);
        if (eVariantChosen_)
            eVariantChosen_();
        idText = zk::FormatWide(L"0x%02X", static_cast<uint32_t>(driveId >> 8));
        deviceText = brand::Device3.GetText();
    } else {
        SetState(DocumentState::kConnectFailed);
        ReportSolvaneFailure(GetShell().GetDocumentWindow(),
                             zkx::texts::application::E414.Format1(std::to_wstring(driveId)));
        Connection().StopCommunication(DocumentState::kDisconnected);
        return false;
    }
    Templates().SetTemplates(templatesMaker_(eVariant_));
    vector_->Setters().SetStringValue(kSolvaneDriveIdTextId, idText, nullptr);
    vector_->Setters().SetStringValue(kDeviceNameId, deviceText, nullptr);
    vector_->SetProperty(kDeviceNameId, zkx::kLabelKey, brand::Product.GetText(), zk::PropertySetMode::kCreateOrStore,
                         nullptr);
    return true;
}

bool SolvaneDocumentCore::IsOtherDrive() const
{
    const std::wstring held = Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring());
    return Link().GetComThread() && !held.empty() && !Connection().IsSimulator() && Link().GetComThread()->GetIdentificationText() != held;
}

void SolvaneDocumentCore::DetachFromOtherDrive()
{
    const std::wstring portString = Connection().GetDevicePort().ToString();
    Connection().ShutDownComThread();
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestDeviceConnect(portString);
    // What stays is an offline copy of the previous drive, named by it.
    Connection().SetDevicePort(zkx::DevicePort());
    zkx::DocumentShell& shell = GetShell();
    if (shell.GetFilePath().empty())
        shell.SetFilePath(Values().GetString(kSerialNumberId, zkx::kLabelKey, std::wstring()) + L" " +
                              Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring()),
                          true);
    shell.UpdateAllViews();
}

void SolvaneDocumentCore::FailConnect(int32_t result)
{
    SetState(DocumentState::kConnectFailed);
    ReportSolvaneFailure(GetShell().GetDocumentWindow(),
                         drives::FormatConnectError(Connection().GetDevicePort().ToString(), result));
    Connection().StopCommunication(DocumentState::kDisconnected);
}

void SolvaneDocumentCore::OnValue(const SolvaneValueBuffer& value)
{
    if (!Connection().HasDevicePort())
        return;
    const NativeID id = value.id;
    if (id == kReadEnd) {
        FinishIdentification();
        return;
    }
    if (value.result != 0) {
        OnFailedRead();
        return;
    }
    if (id < kSolvaneFirstValueId || id > kSolvaneLastValueId)
        return;
    zkx::ModifiedOrCreatedCollector collector;
    StoreValue(value, collector);
    const std::vector<NativeID> ids = collector.GetIds();
    vector_->MarkAll(&ids);
    for (const NativeID each : ids)
        UpdateDependentParameters(each);
    Listeners().NotifyValueListenersForIds(ids);
}

void SolvaneDocumentCore::StoreValue(const SolvaneValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector)
{
    const NativeID id = value.id;
    switch (zkx::NativeIdGroup(id)) {
    case zkx::kPseudoIdGroup:
        collector.OnChanged(id, nullptr);
        break;
    case zkx::kParameterGroup:
    case zkx::kActualValueGroup:
        SolvaneValueDecoder(*vector_).ApplyValueRecord(id, DecodeSolvaneValueRecord(AreaOf(value)), &collector);
        break;
    case zkx::kIdentificationGroup:
        SolvaneReplyDecoder(*vector_).ApplyDriveInfo(DecodeSolvaneInfoRecord(AreaOf(value)), &collector);
        break;
    case zkx::kIntegerValueGroup:
        // The state field follows every state reply, changed or not.
        collector.OnChanged(kDriveStateId, nullptr);
        SolvaneReplyDecoder(*vector_).ApplyDriveStatus(DecodeSolvaneStatusRecord(AreaOf(value)), &collector);
        break;
    case kSolvaneVariablesGroup:
        SolvaneReplyDecoder(*vector_).ApplyDriveVariables(DecodeSolvaneVariablesRecord(AreaOf(value)), &collector);
        break;
    default:
        break;
    }
}

void SolvaneDocumentCore::OnFailedRead()
{
    // A failed read on a live link changes nothing.
    if (Link().IsConnected())
        return;
    if (GetState() == DocumentState::kReady)
        Link().NotifyCommunicationState();
    else
        Connection().StopCommunication(DocumentState::kDisconnected);
}

void SolvaneDocumentCore::FinishIdentification()
{
    AddControlParameters();
    if (GetState() == DocumentState::kReady)
        return;
    Files().SelectSchematicFile();
    SetState(DocumentState::kReady);
    if (eVariant_)
        UpdateDependentE(kSolvaneELevelAId);
    else
        UpdateDependentStandard(kSolvaneStandardLevelAId);
    // What the drive delivered is not saved anywhere yet.
    zkx::DocumentShell& shell = GetShell();
    shell.SetModified(true);
    shell.SetFilePath(std::wstring(), true);
    shell.UpdateAllViews();
    Values().SetOption(L"FactorySettings", true);
}

void SolvaneDocumentCore::AddControlParameters()
{
    Editing().AddParameterWithValue(0, kRemoteSetpointId, 0.0);
    Editing().AddParameterWithValue(0, kRemoteOnOffId, false);
    Editing().AddParameterWithValue(0, kSwitchOffId, false);
    UpdateDependentParameters(eVariant_ ? kSolvaneEDisplaySwitchId : kSolvaneStandardDisplaySwitchId);
}

void SolvaneDocumentCore::OnValueList(const std::vector<int32_t>& values, int32_t result)
{
    if (!Connection().HasDevicePort())
        return;
    if (result != 0) {
        OnFailedRead();
        return;
    }
    zkx::ModifiedOrCreatedCollector collector;
    SolvaneReplyDecoder(*vector_).ApplyParameterAccessFlags(values, &collector);
    const std::vector<NativeID> ids = collector.GetIds();
    vector_->MarkAll(&ids);
    Listeners().NotifyValueListenersForIds(ids);
}

void SolvaneDocumentCore::OnParameterSet(const SolvaneValueBuffer& value, zkx::WriteToken token)
{
    const NativeID id = value.id;
    if (value.result == 0 && zkx::NativeIdGroup(id) == zkx::kParameterGroup) {
        vector_->Mark(id, zkx::kValueKey);
        vector_->MarkObject(id);
        UpdateDependentParameters(id);
    }
    if (id != kSolvaneWholeListWriteId)
        AnswerWrite(id, token, value.result);
}

void SolvaneDocumentCore::AnswerWrite(NativeID id, zkx::WriteToken token, int32_t result, zkx::WriteMatch match)
{
    if (result == 0) {
        vector_->MarkObject(id);
        Listeners().NotifyValueListeners(id);
    }
    Listeners().NotifyWriteResult(id, token, result, match);
}

void SolvaneDocumentCore::OnSetpointReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(kRemoteSetpointId, token, result, zkx::WriteMatch::kOwnAndEarlier);
}

void SolvaneDocumentCore::OnRemoteOnOffReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(kRemoteOnOffId, token, result);
}

void SolvaneDocumentCore::OnResetDriveReply(int32_t result)
{
    if (result != 0)
        ReportSolvaneFailure(GetShell().GetDocumentWindow(), zkx::texts::application::E906.GetText());
}

} // namespace Solvane
