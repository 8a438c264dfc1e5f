/*
 * Binds the transfer's family-free steps to the Dravik thread: a request casts the base thread to
 * the Dravik one, posts a command to it and turns whether it was queued into a send step. Answers
 * come back later as the events bound in the constructor, so a step does not wait for the drive.
 * Writes go through SendWrite, which picks a whole block or a single record by id and builds the
 * data from the vector given. The functions at the end choose the thread for a port and hand out
 * the family behind its base type.
 */
#include "drives/dravik/document/dravik_transfer_family.h"

#include "drives/common/transfer_family_bindings.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/document/dravik_document_texts.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/device_port.h"
#include "zk/format/wide_printf.h"

namespace ZIV {

namespace {

using zkx::NativeID;
using zkx::SendStep;

class DravikTransferFamily final : public drives::FamilyTransferBindings<DravikComThread> {
public:
    explicit DravikTransferFamily(DravikThreadFactory factory) : FamilyTransferBindings(std::move(factory))
    {
        BindLinkReplies(DravikEVT_CONNECT_INFO, DravikEVT_DISCONNECT_INFO, DravikEVT_VALUE, DravikEVT_PARAMETER_SET,
                        [](const ZivValueBuffer&) { return 0; });
    }

    bool SendConnect(InverterComThread& thread, const std::wstring& portString) override
    {
        return PostConnect(FamilyThread(&thread), portString, zkx::kNoReplyTarget);
    }
    bool SendDisconnect(InverterComThread& thread) override { return PostDisconnect(FamilyThread(&thread)); }

    // An entry behind a login this link does not have is passed over.
    bool IsNotApplicableResult(int32_t result) const override { return result == kZivLoginRequired; }
    bool IsWritableEntry(NativeID id) const override { return IsWritableGroup(id); }
    bool IsFamilyVector(const zkx::ParameterObjectVector& vector) const override
    {
        // SendWrite builds its parameter and panel records from this vector type alone, so the
        // test is on the real type; a plain ParameterObjectVector fails it.
        return dynamic_cast<const dravik::DravikParameterObjectVector*>(&vector) != nullptr;
    }
    std::wstring GetDeviceTypeText(const InverterComThread* thread) const override
    {
        // The cast gives null for a null thread as well as for another family's, and both end in
        // an empty text.
        const auto* dravik = dynamic_cast<const DravikComThread*>(thread);
        return dravik ? dravik->GetDeviceTypeText() : std::wstring();
    }

    SendStep RequestValue(InverterComThread* thread, NativeID id) override
    {
        return zkx::StepOfQueued(PostValueRequest(FamilyThread(thread), id));
    }
    NativeID MmiRecordId(uint32_t index) const override { return MakeMmiId(index); }
    SendStep RequestMmiRecord(InverterComThread* thread, uint32_t index) override
    {
        // The mask keeps the index within 16 bits, so a larger one cannot reach the group part of
        // the id: 0x10005 becomes 5.
        return zkx::StepOfQueued(PostValueRequest(FamilyThread(thread), MakeMmiId(index & 0xFFFF)));
    }
    bool ReadsOn() const override { return true; }
    SendStep RequestValueRun(InverterComThread* thread, std::span<const NativeID> ids) override
    {
        return zkx::StepOfQueued(PostReadRun(FamilyThread(thread), DravikReadRun::Listed(ids), GetReplyToken()));
    }
    SendStep RequestMmiRun(InverterComThread* thread, uint32_t index) override
    {
        return zkx::StepOfQueued(
            PostReadRun(FamilyThread(thread), DravikReadRun::PanelRecordsFrom(index), GetReplyToken()));
    }
    void StopReadRun(InverterComThread* thread) override
    {
        // Without a Dravik thread there is no run to stop, so the call does nothing.
        if (DravikComThread* dravik = FamilyThread(thread))
            dravik->StopReadRun();
    }
    SendStep SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector, NativeID id,
                       uint8_t accessLevel, int32_t writeMode) override;
    SendStep SendName(InverterComThread* thread, NativeID id, const std::wstring& name) override
    {
        return zkx::StepOfQueued(PostSetName(FamilyThread(thread), id, name));
    }
    // The drive id passed by reference is left as it came; the variant alone tells the family.
    zkx::TransferVariant GetDriveVariant(const InverterComThread&, int32_t&) const override
    {
        return zkx::TransferVariant::kDravik;
    }
};

SendStep DravikTransferFamily::SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector,
                                         NativeID id, uint8_t accessLevel, int32_t writeMode)
{
    DravikComThread* dravik = FamilyThread(thread);
    // The two block ids come first: their data is gathered from the entire vector, so they need
    // neither a record builder nor the cast below.
    if (id == dravik::kLutId) {
        const LutData data = BuildLutData(vector);
        // A table that cannot be built stops here, before anything is queued, and the log names
        // the entry at fault in eight hex digits: 0x190051 gives #00190051.
        if (data.result != LutDataResult::kBuilt) {
            zk::CurrentAppServices().LogError(zkx::texts::dravik_document::LutValueOutOfRange.Format1(
                zk::FormatWide(L"#%08lX", static_cast<unsigned long>(data.badId))));
            return SendStep::kUnsendable;
        }
        return zkx::StepOfQueued(PostSendLut(dravik, data.table, BuildLutHeader(vector), zkx::kNoReplyTarget));
    }
    if (id == dravik::kPulseMapId)
        return zkx::StepOfQueued(PostSendPulseMap(dravik, BuildPulseMap(vector), zkx::kNoReplyTarget));
    const auto* records = dynamic_cast<const dravik::DravikParameterObjectVector*>(&vector);
    if (!records)
        return SendStep::kUnsendable;
    ZivParameterRecord record;
    switch (zkx::NativeIdGroup(id)) {
    case zkx::kParameterGroup:
        // A record that cannot be built is not posted. The access level goes with parameter
        // records only; the panel records below are posted without it.
        if (!dravik::DravikRecordBuilder(*records).BuildZivParameterRecord(id, record))
            return SendStep::kUnsendable;
        return zkx::StepOfQueued(PostSetParameter(dravik, record, accessLevel, writeMode));
    case kGroupMmi:
        if (!dravik::DravikRecordBuilder(*records).BuildZivMmiRecord(id, record))
            return SendStep::kUnsendable;
        return zkx::StepOfQueued(PostSetMmiData(dravik, record, writeMode));
    default:
        // A single value of the lookup table or the pulse map travels only
        // inside its block.
        return SendStep::kUnsendable;
    }
}

} // namespace

std::shared_ptr<DravikComThread> CreateDravikThreadForPort(const std::wstring& portString)
{
    return zkx::DevicePort(portString).IsSimulator() ? CreateSimulatorComThread() : CreateDravikComThread();
}

std::unique_ptr<zkx::TransferFamily> MakeDravikTransferFamily(DravikThreadFactory factory)
{
    return std::make_unique<DravikTransferFamily>(std::move(factory));
}

} // namespace ZIV
