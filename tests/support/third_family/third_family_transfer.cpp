/*
 * Adapts the in-memory drive to bulk transfers. A request reads or changes the drive's table at
 * once, then posts a reply event to the reply target; when that event is delivered, the handlers
 * bound in the constructor give it to the running transfer. Replies the transfer accepts are
 * passed on, which is how the document comes to store the values.
 */
#include "support/third_family/third_family_transfer.h"

#include "drives/common/transfer_family_bindings.h"
#include "model/parameter_object_vector.h"
#include "support/third_family/third_family.h"

namespace third_family {

wxDEFINE_EVENT(THIRD_EVT_VALUE, ThirdReplyEvent);
wxDEFINE_EVENT(THIRD_EVT_WRITTEN, ThirdReplyEvent);

namespace {

// The drive's answer to an id it does not have.
constexpr std::int32_t kUnknownId = 1;

// A transfer runs on the document's link alone: the family opens no link of
// its own for a port.
class ThirdTransferFamily : public drives::FamilyTransferBindings<ThirdLink> {
public:
    ThirdTransferFamily() : FamilyTransferBindings(nullptr)
    {
        Bind(THIRD_EVT_VALUE, [this](ThirdReplyEvent& event) {
            const ThirdReply& reply = event.GetValue();
            // No transfer may be listening, hence the check of Replies(). The transfer gets the
            // value cut to an integer, 33.5 as 33, but the event passed on still carries 33.5.
            if (Replies() && Replies()->OnValueReply(reply.id, reply.result, static_cast<std::int32_t>(reply.value)))
                PassOn(event);
        });
        Bind(THIRD_EVT_WRITTEN, [this](ThirdReplyEvent& event) {
            const ThirdReply& reply = event.GetValue();
            if (Replies() && Replies()->OnWriteReply(reply.id, reply.result))
                PassOn(event);
        });
    }

    bool SendConnect(InverterComThread&, const std::wstring&) override { return false; }
    bool SendDisconnect(InverterComThread&) override { return false; }
    // No result counts as not applicable, not even kUnknownId.
    bool IsNotApplicableResult(std::int32_t) const override { return false; }
    bool IsWritableEntry(zkx::NativeID id) const override { return zkx::NativeIdGroup(id) == zkx::kParameterGroup; }
    bool IsFamilyVector(const zkx::ParameterObjectVector&) const override { return true; }
    bool HasParameterSetVariants() const override { return false; }
    std::wstring GetDeviceTypeText(const InverterComThread*) const override { return {}; }

    zkx::SendStep RequestValue(InverterComThread* thread, zkx::NativeID id) override
    {
        ThirdLink* link = FamilyThread(thread);
        // Without a link of this family no reply is posted; the caller learns of it from kRefused
        // alone.
        if (!link)
            return zkx::SendStep::kRefused;
        ThirdDrive& drive = link->Drive();
        // Noted before the lookup, so a bulk read of an unknown id is recorded too; it is answered
        // with kUnknownId and 0.0.
        drive.reads.push_back(id);
        const auto found = drive.values.find(id);
        const ThirdReply reply{id, found == drive.values.end() ? kUnknownId : 0,
                               found == drive.values.end() ? 0.0 : found->second};
        return Answer(THIRD_EVT_VALUE, reply);
    }
    zkx::SendStep SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector, zkx::NativeID id,
                            std::uint8_t, std::int32_t) override
    {
        ThirdLink* link = FamilyThread(thread);
        if (!link)
            return zkx::SendStep::kRefused;
        ThirdDrive& drive = link->Drive();
        // Checked first because the indexed store below would add an unknown id to the drive's
        // table.
        if (!drive.values.contains(id))
            return Answer(THIRD_EVT_WRITTEN, {id, kUnknownId, 0.0});
        // The value comes from the vector the transfer hands in, not from the document's
        // parameters. A parameter without a value is written as 0.0.
        const double value = vector.GetDouble(id, zkx::kValueKey, 0.0);
        drive.values[id] = value;
        drive.writes.emplace_back(id, value);
        return Answer(THIRD_EVT_WRITTEN, {id, 0, value});
    }

    // The drive keeps no panel records and no label texts.
    zkx::NativeID MmiRecordId(std::uint32_t) const override { return 0; }
    zkx::SendStep RequestMmiRecord(InverterComThread*, std::uint32_t) override { return zkx::SendStep::kRefused; }
    zkx::SendStep SendName(InverterComThread*, zkx::NativeID, const std::wstring&) override
    {
        return zkx::SendStep::kRefused;
    }
    // The output argument is left untouched.
    zkx::TransferVariant GetDriveVariant(const InverterComThread&, std::int32_t&) const override
    {
        return zkx::TransferVariant::kUnknown;
    }

private:
    // Posted, not handled at once: the transfer takes a reply only after
    // its request has returned.
    zkx::SendStep Answer(wxEventType type, const ThirdReply& reply)
    {
        // The event holds its own copy of the reply, so the caller's local may end before
        // delivery. The returned step tells only whether the reply was queued, not whether the
        // drive knew the id.
        return zkx::StepOfQueued(zkx::PostToReplyTarget(GetReplyToken(), ThirdReplyEvent(type, reply)));
    }
};

} // namespace

std::unique_ptr<zkx::TransferFamily> MakeThirdTransferFamily()
{
    return std::make_unique<ThirdTransferFamily>();
}

} // namespace third_family
