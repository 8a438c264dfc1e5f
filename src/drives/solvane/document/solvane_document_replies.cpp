// The replies of a Solvane document's thread: the connect info that decides
// the variant once and moves the state on, the values stored by group, the
// end of the initial read, and the answers to writes and control commands.

#include "drives/solvane/document/solvane_document_replies.h"

#include "drives/common/connect_error.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_id_functions.h"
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

// Any other result is an error code, which FailConnect puts into its message if the document was
// still connecting.
constexpr int32_t kConnected = 0;

// In these two states a connect result decides what becomes of the document; in any other state
// OnConnectInfo leaves the state alone.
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

// Runs for the first connect as well as for each reconnect the thread makes itself. The order
// matters: variant, then the serial check, then storing the serial, then the state. An unknown
// drive or another drive ends it early, before the state can become kConnected.
void SolvaneDocumentReplies::OnConnectInfo(int32_t result)
{
    document_.GetConnectTimer().Stop();
    if (result == kConnected && document_.Link().GetComThread()) {
        // Templates that are already set mean the variant is settled, so a reconnect skips the
        // choice. When ChooseVariant returns false it has already reported the drive and stopped
        // the link, so nothing is left to do here.
        if (!document_.Templates().GetTemplates() && !ChooseVariant(document_.Link().GetComThread()->GetDriveId()))
            return;
        // Must come before the serial is stored below. Stored first, the new serial would replace
        // the held one and the two could no longer differ.
        if (IsOtherDrive()) {
            DetachFromOtherDrive();
            return;
        }
        document_.GetSolvaneParameters().Setters().SetStringValue(
            kSerialNumberId, document_.Link().GetComThread()->GetIdentificationText(), nullptr);
    }
    if (IsConnecting(document_.GetState())) {
        if (result != kConnected) {
            FailConnect(result);
            return;
        }
        // Connected is not ready yet: the main window is asked to start the read, and
        // FinishIdentification sets kReady when the read-complete id arrives.
        document_.SetState(DocumentState::kConnected);
        if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
            requests->RequestReadParameters(document_);
    }
    // A ready document stays ready through a lost link and the thread's own
    // reconnect; only views and listeners hear of it.
    document_.GetShell().UpdateAllViews();
    document_.Link().NotifyCommunicationState();
}

// Sets the variant, its templates and the device texts from the drive id. False means the id
// belongs to neither variant; the templates then stay unset and communication is stopped.
bool SolvaneDocumentReplies::ChooseVariant(int32_t driveId)
{
    namespace brand = zkx::texts::brand;
    std::wstring idText;
    std::wstring deviceText;
    if (IsSolvaneStandardVariant(driveId)) {
        document_.Variant().SetEVariant(false);
        // The standard variant shows the whole id in four digits: 0x0002 gives "0x0002".
        idText = zk::FormatWide(L"0x%04X", static_cast<uint32_t>(driveId));
        deviceText = brand::Device2.GetText();
    } else if (IsSolvaneEVariant(driveId)) {
        document_.Variant().SetEVariant(true);
        document_.Variant().TellEVariantChosen();
        // The E variant shows only what lies above the low byte: 0x1002 >> 8 is 0x10, which gives
        // "0x10".
        idText = zk::FormatWide(L"0x%02X", static_cast<uint32_t>(driveId >> 8));
        deviceText = brand::Device3.GetText();
    } else {
        // The message carries the id in decimal, so 0x0500 is reported as 1280. The failed state
        // is set before reporting, and StopCommunication then takes the document on to
        // kDisconnected.
        document_.SetState(DocumentState::kConnectFailed);
        ReportSolvaneFailure(document_.GetShell().GetDocumentWindow(),
                             zkx::texts::application::E414.Format1(std::to_wstring(driveId)));
        document_.Connection().StopCommunication(DocumentState::kDisconnected);
        return false;
    }
    document_.Templates().SetTemplates(document_.Variant().MakeTemplates(document_.Variant().IsEVariant()));
    SolvaneParameterObjectVector& vector = document_.GetSolvaneParameters();
    vector.Setters().SetStringValue(kSolvaneDriveIdTextId, idText, nullptr);
    vector.Setters().SetStringValue(kDeviceNameId, deviceText, nullptr);
    vector.SetProperty(kDeviceNameId, zkx::kLabelKey, brand::Product.GetText(), zk::PropertySetMode::kCreateOrStore,
                       nullptr);
    return true;
}

// True when the thread reports a serial that differs from the one held, such as "S-100" against a
// held "S-099". An empty held serial, as on a first connect, and the simulator never count as
// another drive.
bool SolvaneDocumentReplies::IsOtherDrive() const
{
    const std::wstring held = document_.Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring());
    return document_.Link().GetComThread() && !held.empty() && !document_.Connection().IsSimulator() &&
           document_.Link().GetComThread()->GetIdentificationText() != held;
}

void SolvaneDocumentReplies::DetachFromOtherDrive()
{
    // Taken before anything is torn down, since the device port is emptied further on and the main
    // window still needs the string to connect the new drive.
    const std::wstring portString = document_.Connection().GetDevicePort().ToString();
    document_.Connection().ShutDownComThread();
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestDeviceConnect(portString);
    // What stays is an offline copy of the previous drive, named by it.
    document_.Connection().SetDevicePort(zkx::DevicePort());
    // A path the document already has is kept. Otherwise the label and value of the held serial
    // make one, for example "Serial S-099".
    zkx::DocumentShell& shell = document_.GetShell();
    if (shell.GetFilePath().empty())
        shell.SetFilePath(document_.Values().GetString(kSerialNumberId, zkx::kLabelKey, std::wstring()) + L" " +
                              document_.Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring()),
                          true);
    shell.UpdateAllViews();
}

void SolvaneDocumentReplies::FailConnect(int32_t result)
{
    document_.SetState(DocumentState::kConnectFailed);
    ReportSolvaneFailure(document_.GetShell().GetDocumentWindow(),
                         drives::FormatConnectError(document_.Connection().GetDevicePort().ToString(), result));
    document_.Connection().StopCommunication(DocumentState::kDisconnected);
}

// Without a device port the reply is dropped, so a late one cannot overwrite an offline copy.
// Replies that pass are stored first, then marked, then their dependents are updated, and the
// listeners are told last.
void SolvaneDocumentReplies::OnValue(const SolvaneValueBuffer& value)
{
    if (!document_.Connection().HasDevicePort())
        return;
    const NativeID id = value.id;
    // Tested before the result, so a read-complete reply ends the initial read even when it
    // carries an error code.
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
    // Taken once after storing, so the marking, the dependents and the listeners all work on the
    // same ids. Marking leaves the stored values unmodified, as they are what the drive holds.
    const std::vector<NativeID> ids = collector.GetIds();
    document_.GetSolvaneParameters().MarkAll(&ids);
    for (const NativeID each : ids)
        document_.Dependents().UpdateDependentParameters(each);
    document_.Listeners().NotifyValueListenersForIds(ids);
}

void SolvaneDocumentReplies::StoreValue(const SolvaneValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector)
{
    const NativeID id = value.id;
    SolvaneParameterObjectVector& vector = document_.GetSolvaneParameters();
    switch (zkx::NativeIdGroup(id)) {
    // These ids carry no data to decode; the id itself is just reported as changed.
    case zkx::kPseudoIdGroup:
        collector.OnChanged(id, nullptr);
        break;
    case zkx::kParameterGroup:
    case zkx::kActualValueGroup:
        SolvaneValueDecoder(vector).ApplyValueRecord(id, DecodeSolvaneValueRecord(AreaOf(value)), &collector);
        break;
    case zkx::kIdentificationGroup:
        SolvaneReplyDecoder(vector).ApplyDriveInfo(DecodeSolvaneInfoRecord(AreaOf(value)), &collector);
        break;
    case zkx::kIntegerValueGroup:
        // The state field follows every state reply, changed or not.
        collector.OnChanged(kDriveStateId, nullptr);
        SolvaneReplyDecoder(vector).ApplyDriveStatus(DecodeSolvaneStatusRecord(AreaOf(value)), &collector);
        break;
    case kSolvaneVariablesGroup:
        SolvaneReplyDecoder(vector).ApplyDriveVariables(DecodeSolvaneVariablesRecord(AreaOf(value)), &collector);
        break;
    default:
        break;
    }
}

void SolvaneDocumentReplies::OnFailedRead()
{
    // A failed read on a live link changes nothing.
    if (document_.Link().IsConnected())
        return;
    // With the link down, a ready document keeps its values and its state and its listeners are
    // told. One that is not ready yet has too little to work with, so its communication is
    // stopped.
    if (document_.GetState() == DocumentState::kReady)
        document_.Link().NotifyCommunicationState();
    else
        document_.Connection().StopCommunication(DocumentState::kDisconnected);
}

// The control values are added on every read-complete reply, also in a document that is already
// ready. The steps after the state check run once, so a later read neither marks the document
// modified again nor clears its path.
void SolvaneDocumentReplies::FinishIdentification()
{
    AddControlParameters();
    if (document_.GetState() == DocumentState::kReady)
        return;
    document_.Files().SelectSchematicFile();
    document_.SetState(DocumentState::kReady);
    if (document_.Variant().IsEVariant())
        document_.Dependents().UpdateDependentE(kSolvaneELevelAId);
    else
        document_.Dependents().UpdateDependentStandard(kSolvaneStandardLevelAId);
    // What the drive delivered is not saved anywhere yet.
    zkx::DocumentShell& shell = document_.GetShell();
    shell.SetModified(true);
    shell.SetFilePath(std::wstring(), true);
    shell.UpdateAllViews();
    document_.Values().SetOption(L"FactorySettings", true);
}

void SolvaneDocumentReplies::AddControlParameters()
{
    document_.Editing().AddParameterWithValue(0, kRemoteSetpointId, 0.0);
    document_.Editing().AddParameterWithValue(0, kRemoteOnOffId, false);
    document_.Editing().AddParameterWithValue(0, kSwitchOffId, false);
    document_.Dependents().UpdateDependentParameters(document_.Variant().IsEVariant() ? kSolvaneEDisplaySwitchId
                                                                                   : kSolvaneStandardDisplaySwitchId);
}

// Carries access flags rather than values, so unlike OnValue it updates no dependents. Failed
// reads are handled the same way.
void SolvaneDocumentReplies::OnValueList(const std::vector<int32_t>& values, int32_t result)
{
    if (!document_.Connection().HasDevicePort())
        return;
    if (result != 0) {
        OnFailedRead();
        return;
    }
    zkx::ModifiedOrCreatedCollector collector;
    SolvaneReplyDecoder(document_.GetSolvaneParameters()).ApplyParameterAccessFlags(values, &collector);
    const std::vector<NativeID> ids = collector.GetIds();
    document_.GetSolvaneParameters().MarkAll(&ids);
    document_.Listeners().NotifyValueListenersForIds(ids);
}

// A write the drive accepted clears the modified mark and updates the dependents before the writer
// is answered. A refused one skips this, so the value stays modified.
void SolvaneDocumentReplies::OnParameterSet(const SolvaneValueBuffer& value, zkx::WriteToken token)
{
    const NativeID id = value.id;
    if (value.result == 0 && zkx::NativeIdGroup(id) == zkx::kParameterGroup) {
        document_.GetSolvaneParameters().Mark(id, zkx::kValueKey);
        document_.GetSolvaneParameters().MarkObject(id);
        document_.Dependents().UpdateDependentParameters(id);
    }
    // The reply to a whole-list write belongs to no single parameter, so no writer is answered.
    if (id != kSolvaneWholeListWriteId)
        AnswerWrite(id, token, value.result);
}

// On success the value listeners hear of the id before the writer gets its result. On failure the
// writer alone is told.
void SolvaneDocumentReplies::AnswerWrite(NativeID id, zkx::WriteToken token, int32_t result, zkx::WriteMatch match)
{
    if (result == 0) {
        document_.GetSolvaneParameters().MarkObject(id);
        document_.Listeners().NotifyValueListeners(id);
    }
    document_.Listeners().NotifyWriteResult(id, token, result, match);
}

void SolvaneDocumentReplies::OnSetpointReply(int32_t result, zkx::WriteToken token)
{
    // With setpoints 1, 2 and 3 pending, a reply to 2 answers the writers of 1 and 2, while 3
    // keeps waiting for its own.
    AnswerWrite(kRemoteSetpointId, token, result, zkx::WriteMatch::kOwnAndEarlier);
}

void SolvaneDocumentReplies::OnRemoteOnOffReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(kRemoteOnOffId, token, result);
}

void SolvaneDocumentReplies::OnResetDriveReply(int32_t result)
{
    // A successful reset says nothing; a failed one is reported without its result code.
    if (result != 0)
        ReportSolvaneFailure(document_.GetShell().GetDocumentWindow(), zkx::texts::application::E906.GetText());
}

} // namespace Solvane
