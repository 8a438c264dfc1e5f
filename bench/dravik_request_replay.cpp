// The bare peer of bench/batch_export_run.sh: sends the requests of a frame
// log that dravik-emu wrote during a program's round, in their order, over
// one line opened as the program opens it, each as soon as the answer to the
// one before has come whole. Nothing else runs between them, so its time
// against a fresh emulator is the floor the line and the two processes'
// wake-ups leave to any client.
//   dravik_request_replay PTY BAUD FRAME_LOG
// Stops with an error on a timeout or on an answer that is not the logged
// one (service, sequence, result and length; values may differ).
#include "frame_log_line.h"

#include "emu_numbers.h"
#include "fixture_lines.h"

#include "zk/platform/serial_port.h"
#include "zk/text_encoding/utf8.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Far beyond the longest frame's wire time: only a lost answer runs into it.
constexpr std::uint32_t kTimeoutMs = 2000;

struct Exchange {
    ziv_link::Request request;
    zkbench::LoggedAnswer answer;
};

bool Fail(const char* what, std::size_t line)
{
    std::fprintf(stderr, "dravik_request_replay: %s (line %zu)\n", what, line);
    return false;
}

// Each request with the answer logged after it; the first line that breaks
// that pairing is an error.
bool ReadExchanges(const std::string& text, std::vector<Exchange>& exchanges)
{
    std::optional<ziv_link::Request> open;
    std::size_t openLine = 0;
    std::size_t number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++number;
        const zkbench::FrameLogLine read = zkbench::ReadFrameLogLine(line);
        switch (read.kind) {
        case zkbench::FrameLogLineKind::kOther:
            break;
        case zkbench::FrameLogLineKind::kMalformed:
            return Fail("a frame's line that cannot be read", number);
        case zkbench::FrameLogLineKind::kRequest:
            if (open)
                return Fail("a request logged without an answer", openLine);
            open = read.request;
            openLine = number;
            break;
        case zkbench::FrameLogLineKind::kAnswer:
            if (!open)
                return Fail("an answer logged without a request", number);
            exchanges.push_back({*open, read.answer});
            open.reset();
            break;
        }
    }
    return open ? Fail("a request logged without an answer", openLine) : true;
}

// Reads exactly what the scanner asks for, so the line holds no byte of a
// later frame.
bool ReadAnswer(zk::SerialPort& line, ziv_link::Answer& answer)
{
    std::array<uint8_t, ziv_link::kMaxAnswerFrame> frame;
    std::size_t have = 0;
    for (;;) {
        const ziv_link::Scan scan = ziv_link::ScanAnswer({frame.data(), have}, answer);
        if (scan.status == ziv_link::ScanStatus::kFrame)
            return true;
        if (scan.status != ziv_link::ScanStatus::kNeedMore)
            return false;
        const auto wanted = std::as_writable_bytes(std::span(frame.data() + have, scan.needed));
        if (line.Read(wanted, kTimeoutMs).result != zk::SerialResult::kOk)
            return false;
        have += scan.needed;
    }
}

bool IsLoggedAnswer(const ziv_link::Answer& got, const Exchange& exchange)
{
    return got.busAddress == exchange.request.busAddress && got.service == exchange.request.service &&
           got.sequence == exchange.request.sequence && got.result == exchange.answer.result &&
           got.length == exchange.answer.length;
}

bool Replay(zk::SerialPort& line, const std::vector<Exchange>& exchanges)
{
    std::array<uint8_t, ziv_link::kMaxRequestFrame> frame;
    ziv_link::Answer answer;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const std::size_t size = ziv_link::EncodeRequest(exchanges[i].request, frame.data());
        if (line.Write(std::as_bytes(std::span(frame.data(), size)), kTimeoutMs).result != zk::SerialResult::kOk) {
            std::fprintf(stderr, "dravik_request_replay: request %zu not written\n", i + 1);
            return false;
        }
        if (!ReadAnswer(line, answer)) {
            std::fprintf(stderr, "dravik_request_replay: no whole answer to request %zu\n", i + 1);
            return false;
        }
        if (!IsLoggedAnswer(answer, exchanges[i])) {
            std::fprintf(stderr, "dravik_request_replay: answer %zu is not the logged one\n", i + 1);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dravik_request_replay PTY BAUD FRAME_LOG\n");
        return 2;
    }
    const std::optional<uint64_t> baud = emu_host::ParseUnsigned(argv[2]);
    const std::optional<std::string> log = emu_host::ReadFileText(argv[3]);
    if (!baud || *baud > UINT32_MAX || !log) {
        std::fprintf(stderr, "dravik_request_replay: no baud rate in \"%s\" or no file \"%s\"\n", argv[2], argv[3]);
        return 2;
    }
    std::vector<Exchange> exchanges;
    if (!ReadExchanges(*log, exchanges))
        return 1;
    zk::SerialPort line;
    if (line.OpenDevice(zk::Utf8ToWide(argv[1]), static_cast<std::uint32_t>(*baud)) != zk::SerialResult::kOk) {
        std::fprintf(stderr, "dravik_request_replay: cannot open %s at %s baud\n", argv[1], argv[2]);
        return 1;
    }
    if (!Replay(line, exchanges))
        return 1;
    std::printf("%zu exchanges\n", exchanges.size());
    return 0;
}
