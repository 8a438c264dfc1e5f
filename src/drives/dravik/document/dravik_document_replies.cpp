// The document's side of the thread's value and write replies: decoding by
// group, the end of the initial read, the failed reads, and the answers to
// the windows that wait for a write.

#include "drives/dravik/document/dravik_reply_handling.h"

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/connect_error.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_table_decoders.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/document_notification_ids.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_error_text.h"
#include "model/read_progress.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/message_texts.h"

#include <wx/timer.h>

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;

using zkx::DocumentState;
namespace notice = zkx::document_notification;

// Drive state value that makes AfterUnsignedValue ask for the first error word when the state
// changes to it.
constexpr uint32_t kDriveStateFault = 5;
constexpr int kFeatureLut = 11;
constexpr int kFeatureDriveTypeFlags = 42;
constexpr int kDriveTypeFlagsDelayMs = 100;
constexpr int32_t kLabelGroup = 31;

constexpr const wchar_t* kOnlineOverlay = L"resources/customParameter.online.xml";

// Covers the full data area of kDataSize bytes; no received length is passed along.
ReplyBytes BytesOf(const ZIV::ZivValueBuffer& value)
{
    return ReplyBytes(value.data, ZIV::ZivValueBuffer::kDataSize);
}

// Puts an id into the collector even if decoding recorded no change, so that OnValueReply marks it
// and notifies its listeners.
void TellChanged(zkx::ModifiedOrCreatedCollector& collector, NativeID id)
{
    collector.OnChanged(id, nullptr);
}

} // namespace

DravikReplyHandling::DravikReplyHandling(DravikDocumentCore& document) : document_(document) {}

DravikReplyHandling::~DravikReplyHandling() = default;

// Sorts a reply in a fixed order: without a device port it is dropped, the read end finishes the
// read, a non-zero result goes to the failure path, and the rest is decoded. The read end is
// tested before the result, so a read that ended with result 4 still completes the document.
void DravikReplyHandling::OnValueReply(const ZIV::ZivValueBuffer& value)
{
    if (!document_.Connection().HasDevicePort())
        return;
    if (value.id == notice::kReadEnd) {
        FinishInitialRead();
        return;
    }
    if (value.result != 0) {
        OnFailedRead(value.id, value.result);
        return;
    }
    // Reached with result 0 alone, so a failed read leaves the parameter on the missing list.
    document_.Missing().ForgetMissing(value.id);
    zkx::ModifiedOrCreatedCollector collector;
    // A group without a codec is not decoded; the collector then stays empty and the calls below
    // get an empty list.
    if (ZIV::FindGroupCodec(zkx::NativeIdGroup(value.id)) != nullptr)
        DecodeValue(value, collector);
    const std::vector<NativeID> ids = collector.GetIds();
    // The modified flags set by decoding have served the follow-ups by now; they are reset here,
    // before the listeners are told.
    document_.GetDravikParameters().MarkAll(&ids);
    document_.Listeners().NotifyValueListenersForIds(ids);
}

// Completing comes first, so the document is in the ready state before the first operating-panel
// record is asked for.
void DravikReplyHandling::FinishInitialRead()
{
    CompleteDocument();
    document_.MmiReads().ReadMmiData();
}

// Runs at each read end. The steps up to the formulas are repeated every time, while the last
// block runs only if the document was not ready yet, so a later read end leaves the file path and
// the feature options alone.
void DravikReplyHandling::CompleteDocument()
{
    if (document_.Ids().HasFeatureBit(kFeatureLut))
        document_.GetDravikParameters().Create(kLutRmsId, nullptr);
    document_.GetDravikParameters().Texts().UpdateInfoTexts(nullptr);
    // The active data set stays only where there is a data set selection; otherwise a value that
    // came with the read is taken out again.
    if (!document_.Values().HasDataSetSelection())
        document_.GetDravikParameters().Remove(kActiveDataSetId);
    document_.Dependents().CreateControlParameters();
    document_.Files().ReadCustomParameters(nullptr, kCustomOverlay);
    document_.Files().ReadCustomParameters(nullptr, kOnlineOverlay);
    // Comes after the control parameters and both overlays, so what they add is in place when the
    // formulas are compiled.
    document_.Formulas().CompileFormulas();
    if (document_.GetState() != DocumentState::kReady) {
        document_.Files().SelectSchematicFile();
        document_.SetState(DocumentState::kReady);
        document_.DravikFeatures().SetFeatureOptions();
        document_.GetShell().SetModified(true);
        document_.GetShell().SetFilePath(std::wstring(), true);
        document_.GetShell().UpdateAllViews();
        document_.Files().FindFactorySettings();
    }
}

// With the link down the state decides: kConnected reports a failed connect and stops, any other
// state but kReady stops without a report, and kReady keeps the document and goes on below. With
// the link up the state plays no part.
void DravikReplyHandling::OnFailedRead(NativeID id, int32_t result)
{
    const bool connected = document_.Link().IsConnected();
    if (!connected) {
        if (document_.GetState() == DocumentState::kConnected) {
            // The link went during the initial read: a failed connect, not a silent state.
            document_.SetState(DocumentState::kConnectFailed);
            drives::ReportConnectError(document_.Connection().GetDevicePort().ToString(), document_.GetShell().GetDocumentWindow(), result);
            // The stop moves the state on to kDisconnected, so kConnectFailed lasts only while the
            // error is reported.
            document_.Connection().StopCommunication(DocumentState::kDisconnected);
            return;
        }
        if (document_.GetState() != DocumentState::kReady) {
            document_.Connection().StopCommunication(DocumentState::kDisconnected);
            return;
        }
        document_.Link().NotifyCommunicationState();
    }
    const bool mmi = zkx::NativeIdGroup(id) == ZIV::kGroupMmi;
    // A record that the running panel read waits for goes to that chain whatever the result,
    // because the chain decides between asking again, skipping and ending.
    if (mmi && document_.MmiReads().IsAwaitedMmiRecord(id)) {
        document_.MmiReads().OnFailedMmiRecord(id, result, connected);
        return;
    }
    // The chain does not wait for this record, and these two results are ordinary answers of the
    // table, so there is no error to report.
    if (mmi && (result == ZIV::kZivProtectedMmiRecord || result == ZIV::kZivInvalidMmiRecord))
        return;
    ReportFailedRead(id, result, connected);
}

void DravikReplyHandling::ReportFailedRead(NativeID id, int32_t result, bool connected)
{
    // A lost link is told by the connect info, a cleared queue by whoever
    // cleared it; the simulator refuses what it does not simulate.
    if (connected && !ZIV::IsLinkLoss(result) && result != ZIV::kZivThreadError && !document_.Connection().IsSimulator())
        readFailures_.Report(document_.GetShell().GetDocumentWindow(), id, result, FailedReadText(id, result));
}

// Names the value by the best information at hand: the record number for a panel id, the
// document's own wording for a known parameter, otherwise the raw id. An unknown 0x20004 becomes
// #00020004; for a panel id the low 16 bits are the record number.
std::wstring DravikReplyHandling::FailedReadText(NativeID id, int32_t result) const
{
    const zkx::ParameterError error = zkx::ToParameterError(result);
    if (zkx::NativeIdGroup(id) == ZIV::kGroupMmi)
        return zkx::GetParameterErrorText(error, zkx::texts::application::MMIData.Format1(std::to_wstring(id & 0xFFFF)));
    if (document_.Values().HasParameter(id))
        return document_.Values().FormatParameterError(error, id);
    return zkx::GetParameterErrorText(error, zk::FormatWide(L"#%08X", static_cast<uint32_t>(id)));
}

// Needs an id whose group has a codec; OnValueReply checks this before it calls.
void DravikReplyHandling::DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector)
{
    const NativeID id = value.id;
    const ZIV::GroupCodec& codec = *ZIV::FindGroupCodec(zkx::NativeIdGroup(id));
    // Read before decoding overwrites it, so the follow-up can tell a change from a repeat. An id
    // without a value yet counts as 0.
    const uint32_t previous = document_.GetDravikParameters().GetULong(id, zkx::kValueKey, 0);
    if (codec.form == ZIV::ValueForm::kText) {
        document_.GetDravikParameters().Setters().SetStringValue(id, ZIV::LoadText(BytesOf(value)), &collector);
    } else {
        // ApplyValueReply gets the parameters and the bytes but not the document, so what it has
        // to know of the connected drive travels in this context.
        ValueReplyContext context;
        const zkx::FeatureBlock features = document_.DravikFeatures().GetFeatureBlock();
        std::copy(features.begin(), features.end(), context.features.bytes);
        context.board = document_.ConnectSequence().GetApplBoardType();
        context.form = value.layout;
        ApplyValueReply(document_.GetDravikParameters(), id, BytesOf(value), context, &collector);
    }
    FollowUpValue(codec.followUp, id, previous, collector);
}

// Carries out the rule that the group's codec names, once the value is stored. Rules that call
// TellChanged add to the collector and so widen the list that OnValueReply marks and notifies
// afterwards.
void DravikReplyHandling::FollowUpValue(ZIV::FollowUp rule, NativeID id, uint32_t previous,
                                       zkx::ModifiedOrCreatedCollector& collector)
{
    switch (rule) {
    case ZIV::FollowUp::kNothing:
        break;
    case ZIV::FollowUp::kTellId:
        TellChanged(collector, id);
        break;
    case ZIV::FollowUp::kParameterNotices:
        AfterParameterRecord(id, collector);
        break;
    case ZIV::FollowUp::kNextPanelRecord:
        document_.MmiReads().AfterMmiRecord(id, collector);
        break;
    case ZIV::FollowUp::kDependents:
        // Decoding a scaled analog value may have touched further ids, so the dependents of every
        // collected id are updated instead of those of this id alone.
        if (ZIV::IsScaledAnalogValue(id))
            UpdateDependentsOfAll(collector);
        else
            document_.Dependents().UpdateDependentParameters(id);
        break;
    case ZIV::FollowUp::kDependentsOfAll:
        UpdateDependentsOfAll(collector);
        break;
    case ZIV::FollowUp::kUnsignedValue:
        AfterUnsignedValue(id, previous);
        // The drive state is told even when it came back unchanged, so its listeners hear of each
        // successful read.
        if (id == kDriveStateId)
            TellChanged(collector, id);
        break;
    case ZIV::FollowUp::kLutSource:
        // The dependents updated are those of the source parameter, not of the data id that
        // arrived; another id under this rule has no effect.
        if (id == kLutDataId)
            document_.Dependents().UpdateDependentParameters(kLutFirstSourceId);
        else if (id == kLutSecondDataId)
            document_.Dependents().UpdateDependentParameters(kLutSecondSourceId);
        break;
    }
}

void DravikReplyHandling::UpdateDependentsOfAll(const zkx::ModifiedOrCreatedCollector& collector)
{
    for (NativeID each : collector.GetIds())
        document_.Dependents().UpdateDependentParameters(each);
}

// Follows up a parameter record that was just decoded. The tests for a modified name or label have
// to run before Mark and MarkObject, which reset the flags they look at.
void DravikReplyHandling::AfterParameterRecord(NativeID id, zkx::ModifiedOrCreatedCollector& collector)
{
    if (id == kBluetoothNameId)
        document_.Listeners().NotifyValueListeners(id);
    if (id == kDataSetSelectionId)
        document_.Listeners().NotifyValueListeners(notice::kCompareValuesOrDataSet);
    if (id == kTextLanguageId && document_.GetDravikParameters().IsPropertyModified(id, names::kDefName)) {
        document_.Listeners().NotifyParameterListeners();
        document_.Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
    }
    // The group falls back to -1, so a parameter without one is not taken for a label.
    if (document_.GetDravikParameters().GetLong(id, names::kGroup, -1) == kLabelGroup && document_.GetDravikParameters().IsPropertyModified(id, zkx::kLabelKey))
        document_.Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
    document_.GetDravikParameters().Mark(id, zkx::kLabelKey);
    document_.GetDravikParameters().MarkObject(id);
    document_.Dependents().UpdateDependentParameters(id);
    if (!collector.GetIds().empty())
        document_.GetShell().SetModified(true);
    else if (document_.GetDravikParameters().IsObjectModified(id))
        TellChanged(collector, id);
}

// Reacts to the drive state, the active data set and the first error word. Only the drive state
// needs the previous value; the data set relies on the modified flag, which is still set because
// OnValueReply marks after the follow-ups.
void DravikReplyHandling::AfterUnsignedValue(NativeID id, uint32_t previous)
{
    if (id == kDriveStateId) {
        const uint32_t state = document_.GetDravikParameters().GetULong(id, zkx::kValueKey, 0);
        // Only the change into the fault state asks: 2 followed by 5 sends one request, a further
        // 5 sends none.
        if (state != previous && state == kDriveStateFault)
            document_.Drive().RequestValue(kErrorWord1Id);
    } else if (id == kActiveDataSetId) {
        if (document_.GetDravikParameters().IsPropertyModified(id, zkx::kValueKey)) {
            document_.Dependents().UpdateDependentParameters(kAnalogInput1SelectionId);
            document_.Dependents().UpdateDependentParameters(kAnalogInput2SelectionId);
            document_.Dependents().UpdateDependentParameters(kAnalogInput3SelectionId);
        }
    } else if (id == kErrorWord1Id) {
        // With the bit clear nothing is switched; with it set, each of the three controls still
        // under manual override is written to false.
        if ((document_.GetDravikParameters().GetULong(id, zkx::kValueKey, 0) & kManualOverrideOffBit) == 0)
            return;
        // Only where it is on, so a read never sends anything by itself.
        for (NativeID control : {kSetpointId, kRemoteSetpointId, kRemoteOnOffId}) {
            if (document_.GetDravikParameters().GetBool(control, names::kManualOverride, false))
                document_.Editing().SetParameterValue(control, names::kManualOverride, zk::VariantValue(false), true, nullptr, -1);
        }
    }
}

// One reply can answer the writes of many ids: the stimulation and simulation replies expand to
// their lists, and the single result goes to each id with the same token.
void DravikReplyHandling::OnParameterSetReply(const ZIV::ZivValueBuffer& value, zkx::WriteToken token)
{
    std::vector<NativeID> ids;
    if (value.id == kStimulationReplyId)
        ZIV::AddStimulationIds(ids);
    else if (value.id == kSimulationReplyId)
        ZIV::AddSimulationValueIds(ids);
    else
        ids.push_back(value.id);
    // Stored before the answers go out, so a window that is told finds the values already in the
    // document. A failed write stores nothing.
    if (value.result == 0)
        ApplyWrittenRecord(value);
    for (NativeID id : ids)
        AnswerWrite(id, token, value.result);
}

// Takes over what came back with a successful write. Groups other than the three handled here
// change nothing, yet OnParameterSetReply still answers their ids.
void DravikReplyHandling::ApplyWrittenRecord(const ZIV::ZivValueBuffer& value)
{
    const NativeID id = value.id;
    switch (zkx::NativeIdGroup(id)) {
    case ZIV::kGroupParameter: {
        ZIV::ZivParameterRecord record;
        std::memcpy(record.bytes, value.data, ZIV::ZivParameterRecord::kSize);
        DravikRecordDecoder(document_.GetDravikParameters()).ApplyParameterRecord(record, nullptr);
        // A drive type write leads to a new request for the flags after 100 ms. Starting a running
        // timer begins its interval anew, so writes in quick succession end in one request.
        if (id == kDriveTypeId && document_.Ids().HasFeatureBit(kFeatureDriveTypeFlags) && document_.Link().IsConnected()) {
            // Created on first use and bound once, since binding at each write would run the
            // handler several times per shot. The handler captures this, and the timer belongs to
            // this object, so it ends with it.
            if (!driveTypeFlagsTimer_) {
                driveTypeFlagsTimer_ = std::make_unique<wxTimer>();
                driveTypeFlagsTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RequestDriveTypeFlagsAgain(); });
            }
            driveTypeFlagsTimer_->StartOnce(kDriveTypeFlagsDelayMs);
        }
        // As in AfterParameterRecord, the modified flags are read before they are reset below. The
        // shell is told here because no collector records the change.
        if (id == kTextLanguageId && document_.GetDravikParameters().IsPropertyModified(id, names::kDefName)) {
            document_.Listeners().NotifyParameterListeners();
            document_.Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
            document_.GetShell().SetModified(true);
        }
        if (document_.GetDravikParameters().GetLong(id, names::kGroup, -1) == kLabelGroup && document_.GetDravikParameters().IsPropertyModified(id, zkx::kLabelKey)) {
            document_.Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
            document_.GetShell().SetModified(true);
        }
        document_.GetDravikParameters().Mark(id, zkx::kLabelKey);
        document_.GetDravikParameters().MarkObject(id);
        document_.Dependents().UpdateDependentParameters(id);
        break;
    }
    case ZIV::kGroupMmi: {
        ZIV::ZivParameterRecord record;
        std::memcpy(record.bytes, value.data, ZIV::ZivParameterRecord::kSize);
        DravikRecordDecoder(document_.GetDravikParameters()).ApplyMmiRecord(record, nullptr);
        break;
    }
    // The header and all cells are decoded from the same reply bytes; the cell id tells the
    // decoder which cell is meant.
    case 24: {
        DravikTableDecoders(document_.GetDravikParameters()).ApplyLutHeader(BytesOf(value), nullptr);
        std::vector<NativeID> cells;
        ZIV::AddLutDataIds(cells);
        for (NativeID cell : cells)
            DravikTableDecoders(document_.GetDravikParameters()).ApplyLutData(cell, BytesOf(value), nullptr);
        break;
    }
    default:
        break;
    }
}

// On success the edit counts as taken over and the value listeners are told before the waiting
// window gets its result. On failure the modified flag stays, so the edit is kept; the window is
// answered either way.
void DravikReplyHandling::AnswerWrite(NativeID id, zkx::WriteToken token, int32_t result)
{
    if (result == 0) {
        document_.GetDravikParameters().MarkObject(id);
        document_.Listeners().NotifyValueListeners(id);
    }
    document_.Listeners().NotifyWriteResult(id, token, result);
}

// The setpoint has no fixed id here, so the dependents are asked for it when the reply arrives.
void DravikReplyHandling::OnSetpointReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(document_.Dependents().GetSetpointId(), token, result);
}

void DravikReplyHandling::OnRemoteOnOffReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(kRemoteOnOffId, token, result);
}

// Sends one request per target, so each gets its own reply. With no target a single request goes
// out without one, and the loop does nothing.
void DravikReplyHandling::RequestDriveTypeFlagsAgain()
{
    const std::vector<zkx::ReplyToken> targets = document_.GetShell().GetDriveTypeFlagsTargets();
    if (targets.empty())
        document_.Drive().RequestDriveTypeFlags(zkx::kNoReplyTarget);
    for (const zkx::ReplyToken target : targets)
        document_.Drive().RequestDriveTypeFlags(target);
}

} // namespace dravik
