/*
 * Adapts the generic parameter transfer to Solvane communication threads. Requests are posted to
 * the thread as commands, and whether they could be queued is turned into a SendStep; the outcome
 * arrives later as an event, which the bindings made in the constructor hand to the transfer's
 * reply handler. List reads and resets carry this object's own reply token, while writes name no
 * target. Panel records and label texts are refused at once.
 */
#include "drives/solvane/document/solvane_transfer_family.h"

#include "drives/common/transfer_family_bindings.h"
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/link/solvane_variant.h"

#include <cstring>

namespace Solvane {

namespace {

using zkx::NativeID;
using zkx::SendStep;

// Copies the leading four bytes of the value buffer into an integer. Using memcpy puts no
// alignment or aliasing demand on the buffer, which must hold at least four bytes.
int32_t FirstWord(const SolvaneValueBuffer& value)
{
    int32_t word = 0;
    std::memcpy(&word, value.data.data(), sizeof word);
    return word;
}

class SolvaneTransferFamily final : public drives::FamilyTransferBindings<SolvaneComThread> {
public:
    explicit SolvaneTransferFamily(SolvaneThreadFactory factory) : FamilyTransferBindings(std::move(factory))
    {
        BindLinkReplies(SolvaneEVT_CONNECT_INFO, SolvaneEVT_DISCONNECT_INFO, SolvaneEVT_VALUE, SolvaneEVT_PARAMETER_SET,
                        FirstWord);
        // The list travels on only when a reply handler is attached and returns true for the
        // result; otherwise the event ends here.
        Bind(SolvaneEVT_VALUE_LIST, [this](SolvaneValueListWxEvent& event) {
            if (Replies() && Replies()->OnListReply(event.GetResult()))
                PassOn(event);
        });
        Bind(SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY, [this](SolvaneRestoreDefaultParamSetReplyWxEvent& event) {
            if (Replies())
                Replies()->OnRestoreReply(event.GetResult());
        });
    }

    bool SendConnect(InverterComThread& thread, const std::wstring& portString) override
    {
        return PostSolvaneConnect(FamilyThread(&thread), portString);
    }
    bool SendDisconnect(InverterComThread& thread) override
    {
        return QueueSolvaneCommand(FamilyThread(&thread), std::make_unique<SolvaneDisconnectCommand>());
    }

    bool IsNotApplicableResult(int32_t) const override { return false; }
    // Only parameters can be written; actual values and integer values are in other id groups.
    bool IsWritableEntry(NativeID id) const override { return zkx::NativeIdGroup(id) == zkx::kParameterGroup; }
    bool IsFamilyVector(const zkx::ParameterObjectVector& vector) const override
    {
        return dynamic_cast<const SolvaneParameterObjectVector*>(&vector) != nullptr;
    }
    std::wstring GetDeviceTypeText(const InverterComThread*) const override { return {}; }

    SendStep RequestValue(InverterComThread* thread, NativeID id) override
    {
        return zkx::StepOfQueued(PostSolvaneValueRequests(FamilyThread(thread), {id}));
    }
    // Solvane drives keep no panel records.
    NativeID MmiRecordId(uint32_t) const override { return 0; }
    SendStep RequestMmiRecord(InverterComThread*, uint32_t) override { return SendStep::kRefused; }
    // The number sent is the raw word SolvaneRawValues derives from the vector. It is looked up
    // under the request id, while the command takes the id as given. If the vector is of another
    // family or the value has no raw form, nothing is queued and kUnsendable is returned; the
    // transfer test provokes this with 1e9.
    SendStep SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector, NativeID id, uint8_t,
                       int32_t) override
    {
        const auto* parameters = dynamic_cast<const SolvaneParameterObjectVector*>(&vector);
        uint16_t raw = 0;
        if (!parameters || !SolvaneRawValues(*parameters).GetRawValue(GetSolvaneRequestId(id), raw))
            return SendStep::kUnsendable;
        return zkx::StepOfQueued(PostSolvaneSetParameter(FamilyThread(thread), id, raw, zkx::kNoReplyTarget));
    }
    // Solvane drives take no label texts.
    SendStep SendName(InverterComThread*, NativeID, const std::wstring&) override { return SendStep::kRefused; }

    // Sorts the connected drive into standard, E or unknown by its id. The id is handed out
    // through driveId even when the variant is unknown, and is -1 for a thread of another type.
    zkx::TransferVariant GetDriveVariant(const InverterComThread& thread, int32_t& driveId) const override
    {
        const auto* solvane = dynamic_cast<const SolvaneComThread*>(&thread);
        driveId = solvane ? solvane->GetConnectedDriveId() : -1;
        if (IsSolvaneStandardVariant(driveId))
            return zkx::TransferVariant::kSolvaneStandard;
        return IsSolvaneEVariant(driveId) ? zkx::TransferVariant::kSolvaneE : zkx::TransferVariant::kUnknown;
    }
    SendStep RequestValues(InverterComThread* thread, const std::vector<NativeID>& ids) override
    {
        return zkx::StepOfQueued(PostSolvaneValueRequests(FamilyThread(thread), ids));
    }
    SendStep RequestParameterList(InverterComThread* thread) override
    {
        return zkx::StepOfQueued(PostSolvaneReadParameterList(FamilyThread(thread), GetReplyToken()));
    }
    SendStep RequestRestoreDefaults(InverterComThread* thread) override
    {
        return zkx::StepOfQueued(PostSolvaneRestoreDefaults(FamilyThread(thread), GetReplyToken()));
    }
};

} // namespace

// The port is not needed yet: the thread learns it from the connect command that SendConnect
// posts.
std::shared_ptr<SolvaneComThread> CreateSolvaneThreadForPort(const std::wstring&)
{
    return CreateSolvaneComThreadIfAvailable();
}

std::unique_ptr<zkx::TransferFamily> MakeSolvaneTransferFamily(SolvaneThreadFactory factory)
{
    return std::make_unique<SolvaneTransferFamily>(std::move(factory));
}

} // namespace Solvane
