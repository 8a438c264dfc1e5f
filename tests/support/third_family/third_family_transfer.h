#pragma once

// The third family's bulk reads and writes: the link a transfer borrows from
// the document, the replies its drive gives, and the adapter that turns them
// into the transfer's calls. Its drive is in memory, so each request is
// answered at once by a reply posted to the adapter; the link never needs a
// worker of its own.

#include "model/inverter_com_thread.h"
#include "model/native_id.h"
#include "model/transfer/transfer_family.h"

#include <wx/event.h>

#include <cstdint>
#include <memory>
#include <string>

namespace third_family {

struct ThirdDrive;

class ThirdLink : public InverterComThread {
public:
    explicit ThirdLink(ThirdDrive& drive) : drive_(drive) {}

    ThirdDrive& Drive() const { return drive_; }
    bool IsLinkUp() const { return true; }

    int Connect(const std::wstring&) override { return 0; }
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return L"Third family drive"; }

private:
    class MemoryConnection : public zkx::Connection {
    public:
        int Open() override { return 0; }
        int Connect() override { return 0; }
        int Close() override { return 0; }
        int Poll() override { return 0; }
    };

    ThirdDrive& drive_;
    MemoryConnection connection_;
};

// A value read or a value written, as the drive answers it.
struct ThirdReply {
    zkx::NativeID id = 0;
    std::int32_t result = 0;
    double value = 0.0;
};

class ThirdReplyEvent : public wxEvent {
public:
    ThirdReplyEvent(wxEventType type, const ThirdReply& reply) : wxEvent(0, type), reply_(reply) {}
    const ThirdReply& GetValue() const { return reply_; }
    wxEvent* Clone() const override { return new ThirdReplyEvent(*this); }

private:
    ThirdReply reply_;
};

wxDECLARE_EVENT(THIRD_EVT_VALUE, ThirdReplyEvent);
wxDECLARE_EVENT(THIRD_EVT_WRITTEN, ThirdReplyEvent);

std::unique_ptr<zkx::TransferFamily> MakeThirdTransferFamily();

} // namespace third_family
