/*
 * Turns general transfer requests into posts to a Solvane communication thread and brings its
 * replies back as wx events. Each request works on the thread the caller passes in, as no thread
 * is kept here. The handlers bound in the constructor show a reply to the TransferReplies object
 * first; value, write and list replies go on to the document handler only when that object returns
 * true, while connect, disconnect and restore replies end there. Without a TransferReplies object
 * nothing reaches the document either.
 */
#include "drives/solvane/solvane_transfer_family.h"

#include "drives/dravik/link/ziv_connect_error.h"
#include "drives/solvane/solvane_com_thread.h"
#include "drives/solvane/solvane_commands.h"
#include "drives/solvane/solvane_id_functions.h"
#include "drives/solvane/solvane_parameter_object_vector.h"
#include "drives/solvane/solvane_post_helpers.h"
#include "drives/solvane/solvane_reply_events.h"
#include "drives/solvane/solvane_variant.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

#include <cstring>

namespace Solvane {

namespace {

using zkx::NativeID;
using zkx::SendStep;

// Copies the first four bytes in the machine's byte order, so the buffer must hold at least that
// many. With memcpy the bytes need no int32_t alignment; on a little-endian machine 2A 00 00 00
// gives 42.
int32_t FirstWord(const SolvaneValueBuffer& value)
{
    int32_t word = 0;
    std::memcpy(&word, value.data.data(), sizeof word);
    return word;
}

class SolvaneTransferFamily final : public zkx::TransferFamily, public wxEvtHandler {
public:
    // The handlers are bound on this object itself and capture only this, so they cannot outlive
    // what they use. Each tests replies_ when its event arrives, so the receiver may be set or
    // cleared after construction.
    explicit SolvaneTransferFamily(SolvaneThreadFactory factory) : factory_(std::move(factory))
    {
        Bind(SolvaneEVT_CONNECT_INFO, [this](SolvaneConnectInfoWxEvent& event) {
            if (replies_)
                replies_->OnConnectInfo(event.GetState());
        });
        Bind(SolvaneEVT_DISCONNECT_INFO, [this](SolvaneDisconnectInfoWxEvent&) {
            if (replies_)
                replies_->OnDisconnectInfo();
        });
        // The reply's id, result and first word decide whether it goes on; the document then gets
        // the whole event, not just that word.
        Bind(SolvaneEVT_VALUE, [this](SolvaneValueWxEvent& event) {
            const SolvaneValueBuffer& value = event.GetValue();
            if (replies_ && replies_->OnValueReply(value.id, value.result, FirstWord(value)))
                PassOn(event);
        });
        Bind(SolvaneEVT_PARAMETER_SET, [this](SolvaneParameterSetWxEvent& event) {
            const SolvaneValueBuffer& value = event.GetValue();
            if (replies_ && replies_->OnWriteReply(value.id, value.result))
                PassOn(event);
        });
        Bind(SolvaneEVT_VALUE_LIST, [this](SolvaneValueListWxEvent& event) {
            if (replies_ && replies_->OnListReply(event.GetResult()))
                PassOn(event);
        });
        Bind(SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY, [this](SolvaneRestoreDefaultParamSetReplyWxEvent& event) {
            if (replies_)
                replies_->OnRestoreReply(event.GetResult());
        });
    }

    void SetReplies(zkx::TransferReplies* replies) override { replies_ = replies; }
    void SetDocumentHandler(wxEvtHandler* handler) override { document_ = handler; }
    zkx::ReplyToken GetReplyToken() const override { return target_.GetToken(); }

    // An empty factory gives a null thread, as does a factory that returns null, so callers must
    // test the result.
    std::shared_ptr<InverterComThread> CreateThread(const std::wstring& portString) override
    {
        return factory_ ? factory_(portString) : nullptr;
    }
    bool SendConnect(InverterComThread& thread, const std::wstring& portString) override
    {
        return PostSolvaneConnect(Solvane(&thread), portString);
    }
    bool SendDisconnect(InverterComThread& thread) override
    {
        return QueueSolvaneCommand(Solvane(&thread), std::make_unique<SolvaneDisconnectCommand>());
    }
    // A thread of another family counts as not open.
    bool IsLinkOpen(const InverterComThread& thread) const override
    {
        const auto* solvane = dynamic_cast<const SolvaneComThread*>(&thread);
        return solvane && solvane->IsLinkUp();
    }
    void ReportConnectError(const std::wstring& portString, zk::WindowHandle parent, int32_t result) override
    {
        ZIV::ReportConnectError(portString, parent, result);
    }

    bool IsNotApplicableResult(int32_t) const override { return false; }
    bool IsWritableEntry(NativeID id) const override { return zkx::NativeIdGroup(id) == zkx::kParameterGroup; }
    bool IsFamilyVector(const zkx::ParameterObjectVector& vector) const override
    {
        return dynamic_cast<const SolvaneParameterObjectVector*>(&vector) != nullptr;
    }
    std::wstring GetDeviceTypeText(const InverterComThread*) const override { return {}; }

    // A single id takes the same path as RequestValues, as a list of one.
    SendStep RequestValue(InverterComThread* thread, NativeID id) override
    {
        return zkx::StepOfQueued(PostSolvaneValueRequests(Solvane(thread), {id}));
    }
    // Solvane drives keep no panel records.
    NativeID MmiRecordId(uint32_t) const override { return 0; }
    SendStep RequestMmiRecord(InverterComThread*, uint32_t) override { return SendStep::kRefused; }
    // The raw value is looked up under the id that GetSolvaneRequestId gives, but the write is
    // posted with the caller's id unchanged. A vector of another family, or one without a raw
    // value for the id, gives kUnsendable and nothing is posted. Unlike the list read and the
    // restore, the write carries no reply token of this object.
    SendStep SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector, NativeID id, uint8_t,
                       int32_t) override
    {
        const auto* parameters = dynamic_cast<const SolvaneParameterObjectVector*>(&vector);
        uint16_t raw = 0;
        if (!parameters || !parameters->GetRawValue(GetSolvaneRequestId(id), raw))
            return SendStep::kUnsendable;
        return zkx::StepOfQueued(PostSolvaneSetParameter(Solvane(thread), id, raw, zkx::kNoReplyTarget));
    }
    // Solvane drives take no label texts.
    SendStep SendName(InverterComThread*, NativeID, const std::wstring&) override { return SendStep::kRefused; }

    // driveId is written in every case: the connected drive's id, or -1 when the thread is not a
    // Solvane one. The standard test comes first, so an id that passed both tests would count as
    // standard.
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
        return zkx::StepOfQueued(PostSolvaneValueRequests(Solvane(thread), ids));
    }
    SendStep RequestParameterList(InverterComThread* thread) override
    {
        return zkx::StepOfQueued(PostSolvaneReadParameterList(Solvane(thread), target_.GetToken()));
    }
    SendStep RequestRestoreDefaults(InverterComThread* thread) override
    {
        return zkx::StepOfQueued(PostSolvaneRestoreDefaults(Solvane(thread), target_.GetToken()));
    }

private:
    // Gives null for a null pointer and for another family's thread, and callers hand that null on
    // to the post functions unchecked.
    static SolvaneComThread* Solvane(InverterComThread* thread) { return dynamic_cast<SolvaneComThread*>(thread); }

    // wxPostEvent queues a copy, so the document handles the reply only after the current handler
    // has returned. With no document set the reply is dropped.
    void PassOn(const wxEvent& event)
    {
        if (document_)
            wxPostEvent(document_, event);
    }

    SolvaneThreadFactory factory_;
    // Neither pointer is owned: whoever sets them must clear them before the objects they point to
    // go away.
    zkx::TransferReplies* replies_ = nullptr;
    wxEvtHandler* document_ = nullptr;
    // Declared last, so it is built after the event handler base it refers to and destroyed before
    // the other members and that base.
    zkx::ReplyTarget target_{*this};
};

} // namespace

// The port text plays no part in the choice; the parameter is there because CreateThread calls its
// factory with one.
std::shared_ptr<SolvaneComThread> CreateSolvaneThreadForPort(const std::wstring&)
{
    return CreateSolvaneComThreadIfAvailable();
}

std::unique_ptr<zkx::TransferFamily> MakeSolvaneTransferFamily(SolvaneThreadFactory factory)
{
    return std::make_unique<SolvaneTransferFamily>(std::move(factory));
}

} // namespace Solvane
