#pragma once

#include "drives/common/connect_error.h"
#include "model/inverter_com_thread.h"
#include "model/transfer/transfer_family.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace drives {

// What every family's transfer side does alike: it makes its threads with
// the factory it is given, turns the link's replies into the transfer's
// calls and passes a reply that counted on to the document. Thread is the
// family's communication thread. GUI thread only.
template <class Thread>
class FamilyTransferBindings : public zkx::TransferFamily, public wxEvtHandler {
public:
    using ThreadFactory = std::function<std::shared_ptr<Thread>(const std::wstring& portString)>;

    void SetReplies(zkx::TransferReplies* replies) override { replies_ = replies; }
    void SetDocumentHandler(wxEvtHandler* handler) override { document_ = handler; }
    zkx::ReplyToken GetReplyToken() const override { return target_.GetToken(); }

    std::shared_ptr<InverterComThread> CreateThread(const std::wstring& portString) override
    {
        return factory_ ? factory_(portString) : nullptr;
    }
    bool IsLinkOpen(const InverterComThread& thread) const override
    {
        const auto* own = dynamic_cast<const Thread*>(&thread);
        return own && own->IsLinkUp();
    }
    void ReportConnectError(const std::wstring& portString, zk::WindowHandle parent, int32_t result) override
    {
        drives::ReportConnectError(portString, parent, result);
    }

protected:
    explicit FamilyTransferBindings(ThreadFactory factory) : factory_(std::move(factory)) {}

    // The connect, disconnect, value and write replies in the family's event
    // types; firstWord reads the first word of a value reply's data.
    template <class ConnectEvent, class DisconnectEvent, class ValueEvent, class WriteEvent, class FirstWord>
    void BindLinkReplies(wxEventTypeTag<ConnectEvent> connect, wxEventTypeTag<DisconnectEvent> disconnect,
                         wxEventTypeTag<ValueEvent> value, wxEventTypeTag<WriteEvent> write, FirstWord firstWord)
    {
        Bind(connect, [this](ConnectEvent& event) {
            if (replies_)
                replies_->OnConnectInfo(event.GetState());
        });
        Bind(disconnect, [this](DisconnectEvent&) {
            if (replies_)
                replies_->OnDisconnectInfo();
        });
        Bind(value, [this, firstWord](ValueEvent& event) {
            const auto& reply = event.GetValue();
            if (replies_ && replies_->OnValueReply(reply.id, reply.result, firstWord(reply)))
                PassOn(event);
        });
        Bind(write, [this](WriteEvent& event) {
            const auto& reply = event.GetValue();
            if (replies_ && replies_->OnWriteReply(reply.id, reply.result))
                PassOn(event);
        });
    }

    static Thread* FamilyThread(InverterComThread* thread) { return dynamic_cast<Thread*>(thread); }
    zkx::TransferReplies* Replies() const { return replies_; }

    void PassOn(const wxEvent& event)
    {
        if (document_)
            wxPostEvent(document_, event);
    }

private:
    ThreadFactory factory_;
    zkx::TransferReplies* replies_ = nullptr;
    wxEvtHandler* document_ = nullptr;
    zkx::ReplyTarget target_{*this};
};

} // namespace drives
