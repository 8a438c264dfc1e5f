// The document's side of the thread's value and write replies: decoding by
// group, the end of the initial read, the MMI read chain, and the answers to
// the windows that wait for a write.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/connect_error.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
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

constexpr uint32_t kDriveStateFault = 5;
// A record the drive answers wrongly is asked again this often, then skipped.
constexpr int kMmiRecordRetries = 3;
constexpr int kFeatureLut = 11;
constexpr int kFeatureDriveTypeFlags = 42;
constexpr int kDriveTypeFlagsDelayMs = 100;
constexpr int32_t kLabelGroup = 31;
constexpr int kViewUpdateEvery = 10;
constexpr int32_t kMmiGaugeRange = 300;
constexpr int32_t kMmiGaugeStart = 20;

constexpr const wchar_t* kOnlineOverlay = L"resources/customParameter.online.xml";

ReplyBytes BytesOf(const ZIV::ZivValueBuffer& value)
{
    return ReplyBytes(value.data, ZIV::ZivValueBuffer::kDataSize);
}

void Add(zkx::ModifiedOrCreatedCollector& collector, NativeID id)
{
    collector.OnChanged(id, nullptr);
}

} // namespace

void DravikDocumentCore::OnValueReply(const ZIV::ZivValueBuffer& value)
{
    if (!Connection().HasDevicePort())
        return;
    if (value.id == notice::kReadEnd) {
        FinishInitialRead();
        return;
    }
    if (value.result != 0) {
        OnFailedRead(value.id, value.result);
        return;
    }
    Missing().ForgetMissing(value.id);
    zkx::ModifiedOrCreatedCollector collector;
    if (ZIV::FindGroupCodec(zkx::NativeIdGroup(value.id)) != nullptr)
        DecodeValue(value, collector);
    const std::vector<NativeID> ids = collector.GetIds();
    vector_->MarkAll(&ids);
    Listeners().NotifyValueListenersForIds(ids);
}

void DravikDocumentCore::FinishInitialRead()
{
    CompleteDocument();
    ReadMmiData();
}

void DravikDocumentCore::CompleteDocument()
{
    if (Ids().HasFeatureBit(kFeatureLut))
        vector_->Create(kLutRmsId, nullptr);
    vector_->Texts().UpdateInfoTexts(nullptr);
    if (!Values().HasDataSetSelection())
        vector_->Remove(kActiveDataSetId);
    CreateControlParameters();
    Files().ReadCustomParameters(nullptr, kCustomOverlay);
    Files().ReadCustomParameters(nullptr, kOnlineOverlay);
    formulas_.CompileFormulas();
    if (GetState() != DocumentState::kReady) {
        Files().SelectSchematicFile();
        SetState(DocumentState::kReady);
        SetFeatureOptions();
        GetShell().SetModified(true);
        GetShell().SetFilePath(std::wstring(), true);
        GetShell().UpdateAllViews();
        Files().FindFactorySettings();
    }
}

void DravikDocumentCore::OnFailedRead(NativeID id, int32_t result)
{
    const bool connected = Link().IsConnected();
    if (!connected) {
        if (GetState() == DocumentState::kConnected) {
            // The link went during the initial read: a failed connect, not a silent state.
            SetState(DocumentState::kConnectFailed);
            drives::ReportConnectError(Connection().GetDevicePort().ToString(), GetShell().GetDocumentWindow(), result);
            Connection().StopCommunication(DocumentState::kDisconnected);
            return;
        }
        if (GetState() != DocumentState::kReady) {
            Connection().StopCommunication(DocumentState::kDisconnected);
            return;
        }
        Link().NotifyCommunicationState();
    }
    const bool mmi = zkx::NativeIdGroup(id) == ZIV::kGroupMmi;
    if (mmi && IsAwaitedMmiRecord(id)) {
        OnFailedMmiRecord(id, result, connected);
        return;
    }
    if (mmi && (result == ZIV::kZivProtectedMmiRecord || result == ZIV::kZivInvalidMmiRecord))
        return;
    ReportFailedRead(id, result, connected);
}

void DravikDocumentCore::ReportFailedRead(NativeID id, int32_t result, bool connected)
{
    // A lost link is told by the connect info, a cleared queue by whoever
    // cleared it; the simulator refuses what it does not simulate.
    if (connected && !ZIV::IsLinkLoss(result) && result != ZIV::kZivThreadError && !Connection().IsSimulator())
        readFailures_.Report(GetShell().GetDocumentWindow(), id, result, FailedReadText(id, result));
}

void DravikDocumentCore::OnFailedMmiRecord(NativeID id, int32_t result, bool connected)
{
    // The first empty record ends the panel's table; the records only the
    // drive writes are passed over.
    if (result == ZIV::kZivInvalidMmiRecord) {
        EndMmiRead();
        return;
    }
    if (result == ZIV::kZivProtectedMmiRecord) {
        RequestNextMmiRecord();
        return;
    }
    // Off the link the reconnect starts the chain again from record 0.
    if (!connected)
        return;
    if (mmiRetries_ < kMmiRecordRetries) {
        ++mmiRetries_;
        ZIV::PostValueRequest(Link().GetComThread(), id);
        return;
    }
    ReportFailedRead(id, result, connected);
    RequestNextMmiRecord();
}

void DravikDocumentCore::EndMmiRead()
{
    mmiReadIndex_ = -1;
    Attached<zkx::ReadProgress>().range = 0;
    GetShell().UpdateAllViews();
    Listeners().NotifyValueListeners(notice::kPanelRecordsRead);
}

std::wstring DravikDocumentCore::FailedReadText(NativeID id, int32_t result) const
{
    const zkx::ParameterError error = zkx::ToParameterError(result);
    if (zkx::NativeIdGroup(id) == ZIV::kGroupMmi)
        return zkx::GetParameterErrorText(error, zkx::texts::application::MMIData.Format1(std::to_wstring(id & 0xFFFF)));
    if (Values().HasParameter(id))
        return Values().FormatParameterError(error, id);
    return zkx::GetParameterErrorText(error, zk::FormatWide(L"#%08X", static_cast<uint32_t>(id)));
}

void DravikDocumentCore::DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector)
{
    const NativeID id = value.id;
    const ZIV::GroupCodec& codec = *ZIV::FindGroupCodec(zkx::NativeIdGroup(id));
    const uint32_t previous = vector_->GetULong(id, zkx::kValueKey, 0);
    if (codec.form == ZIV::ValueForm::kText) {
        vector_->Setters().SetStringValue(id, ZIV::LoadText(BytesOf(value)), &collector);
    } else {
        ValueReplyContext context;
        const zkx::FeatureBlock features = features_.GetFeatureBlock();
        std::copy(features.begin(), features.end(), context.features.bytes);
        context.board = applBoardType_;
        context.form = value.layout;
        ApplyValueReply(*vector_, id, BytesOf(value), context, &collector);
    }
    FollowUpValue(codec.followUp, id, previous, collector);
}

void DravikDocumentCore::FollowUpValue(ZIV::FollowUp rule, NativeID id, uint32_t previous,
                                       zkx::ModifiedOrCreatedCollector& collector)
{
    switch (rule) {
    case ZIV::FollowUp::kNothing:
        break;
    case ZIV::FollowUp::kTellId:
        Add(collector, id);
        break;
    case ZIV::FollowUp::kParameterNotices:
        AfterParameterRecord(id, collector);
        break;
    case ZIV::FollowUp::kNextPanelRecord:
        AfterMmiRecord(id, collector);
        break;
    case ZIV::FollowUp::kDependents:
        if (ZIV::IsScaledAnalogValue(id))
            UpdateDependentsOfAll(collector);
        else
            UpdateDependentParameters(id);
        break;
    case ZIV::FollowUp::kDependentsOfAll:
        UpdateDependentsOfAll(collector);
        break;
    case ZIV::FollowUp::kUnsignedValue:
        AfterUnsignedValue(id, previous);
        if (id == kDriveStateId)
            Add(collector, id);
        break;
    case ZIV::FollowUp::kLutSource:
        if (id == kLutDataId)
            UpdateDependentParameters(kLutFirstSourceId);
        else if (id == kLutSecondDataId)
            UpdateDependentParameters(kLutSecondSourceId);
        break;
    }
}

void DravikDocumentCore::UpdateDependentsOfAll(const zkx::ModifiedOrCreatedCollector& collector)
{
    for (NativeID each : collector.GetIds())
        UpdateDependentParameters(each);
}

void DravikDocumentCore::AfterParameterRecord(NativeID id, zkx::ModifiedOrCreatedCollector& collector)
{
    if (id == kBluetoothNameId)
        Listeners().NotifyValueListeners(id);
    if (id == kDataSetSelectionId)
        Listeners().NotifyValueListeners(notice::kCompareValuesOrDataSet);
    if (id == kTextLanguageId && vector_->IsPropertyModified(id, names::kDefName)) {
        Listeners().NotifyParameterListeners();
        Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
    }
    if (vector_->GetLong(id, names::kGroup, -1) == kLabelGroup && vector_->IsPropertyModified(id, zkx::kLabelKey))
        Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
    vector_->Mark(id, zkx::kLabelKey);
    vector_->MarkObject(id);
    UpdateDependentParameters(id);
    if (!collector.GetIds().empty())
        GetShell().SetModified(true);
    else if (vector_->IsObjectModified(id))
        Add(collector, id);
}

void DravikDocumentCore::AfterUnsignedValue(NativeID id, uint32_t previous)
{
    if (id == kDriveStateId) {
        const uint32_t state = vector_->GetULong(id, zkx::kValueKey, 0);
        if (state != previous && state == kDriveStateFault)
            Drive().RequestValue(kErrorWord1Id);
    } else if (id == kActiveDataSetId) {
        if (vector_->IsPropertyModified(id, zkx::kValueKey)) {
            UpdateDependentParameters(kAnalogInput1SelectionId);
            UpdateDependentParameters(kAnalogInput2SelectionId);
            UpdateDependentParameters(kAnalogInput3SelectionId);
        }
    } else if (id == kErrorWord1Id) {
        if ((vector_->GetULong(id, zkx::kValueKey, 0) & kManualOverrideOffBit) == 0)
            return;
        // Only where it is on, so a read never sends anything by itself.
        for (NativeID control : {kSetpointId, kRemoteSetpointId, kRemoteOnOffId}) {
            if (vector_->GetBool(control, names::kManualOverride, false))
                Editing().SetParameterValue(control, names::kManualOverride, zk::VariantValue(false), true, nullptr, -1);
        }
    }
}

void DravikDocumentCore::AfterMmiRecord(NativeID id, zkx::ModifiedOrCreatedCollector& collector)
{
    if (!collector.GetIds().empty())
        GetShell().SetModified(true);
    else if (vector_->IsObjectModified(id))
        Add(collector, id);
    if (!IsAwaitedMmiRecord(id))
        return;
    RequestNextMmiRecord();
    const int32_t position = Attached<zkx::ReadProgress>().position + 1;
    Attached<zkx::ReadProgress>().position = position;
    if (position % kViewUpdateEvery == 0)
        GetShell().UpdateAllViews();
}

bool DravikDocumentCore::IsAwaitedMmiRecord(NativeID id) const
{
    // A chain started again after a reconnect may still get the answer to a
    // request of the one before; only the awaited record moves it on, so
    // one chain runs, not two.
    return mmiReadIndex_ != -1 && id == ZIV::MakeMmiId(static_cast<uint32_t>(mmiReadIndex_));
}

void DravikDocumentCore::RequestNextMmiRecord()
{
    ++mmiReadIndex_;
    mmiRetries_ = 0;
    ZIV::PostValueRequest(Link().GetComThread(), ZIV::MakeMmiId(static_cast<uint32_t>(mmiReadIndex_)));
}

void DravikDocumentCore::ReadMmiData()
{
    if (Connection().IsSimulator()) {
        mmiReadIndex_ = -1;
        return;
    }
    // The read dialog's end and the read-end reply both ask for it.
    if (mmiReadIndex_ != -1 && !mmiInterrupted_)
        return;
    mmiInterrupted_ = false;
    Attached<zkx::ReadProgress>() = {kMmiGaugeStart, kMmiGaugeRange};
    GetShell().UpdateAllViews();
    mmiReadIndex_ = 0;
    mmiRetries_ = 0;
    ZIV::PostValueRequest(Link().GetComThread(), ZIV::MakeMmiId(0));
}

void DravikDocumentCore::OnParameterSetReply(const ZIV::ZivValueBuffer& value, zkx::WriteToken token)
{
    std::vector<NativeID> ids;
    if (value.id == kStimulationReplyId)
        ZIV::AddStimulationIds(ids);
    else if (value.id == kSimulationReplyId)
        ZIV::AddSimulationValueIds(ids);
    else
        ids.push_back(value.id);
    if (value.result == 0)
        ApplyWrittenRecord(value);
    for (NativeID id : ids)
        AnswerWrite(id, token, value.result);
}

void DravikDocumentCore::ApplyWrittenRecord(const ZIV::ZivValueBuffer& value)
{
    const NativeID id = value.id;
    switch (zkx::NativeIdGroup(id)) {
    case ZIV::kGroupParameter: {
        ZIV::ZivParameterRecord record;
        std::memcpy(record.bytes, value.data, ZIV::ZivParameterRecord::kSize);
        vector_->ApplyParameterRecord(record, nullptr);
        if (id == kDriveTypeId && Ids().HasFeatureBit(kFeatureDriveTypeFlags) && Link().IsConnected()) {
            if (!driveTypeFlagsTimer_) {
                driveTypeFlagsTimer_ = std::make_unique<wxTimer>();
                driveTypeFlagsTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RequestDriveTypeFlagsAgain(); });
            }
            driveTypeFlagsTimer_->StartOnce(kDriveTypeFlagsDelayMs);
        }
        if (id == kTextLanguageId && vector_->IsPropertyModified(id, names::kDefName)) {
            Listeners().NotifyParameterListeners();
            Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
            GetShell().SetModified(true);
        }
        if (vector_->GetLong(id, names::kGroup, -1) == kLabelGroup && vector_->IsPropertyModified(id, zkx::kLabelKey)) {
            Listeners().NotifyValueListeners(notice::kNamesOrParameterSet);
            GetShell().SetModified(true);
        }
        vector_->Mark(id, zkx::kLabelKey);
        vector_->MarkObject(id);
        UpdateDependentParameters(id);
        break;
    }
    case ZIV::kGroupMmi: {
        ZIV::ZivParameterRecord record;
        std::memcpy(record.bytes, value.data, ZIV::ZivParameterRecord::kSize);
        vector_->ApplyMmiRecord(record, nullptr);
        break;
    }
    case 24: {
        vector_->ApplyLutHeader(BytesOf(value), nullptr);
        std::vector<NativeID> cells;
        ZIV::AddLutDataIds(cells);
        for (NativeID cell : cells)
            vector_->ApplyLutData(cell, BytesOf(value), nullptr);
        break;
    }
    default:
        break;
    }
}

void DravikDocumentCore::AnswerWrite(NativeID id, zkx::WriteToken token, int32_t result)
{
    if (result == 0) {
        vector_->MarkObject(id);
        Listeners().NotifyValueListeners(id);
    }
    Listeners().NotifyWriteResult(id, token, result);
}

void DravikDocumentCore::OnSetpointReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(GetSetpointId(), token, result);
}

void DravikDocumentCore::OnRemoteOnOffReply(int32_t result, zkx::WriteToken token)
{
    AnswerWrite(kRemoteOnOffId, token, result);
}

void DravikDocumentCore::RequestDriveTypeFlagsAgain()
{
    const std::vector<zkx::ReplyToken> targets = GetShell().GetDriveTypeFlagsTargets();
    if (targets.empty())
        Drive().RequestDriveTypeFlags(zkx::kNoReplyTarget);
    for (const zkx::ReplyToken target : targets)
        Drive().RequestDriveTypeFlags(target);
}

} // namespace dravik
