/*
 * Runs numbered request-and-answer exchanges with drives over one line, opened on demand. Open
 * finds the device for the port name; Call clears old input, sends a frame and hands over to
 * Receive, which reads until the matching answer comes. A single deadline covers all three steps.
 * ReadList repeats Call for each page and delivers nothing until the list is complete. A hang-up
 * or failed write drops the transport, and the next Call opens it again if Initialize has named a
 * port.
 */
#include "ds_session.h"

#include "frame/ds_codes.h"

#include "zk/platform/serial_port.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_scan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace ds_link {
namespace {

using drivelib::TransportResult;

constexpr std::uint32_t kCallLimitMs = 1000;
constexpr std::uint32_t kMarginMs = 300;
constexpr std::uint32_t kBluetoothMarginMs = 800;
// On an 8N1 line each byte costs a start bit, eight data bits and a stop bit.
constexpr std::uint64_t kBitsPerByte = 10;

std::optional<uint64_t> WholeNumber(std::string_view text)
{
    return zk::ScanWholeDigits(text.data(), text.data() + text.size(), 10);
}

// The longest answer a service can have.
std::size_t LongestAnswer(const ServiceSpec* spec)
{
    // An unknown service counts as an answer without payload. A list page is a 2-byte total and 8
    // bytes a pair, so 64 pairs take 514 bytes.
    const std::size_t payload = spec == nullptr ? 0 : [&] {
        switch (spec->answer) {
        case AnswerShape::kNone: return std::size_t{0};
        case AnswerShape::kDriveId: return std::size_t{4};
        case AnswerShape::kSerial: return kMaxSerialBytes;
        case AnswerShape::kArea: return kAreaSize;
        case AnswerShape::kListPage: return 2 + 8 * kListPagePairs;
        }
        return std::size_t{0};
    }();
    return kAnswerHeader + payload + kChecksumSize;
}

} // namespace

uint8_t Session::SetDevicePath(const char* port, const char* path)
{
    if (port == nullptr)
        return kUnknownRequest;
    if (path == nullptr || *path == '\0') {
        devicePaths_.erase(port);
        return kCodeOk;
    }
    std::string_view text(path);
    std::uint32_t baud = kDefaultBaud;
    // The last '@' splits, so "/dev/a@b@9600" is the path "/dev/a@b" at 9600. A path with an '@'
    // of its own therefore needs a baud rate after it.
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        const std::optional<uint64_t> rate = WholeNumber(text.substr(at + 1));
        // Checked before the cast to 32 bits, and before the map is touched, so a refused text
        // leaves the earlier path in place.
        if (!rate || *rate == 0 || *rate > UINT32_MAX)
            return kUnknownRequest;
        baud = static_cast<std::uint32_t>(*rate);
        text = text.substr(0, at);
    }
    devicePaths_[port] = {zk::Utf8ToWide(text), baud};
    return kCodeOk;
}

uint8_t Session::Initialize(const char* port, bool bluetooth)
{
    transport_.reset();
    initialised_ = false;
    if (port == nullptr)
        return kUnknownRequest;
    portName_ = port;
    bluetooth_ = bluetooth;
    // Set before Open, so that after a failed open Enable or Call can try the same port again.
    initialised_ = true;
    return Open();
}

uint8_t Session::Open()
{
    // The old line has to be closed first, since a line is held locked and reopening the same
    // device would find it in use.
    transport_.reset();
    sequence_ = 0;
    std::wstring path;
    std::uint32_t baud = kDefaultBaud;
    // A path that was set wins over the COM number, and any port name can have one.
    if (const auto it = devicePaths_.find(portName_); it != devicePaths_.end()) {
        path = it->second.first;
        baud = it->second.second;
    } else if (portName_.starts_with("COM")) {
        const std::optional<uint64_t> number = WholeNumber(std::string_view(portName_).substr(3));
        // "COM7" asks for the path of port 7; "COM0" and "COM65536" get none and end as
        // kPortMissing.
        if (number && *number > 0 && *number <= UINT16_MAX)
            path = zk::SerialPortMap({}).DevicePath(static_cast<std::uint16_t>(*number));
    }
    if (path.empty())
        return kPortMissing;
    drivelib::OpenedSerial opened = drivelib::OpenSerialTransport(path, baud);
    transport_ = std::move(opened.transport);
    switch (opened.result) {
    case zk::SerialResult::kOk: return kCodeOk;
    case zk::SerialResult::kInUse: return kPortHeld;
    case zk::SerialResult::kBadBaudRate: return kUnknownRequest;
    default: return kPortMissing;
    }
}

uint8_t Session::Enable()
{
    if (transport_)
        return kCodeOk;
    return initialised_ ? Open() : uint8_t{kPortMissing};
}

void Session::Disable()
{
    // initialised_ stays set, so this closes the line without forgetting the port.
    transport_.reset();
}

void Session::UseTransport(std::unique_ptr<drivelib::Transport> transport, bool bluetooth)
{
    // initialised_ is left alone: on a session that was never initialised, losing this line makes
    // later calls return kPortMissing.
    transport_ = std::move(transport);
    bluetooth_ = bluetooth;
    sequence_ = 0;
}

std::uint32_t Session::ExchangeMs(std::size_t requestSize, const ServiceSpec* spec) const
{
    const std::uint32_t baud = transport_->BaudRate();
    const std::uint64_t bits = (requestSize + LongestAnswer(spec)) * kBitsPerByte;
    // Rounded up, with 0 for a link without a baud rate, which also avoids dividing by it. At
    // 19200 baud 50 bytes are 500 bits and 27 ms, giving 327 ms with the plain margin and 827 ms
    // over Bluetooth.
    const std::uint64_t wireMs = baud == 0 ? 0 : (bits * 1000 + baud - 1) / baud;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(kCallLimitMs, (bluetooth_ ? kBluetoothMarginMs : kMarginMs) + wireMs));
}

CallResult Session::Call(Request& request, Answer& answer)
{
    if (!transport_) {
        const uint8_t opened = initialised_ ? Open() : uint8_t{kPortMissing};
        if (opened != kCodeOk)
            return {opened, false};
    }
    // Goes from 255 back to 0; it only has to differ from recent calls for Receive to tell a late
    // answer.
    request.sequence = ++sequence_;
    std::array<uint8_t, kMaxRequestFrame> frame;
    const std::size_t size = EncodeRequest(request, frame.data());
    const std::uint64_t deadline = transport_->DeadlineAfter(ExchangeMs(size, FindService(request.service)));

    // Whatever came before this call answers nothing it waits for.
    TransportResult sent = transport_->DiscardInput(transport_->RemainingMs(deadline));
    if (sent == TransportResult::kOk)
        sent = transport_->Send(frame.data(), size, transport_->RemainingMs(deadline));
    // A timeout leaves the line open, unlike the failures below.
    if (sent == TransportResult::kTimeout)
        return {kNoAnswer, false};
    if (sent != TransportResult::kOk) {
        // A line that takes no bytes has gone; the next call opens the
        // device again.
        transport_.reset();
        return {kPortMissing, false};
    }
    return Receive(request, answer, deadline);
}

CallResult Session::Receive(const Request& request, Answer& answer, std::uint64_t deadline)
{
    std::array<uint8_t, kMaxAnswerFrame> buffer;
    std::size_t have = 0;
    for (;;) {
        const Scan scan = ScanAnswer({buffer.data(), have}, answer);
        // Means something only under kFrame, when the scan has filled in an answer.
        const bool ours = answer.sequence == request.sequence && answer.service == request.service &&
                          answer.address == request.address;
        switch (scan.status) {
        case ScanStatus::kBadCrc: return {kBadChecksum, false};
        case ScanStatus::kFrame:
            if (!ours)
                break; // a late answer to an earlier call
            // A failing code must come without a payload; with one, the frame is reported as bad,
            // though the drive did answer.
            if (answer.code != kCodeOk)
                return {answer.length == 0 ? answer.code : uint8_t{kBadFrame}, true};
            return {AnswerFits(*FindService(request.service), answer.Payload()) ? uint8_t{kCodeOk} : uint8_t{kBadFrame},
                    true};
        case ScanStatus::kSkipped: break;
        case ScanStatus::kNeedMore: {
            // Checked on every turn: bytes that keep coming without making
            // the answer must not hold the call.
            const std::uint32_t remaining = transport_->RemainingMs(deadline);
            if (remaining == 0)
                return {kNoAnswer, false};
            std::size_t count = 0;
            // Asks only for what the scan still needs, so it does not wait for bytes beyond the
            // frame. A timeout needs no case here: the bytes that came are kept, and the next turn
            // finds no time remaining.
            const TransportResult got = transport_->Receive(buffer.data() + have, scan.needed, remaining, count);
            have += count;
            if (got == TransportResult::kHangUp) {
                transport_.reset();
                return {kPortMissing, false};
            }
            continue;
        }
        }
        // Drops the stale frame or noise and moves the rest to the front, since it may begin our
        // answer: with 20 bytes held and 12 consumed, 8 move. The ranges can overlap, hence
        // memmove.
        std::memmove(buffer.data(), buffer.data() + scan.consumed, have - scan.consumed);
        have -= scan.consumed;
    }
}

uint8_t Session::ReadList(uint8_t address, uint8_t type, const std::function<void(int32_t, int32_t)>& deliver)
{
    std::vector<ListPair> pairs;
    std::optional<uint16_t> total;
    SetProgress(0);
    for (uint16_t page = 0;; ++page) {
        Request request = MakeRequest(address, Service::kList, {.type = type, .page = page});
        Answer answer;
        const CallResult result = Call(request, answer);
        if (result.code != kCodeOk) {
            SetProgress(100);
            return result.code;
        }
        const ListPage got = ReadListPage(answer);
        // Each page must repeat the first total and be exactly as full as its place demands: with
        // 64 pairs a page, a total of 70 means 64 and then 6.
        if ((total && *total != got.total) || got.pairs.size() != ListPageSize(got.total, page)) {
            SetProgress(100);
            return kBadFrame;
        }
        total = got.total;
        pairs.insert(pairs.end(), got.pairs.begin(), got.pairs.end());
        // An empty list ends here on its first page, so the division below never meets a total of
        // 0.
        if (pairs.size() >= *total)
            break;
        // 64 of 70 pairs give 91.
        SetProgress(static_cast<int32_t>(pairs.size() * 100 / *total));
    }
    SetProgress(100);
    for (const ListPair& pair : pairs)
        deliver(pair.first, pair.second);
    return kCodeOk;
}

} // namespace ds_link
