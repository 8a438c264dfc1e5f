// The document's side of the thread's value and write replies: decoding by
// group, the end of the initial read, the MMI read chain, and the answers to
// the windows that wait for a write.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/link/ziv_connect_error.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/modified_or_created_collector.h"
#include "model/ziv_id_formation.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/message_texts.h"

#include <wx/timer.h>

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

using zkx::DocumentState;

constexpr NativeID kReadEndId = 0x10001;
constexpr NativeID kDataSetNoticeId = 0x10009;
constexpr NativeID kLabelNoticeId = 0x1000A;
constexpr NativeID kMmiDoneNoticeId = 0x10006;
constexpr NativeID kLutPanelId = 0x192710;
constexpr NativeID kStatusWordId = 0x70075;
constexpr NativeID kLanguageId = 0x20101;
constexpr NativeID kDataSetSelectionId = 0x2008A;
constexpr NativeID kDriveTypeId = 0x2016E;
constexpr NativeID kStimulationReplyId = 0xD0000;
constexpr NativeID kSimulationId = 0x220000;
constexpr uint32_t kDriveStateFault = 5;
constexpr uint32_t kManualOverrideOffBit = 0x100000;
constexpr int32_t kRecordSkipped = 4204;
constexpr int32_t kMmiTableEnd = 4203;
// A record the drive answers wrongly is asked again this often, then skipped.
constexpr int kMmiRecordRetries = 3;
constexpr int kFeatureLut = 11;
constexpr int kFeatureDriveTypeFlags = 42;
constexpr int kDriveTypeFlagsDelayMs = 100;
constexpr int32_t kLabelGroup = 31;
constexpr int kViewUpdateEvery = 10;
constexpr int32_t kMmiGaugeRange = 300;
constexpr int32_t kMmiGaugeStart = 20;
constexpr uint16_t kLastDecodedGroup = 36;

constexpr const wchar_t* kOnlineOverlay = L"resources/customParameter.online.xml";

ReplyBytes BytesOf(const ZIV::ZivValueBuffer& value)
{
    return ReplyBytes(value.data, ZIV::ZivValueBuffer::kDataSize);
}

void Add(zkx::ModifiedOrCreatedCollector& collector, NativeID id)
{
    collector.OnChanged(id, nullptr);
}

// The thread hands texts over as wide characters up to the first zero.
std::wstring TextOf(const ZIV::ZivValueBuffer& value)
{
    std::wstring text;
    for (size_t offset = 0; offset + sizeof(wchar_t) <= ZIV::ZivValueBuffer::kDataSize; offset += sizeof(wchar_t)) {
        wchar_t c = 0;
        std::memcpy(&c, value.data + offset, sizeof c);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

bool IsTextGroup(uint16_t group)
{
    return group == 22 || group == 29;
}

bool IsNotifiedTableGroup(uint16_t group)
{
    switch (group) {
    case 24:
    case 27:
    case 28:
    case 30:
    case 32:
    case 33:
        return true;
    default:
        return false;
    }
}

} // namespace

void DravikDocumentCore::OnValueReply(const ZIV::ZivValueBuffer& value)
{
    if (!HasDevicePort())
        return;
    if (value.id == kReadEndId) {
        FinishInitialRead();
        return;
    }
    if (value.result != 0) {
        OnFailedRead(value.id, value.result);
        return;
    }
    ForgetMissing(value.id);
    zkx::ModifiedOrCreatedCollector collector;
    const uint16_t group = zkx::NativeIdGroup(value.id);
    if (group >= 1 && group <= kLastDecodedGroup)
        DecodeValue(value, collector);
    const std::vector<NativeID> ids = collector.GetIds();
    vector_->MarkAll(&ids);
    NotifyValueListenersForIds(ids);
}

void DravikDocumentCore::FinishInitialRead()
{
    CompleteDocument();
    ReadMmiData();
}

void DravikDocumentCore::CompleteDocument()
{
    if (HasFeatureBit(kFeatureLut))
        vector_->Create(kLutPanelId, nullptr);
    vector_->UpdateInfoTexts(nullptr);
    if (!HasDataSetSelection())
        vector_->Remove(kActiveDataSetId);
    CreateControlParameters();
    ReadCustomParameters(nullptr, kCustomOverlay);
    ReadCustomParameters(nullptr, kOnlineOverlay);
    CompileFormulas();
    if (GetState() != DocumentState::kReady) {
        SelectSchematicFile();
        SetState(DocumentState::kReady);
        SetFeatureOptions();
        GetShell().SetModified(true);
        GetShell().SetFilePath(std::wstring(), true);
        GetShell().UpdateAllViews();
        FindFactorySettings();
    }
}

void DravikDocumentCore::OnFailedRead(NativeID id, int32_t result)
{
    const bool connected = IsConnected();
    if (!connected) {
        if (GetState() == DocumentState::kConnected) {
            // The link went during the initial read: a failed connect, not a silent state.
            SetState(DocumentState::kConnectFailed);
            ZIV::ReportConnectError(GetDevicePort().ToString(), GetShell().GetDocumentWindow(), result);
            StopCommunication(DocumentState::kDisconnected);
            return;
        }
        if (GetState() != DocumentState::kReady) {
            StopCommunication(DocumentState::kDisconnected);
            return;
        }
        NotifyCommunicationState();
    }
    const bool mmi = zkx::NativeIdGroup(id) == ZIV::kGroupMmi;
    if (mmi && IsAwaitedMmiRecord(id)) {
        OnFailedMmiRecord(id, result, connected);
        return;
    }
    if (mmi && (result == kRecordSkipped || result == kMmiTableEnd))
        return;
    ReportFailedRead(id, result, connected);
}

void DravikDocumentCore::ReportFailedRead(NativeID id, int32_t result, bool connected)
{
    // A lost link is told by the connect info, a cleared queue by whoever
    // cleared it; the simulator refuses what it does not simulate.
    if (connected && !ZIV::IsLinkLoss(result) && result != ZIV::kZivThreadError && !IsSimulator())
        readFailures_.Report(GetShell().GetDocumentWindow(), id, result, FailedReadText(id, result));
}

void DravikDocumentCore::OnFailedMmiRecord(NativeID id, int32_t result, bool connected)
{
    if (result == kMmiTableEnd) {
        EndMmiRead();
        return;
    }
    if (result == kRecordSkipped) {
        RequestNextMmiRecord();
        return;
    }
    // Off the link the reconnect starts the chain again from record 0.
    if (!connected)
        return;
    if (mmiRetries_ < kMmiRecordRetries) {
        ++mmiRetries_;
        ZIV::PostValueRequest(thread_.get(), id);
        return;
    }
    ReportFailedRead(id, result, connected);
    RequestNextMmiRecord();
}

void DravikDocumentCore::EndMmiRead()
{
    mmiReadIndex_ = -1;
    SetReadProgress(GetReadProgressPosition(), 0);
    GetShell().UpdateAllViews();
    NotifyValueListeners(kMmiDoneNoticeId);
}

std::wstring DravikDocumentCore::FailedReadText(NativeID id, int32_t result) const
{
    const zkx::ParameterError error = ToParameterError(result);
    if (zkx::NativeIdGroup(id) == ZIV::kGroupMmi)
        return GetParameterErrorText(error, zkx::texts::application::MMIData.Format1(std::to_wstring(id & 0xFFFF)));
    if (HasParameter(id))
        return FormatParameterError(error, id);
    return GetParameterErrorText(error, zk::FormatWide(L"#%08X", static_cast<uint32_t>(id)));
}

void DravikDocumentCore::DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector)
{
    const NativeID id = value.id;
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == 1) {
        Add(collector, id);
        return;
    }
    if (IsTextGroup(group)) {
        vector_->SetStringValue(id, TextOf(value), &collector);
        Add(collector, id);
        return;
    }
    const uint32_t previous = vector_->GetULong(id, L"value", 0);
    ValueReplyContext context;
    std::copy(featureBlock_.begin(), featureBlock_.end(), context.features.bytes);
    context.board = applBoardType_;
    context.form = value.layout;
    ApplyValueReply(*vector_, id, BytesOf(value), context, &collector);

    switch (group) {
    case 2:
        AfterParameterRecord(id, collector);
        break;
    case 14:
        AfterMmiRecord(id, collector);
        break;
    case 6:
        if (id == 0x60090 || id == 0x60091 || id == 0x600EB) {
            for (NativeID collected : collector.GetIds())
                UpdateDependentParameters(collected);
        } else {
            UpdateDependentParameters(id);
        }
        break;
    case 7:
        AfterUnsignedValue(id, previous);
        if (id == kDriveStateId)
            Add(collector, id);
        break;
    case 9: {
        const std::vector<NativeID> collected = collector.GetIds();
        for (NativeID each : collected)
            UpdateDependentParameters(each);
        break;
    }
    case 25:
        if (id == 0x190000)
            UpdateDependentParameters(0x190008);
        else if (id == 0x19000A)
            UpdateDependentParameters(0x190012);
        break;
    default:
        if (IsNotifiedTableGroup(group))
            Add(collector, id);
        break;
    }
}

void DravikDocumentCore::AfterParameterRecord(NativeID id, zkx::ModifiedOrCreatedCollector& collector)
{
    if (id == kUserNameId)
        NotifyValueListeners(id);
    if (id == kDataSetSelectionId)
        NotifyValueListeners(kDataSetNoticeId);
    if (id == kLanguageId && vector_->IsPropertyModified(id, L"def_name")) {
        NotifyParameterListeners();
        NotifyValueListeners(kLabelNoticeId);
    }
    if (vector_->GetLong(id, L"group", -1) == kLabelGroup && vector_->IsPropertyModified(id, L"label"))
        NotifyValueListeners(kLabelNoticeId);
    vector_->Mark(id, L"label");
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
        const uint32_t state = vector_->GetULong(id, L"value", 0);
        if (state != previous && state == kDriveStateFault)
            RequestValue(kStatusWordId);
    } else if (id == kActiveDataSetId) {
        if (vector_->IsPropertyModified(id, L"value")) {
            UpdateDependentParameters(0x20067);
            UpdateDependentParameters(0x2006A);
            UpdateDependentParameters(0x200F5);
        }
    } else if (id == kStatusWordId) {
        if ((vector_->GetULong(id, L"value", 0) & kManualOverrideOffBit) == 0)
            return;
        // Only where it is on, so a read never sends anything by itself.
        for (NativeID control : {NativeID{0xD005B}, NativeID{0xD005D}, kRemoteOnOffId}) {
            if (vector_->GetBool(control, L"manual override", false))
                SetParameterValue(control, L"manual override", zk::VariantValue(false), true, nullptr, -1);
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
    const int32_t position = GetReadProgressPosition() + 1;
    SetReadProgress(position, GetReadProgressRange());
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
    ZIV::PostValueRequest(thread_.get(), ZIV::MakeMmiId(static_cast<uint32_t>(mmiReadIndex_)));
}

void DravikDocumentCore::ReadMmiData()
{
    if (IsSimulator()) {
        mmiReadIndex_ = -1;
        return;
    }
    // The read dialog's end and the 0x10001 reply both ask for it.
    if (mmiReadIndex_ != -1 && !mmiInterrupted_)
        return;
    mmiInterrupted_ = false;
    SetReadProgress(kMmiGaugeStart, kMmiGaugeRange);
    GetShell().UpdateAllViews();
    mmiReadIndex_ = 0;
    mmiRetries_ = 0;
    ZIV::PostValueRequest(thread_.get(), ZIV::MakeMmiId(0));
}

void DravikDocumentCore::OnParameterSetReply(const ZIV::ZivValueBuffer& value)
{
    std::vector<NativeID> ids;
    if (value.id == kStimulationReplyId)
        ZIV::AddStimulationIds(ids);
    else if (value.id == kSimulationId)
        ZIV::AddSimulationValueIds(ids);
    else
        ids.push_back(value.id);
    if (value.result == 0)
        ApplyWrittenRecord(value);
    for (NativeID id : ids)
        AnswerWrite(id, value.result);
}

void DravikDocumentCore::ApplyWrittenRecord(const ZIV::ZivValueBuffer& value)
{
    const NativeID id = value.id;
    switch (zkx::NativeIdGroup(id)) {
    case ZIV::kGroupParameter: {
        ZIV::ZivParameterRecord record;
        std::memcpy(record.bytes, value.data, ZIV::ZivParameterRecord::kSize);
        vector_->ApplyParameterRecord(record, nullptr);
        if (id == kDriveTypeId && HasFeatureBit(kFeatureDriveTypeFlags) && IsConnected()) {
            if (!driveTypeFlagsTimer_) {
                driveTypeFlagsTimer_ = std::make_unique<wxTimer>();
                driveTypeFlagsTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RequestDriveTypeFlagsAgain(); });
            }
            driveTypeFlagsTimer_->StartOnce(kDriveTypeFlagsDelayMs);
        }
        if (id == kLanguageId && vector_->IsPropertyModified(id, L"def_name")) {
            NotifyParameterListeners();
            NotifyValueListeners(kLabelNoticeId);
            GetShell().SetModified(true);
        }
        if (vector_->GetLong(id, L"group", -1) == kLabelGroup && vector_->IsPropertyModified(id, L"label")) {
            NotifyValueListeners(kLabelNoticeId);
            GetShell().SetModified(true);
        }
        vector_->Mark(id, L"label");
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

void DravikDocumentCore::AnswerWrite(NativeID id, int32_t result)
{
    if (result == 0) {
        vector_->MarkObject(id);
        NotifyValueListeners(id);
    }
    NotifyWriteResult(id, result);
}

void DravikDocumentCore::OnSetpointReply(int32_t result)
{
    AnswerWrite(GetSetpointId(), result);
}

void DravikDocumentCore::OnRemoteOnOffReply(int32_t result)
{
    AnswerWrite(kRemoteOnOffId, result);
}

void DravikDocumentCore::RequestDriveTypeFlagsAgain()
{
    RequestDriveTypeFlags(zkx::kNoReplyTarget);
}

} // namespace dravik
