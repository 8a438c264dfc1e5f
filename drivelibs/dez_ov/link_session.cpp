/*
 * Keeps one link to a drive and runs calls over it, one request and its answer at a time. Choosing
 * a link puts the bus address and sequence number back to 0, so an address has to be set
 * afterwards. Call stamps both into the request, clears old input, sends the frame and leaves the
 * rest to ReceiveAnswer, which scans until a frame with the same stamps and service arrives. One
 * deadline covers all of these steps.
 */
#include "link_session.h"

#include "link_result.h"
#include "tcp_transport.h"

#include "zk/platform/serial_port.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dez_ov {
namespace {

using drivelib::TransportResult;

constexpr std::uint32_t kCallBudgetMs = 1000;
constexpr std::uint32_t kSlowLineMarginMs = 300;
constexpr std::uint32_t kSlowLineBaud = 9600;
constexpr int kMaxTcpPort = 65535;

} // namespace

// Drops the old link before checking anything, so a refused port or baud rate also leaves the
// session offline. A path given through SetDevicePath goes before the platform's port map.
uint8_t LinkSession::SelectSerial(int port, int baudRate)
{
    transport_.reset();
    busAddress_ = 0;
    sequence_ = 0;
    if (port <= 0 || port > UINT16_MAX)
        return kPortUnknown;
    if (baudRate <= 0)
        return kInvalidParameter;
    std::wstring path;
    if (const auto it = devicePaths_.find(port); it != devicePaths_.end())
        path = it->second;
    else
        path = zk::SerialPortMap({}).DevicePath(static_cast<std::uint16_t>(port));
    if (path.empty())
        return kPortUnknown;
    drivelib::OpenedSerial opened = drivelib::OpenSerialTransport(path, static_cast<std::uint32_t>(baudRate));
    transport_ = std::move(opened.transport);
    switch (opened.result) {
    case zk::SerialResult::kOk: return kLinkOk;
    case zk::SerialResult::kBadBaudRate: return kInvalidParameter;
    default: return kPortNotAvailable;
    }
}

uint8_t LinkSession::SelectTcp(int port, const char* host)
{
    transport_.reset();
    busAddress_ = 0;
    sequence_ = 0;
    if (host == nullptr || port <= 0 || port > kMaxTcpPort)
        return kInvalidParameter;
    // A service port that was set replaces the caller's port, though that one must still be in
    // range.
    const std::uint16_t target = servicePort_ != 0 ? servicePort_ : static_cast<std::uint16_t>(port);
    OpenedTransport opened = OpenTcpTransport(zk::DecodeWindows1252(host), target, kCallBudgetMs);
    transport_ = std::move(opened.transport);
    return opened.result;
}

uint8_t LinkSession::SetBusAddress(int mode, const uint8_t* block)
{
    if (mode == 0) {
        busAddress_ = 0;
        return kLinkOk;
    }
    if (mode != 1 || block == nullptr)
        return kInvalidParameter;
    // The first byte is the whole address; the rest of the block is not read.
    busAddress_ = block[0];
    return kLinkOk;
}

uint8_t LinkSession::Online()
{
    // The online request thus carries number 0 and the next call 1; the bus address stays.
    sequence_ = 0;
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(ziv_link::Service::kOnline);
    ziv_link::Answer answer;
    const uint8_t result = Call(request, answer);
    return result != kLinkOk ? result : answer.result;
}

void LinkSession::Offline()
{
    transport_.reset();
}

void LinkSession::UseTransport(std::unique_ptr<drivelib::Transport> transport)
{
    transport_ = std::move(transport);
    busAddress_ = 0;
    sequence_ = 0;
}

uint8_t LinkSession::SetDevicePath(int port, const char* path)
{
    if (port <= 0 || port > UINT16_MAX)
        return kInvalidParameter;
    // Without a path of its own the port goes back to the port map. An open link is not touched;
    // the change counts from the next SelectSerial.
    if (path == nullptr || *path == '\0')
        devicePaths_.erase(port);
    else
        devicePaths_[port] = zk::Utf8ToWide(path);
    return kLinkOk;
}

uint8_t LinkSession::SetTcpServicePort(int port)
{
    if (port < 0 || port > kMaxTcpPort)
        return kInvalidParameter;
    servicePort_ = static_cast<std::uint16_t>(port);
    return kLinkOk;
}

std::uint32_t LinkSession::CallBudgetMs(std::size_t requestSize) const
{
    const std::uint32_t baud = transport_->BaudRate();
    if (baud == 0 || baud >= kSlowLineBaud)
        return kCallBudgetMs;
    // Ten line bits a byte, for this request and the largest answer, with the division rounded up.
    // At 2400 baud a 15-byte request gives (15 + 263) * 10 = 2780 bits, so 1159 ms, and 1459 ms
    // with the margin.
    const std::uint64_t bits = (requestSize + ziv_link::kMaxAnswerFrame) * 10ULL;
    return kSlowLineMarginMs + static_cast<std::uint32_t>((bits * 1000 + baud - 1) / baud);
}

uint8_t LinkSession::Call(ziv_link::Request& request, ziv_link::Answer& answer)
{
    if (!transport_)
        return kLinkOffline;
    request.busAddress = busAddress_;
    // Moves on even if the call fails later, so a late answer to it does not match the next call.
    // After 255 comes 0.
    request.sequence = sequence_++;
    std::array<uint8_t, ziv_link::kMaxRequestFrame> frame;
    const std::size_t size = ziv_link::EncodeRequest(request, frame.data());
    // A fixed point in time: what discarding and sending use up is no longer there for the answer.
    const std::uint64_t deadline = transport_->DeadlineAfter(CallBudgetMs(size));

    // Whatever came before this call answers nothing it is waiting for; a
    // peer that keeps sending gets no more than the call's time.
    switch (transport_->DiscardInput(transport_->RemainingMs(deadline))) {
    case TransportResult::kOk: break;
    case TransportResult::kHangUp: return kLinkOffline;
    default: return kNoAnswer;
    }
    switch (transport_->Send(frame.data(), size, transport_->RemainingMs(deadline))) {
    case TransportResult::kOk: break;
    case TransportResult::kHangUp: return kLinkOffline;
    default: return kSendFailed;
    }
    return ReceiveAnswer(request, answer, deadline);
}

uint8_t LinkSession::ReceiveAnswer(const ziv_link::Request& request, ziv_link::Answer& answer, std::uint64_t deadline)
{
    // Holds one frame of the largest size, 6 + 255 + 2 bytes. That is enough because skipped bytes
    // are moved out before more are read, and needed does not reach beyond the frame at the front.
    std::array<uint8_t, ziv_link::kMaxAnswerFrame> buffer;
    std::size_t have = 0;
    for (;;) {
        const ziv_link::Scan scan = ziv_link::ScanAnswer({buffer.data(), have}, answer);
        switch (scan.status) {
        // Ends the call even if the frame answered an earlier one: with a bad checksum its fields
        // cannot tell.
        case ziv_link::ScanStatus::kBadCrc:
            return kAnswerChecksum;
        case ziv_link::ScanStatus::kFrame:
            if (answer.sequence == request.sequence && answer.service == request.service &&
                answer.busAddress == request.busAddress)
                return answer.length > ziv_link::kMaxPayload ? kAnswerLength : kLinkOk;
            [[fallthrough]]; // a late answer to an earlier call
        case ziv_link::ScanStatus::kSkipped:
            // Brings the bytes that are left to the front, where ScanAnswer looks. The ranges may
            // overlap, hence memmove.
            std::memmove(buffer.data(), buffer.data() + scan.consumed, have - scan.consumed);
            have -= scan.consumed;
            break;
        case ziv_link::ScanStatus::kNeedMore: {
            // Checked on every turn, not only on a time-out: bytes that keep
            // coming without making the answer must not hold the call.
            const std::uint32_t remaining = transport_->RemainingMs(deadline);
            if (remaining == 0)
                return kNoAnswer;
            std::size_t count = 0;
            const TransportResult got = transport_->Receive(buffer.data() + have, scan.needed, remaining, count);
            // A time-out needs no case of its own: the next turn scans what came and then finds no
            // time remaining.
            have += count;
            if (got == TransportResult::kHangUp)
                return kLinkOffline;
            break;
        }
        }
    }
}

} // namespace dez_ov
