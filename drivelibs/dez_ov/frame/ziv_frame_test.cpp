/*
 * Checks the frame encoders and scanners against written-out byte strings, then against streams
 * with garbage, cut frames and split reads. Small helpers build the messages and turn hex text
 * into bytes. The stream tests stand in for a reader: they look at a scan's status, at the bytes
 * it consumed and at the count it still needs.
 */
#include "frame/ziv_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ziv_link {
namespace {

// Reads pairs of hex digits and steps over the spaces between them: "A5 00" gives the two bytes A5
// and 00. The loop condition keeps a second digit in reach, so a lone digit at the end is dropped.
std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// The payload may hold at most 255 bytes: its size is narrowed to the length byte and its bytes go
// into a fixed array.
Request MakeRequest(uint8_t bus, Service service, uint8_t sequence, uint16_t table, uint32_t address, uint8_t mode,
                    uint8_t wanted, std::vector<uint8_t> payload)
{
    Request request;
    request.busAddress = bus;
    request.service = static_cast<uint8_t>(service);
    request.sequence = sequence;
    request.table = table;
    request.address = address;
    request.mode = mode;
    request.wanted = wanted;
    request.length = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), request.payload.begin());
    return request;
}

Answer MakeAnswer(uint8_t bus, Service service, uint8_t sequence, uint8_t result, std::vector<uint8_t> payload)
{
    Answer answer;
    answer.busAddress = bus;
    answer.service = static_cast<uint8_t>(service);
    answer.sequence = sequence;
    answer.result = result;
    answer.length = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), answer.payload.begin());
    return answer;
}

// The example frames of the link document, both ways.
TEST(ZivFrame, DocumentedRequestsEncodeAndScanBack)
{
    // The page read shows the byte order: address 0x1000180 stands in bytes 6 to 9 as 80 01 00 01,
    // followed by mode 0, wanted 8 and length 0. A request without payload takes 13 + 2 = 15
    // bytes.
    const struct {
        Request request;
        const char* hex;
    } cases[] = {
        {MakeRequest(0, Service::kOnline, 1, 0, 0, 0, 0, {}), "A5 00 01 01 00 00 00 00 00 00 00 00 00 55 39"},
        {MakeRequest(0, Service::kLogin, 2, 0, 0, 0, 0, {'K', 'O', 'L', 'B', 'I', 'N'}),
         "A5 00 02 02 00 00 00 00 00 00 00 00 06 4B 4F 4C 42 49 4E 1D 54"},
        {MakeRequest(0, Service::kReadTable, 3, 88, 0, 0, 0, {}), "A5 00 03 03 58 00 00 00 00 00 00 00 00 64 88"},
        {MakeRequest(2, Service::kWriteReadTable, 4, 9, 0, 1, 0, {7, 0, 5}),
         "A5 02 05 04 09 00 00 00 00 00 01 00 03 07 00 05 E5 CB"},
        {MakeRequest(0, Service::kReadPage, 5, 1, 0x1000180, 0, 8, {}),
         "A5 00 06 05 01 00 80 01 00 01 00 08 00 85 2D"},
        {MakeRequest(0, Service::kWriteTable, 6, 3, 0, 0, 0, {0xC0}), "A5 00 04 06 03 00 00 00 00 00 00 00 01 C0 1E 88"},
    };
    for (const auto& c : cases) {
        uint8_t frame[kMaxRequestFrame];
        const std::vector<uint8_t> expected = Hex(c.hex);
        const std::size_t size = EncodeRequest(c.request, frame);
        EXPECT_EQ(std::vector<uint8_t>(frame, frame + size), expected) << c.hex;

        Request back;
        // Scans the written-out bytes, not the encoder's output, so a mistake made alike in both
        // directions still shows.
        const Scan scan = ScanRequest(expected, back);
        EXPECT_EQ(scan.status, ScanStatus::kFrame) << c.hex;
        EXPECT_EQ(scan.consumed, expected.size()) << c.hex;
        EXPECT_EQ(back.busAddress, c.request.busAddress);
        EXPECT_EQ(back.service, c.request.service);
        EXPECT_EQ(back.sequence, c.request.sequence);
        EXPECT_EQ(back.table, c.request.table);
        EXPECT_EQ(back.address, c.request.address);
        EXPECT_EQ(back.mode, c.request.mode);
        EXPECT_EQ(back.wanted, c.request.wanted);
        EXPECT_EQ(std::vector<uint8_t>(back.Payload().begin(), back.Payload().end()),
                  std::vector<uint8_t>(c.request.Payload().begin(), c.request.Payload().end()));
    }
}

TEST(ZivFrame, DocumentedAnswersEncodeAndScanBack)
{
    // The last case carries the drive result 40, 28 in hex, with an empty payload. It is still a
    // good frame, since framing does not look at the result.
    const struct {
        Answer answer;
        const char* hex;
    } cases[] = {
        {MakeAnswer(0, Service::kOnline, 1, 0, {}), "5A 00 01 01 00 00 50 3C"},
        {MakeAnswer(0, Service::kLogin, 2, 0, {}), "5A 00 02 02 00 00 A0 78"},
        {MakeAnswer(0, Service::kReadTable, 3, 0, {2, 0, 1, 0}), "5A 00 03 03 00 04 02 00 01 00 82 FD"},
        {MakeAnswer(0, Service::kReadPage, 5, 0, {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0xFF, 0xFF}),
         "5A 00 06 05 00 08 00 1B 2C 3D 4E 5F FF FF 99 E6"},
        {MakeAnswer(0, Service::kWriteTable, 6, 0, {}), "5A 00 04 06 00 00 E1 31"},
        {MakeAnswer(0, Service::kReadTable, 7, 40, {}), "5A 00 03 07 28 00 AF 85"},
    };
    for (const auto& c : cases) {
        uint8_t frame[kMaxAnswerFrame];
        const std::vector<uint8_t> expected = Hex(c.hex);
        const std::size_t size = EncodeAnswer(c.answer, frame);
        EXPECT_EQ(std::vector<uint8_t>(frame, frame + size), expected) << c.hex;

        Answer back;
        const Scan scan = ScanAnswer(expected, back);
        EXPECT_EQ(scan.status, ScanStatus::kFrame) << c.hex;
        EXPECT_EQ(back.result, c.answer.result);
        EXPECT_EQ(back.sequence, c.answer.sequence);
        EXPECT_EQ(back.length, c.answer.length);
    }
}

// What a stream reader sees at the front of its bytes.
TEST(ZivFrame, ScanningAStream)
{
    // Eight bytes, the smallest answer: 6 of header, no payload, 2 of checksum. Several cases are
    // cut or changed from it.
    const std::vector<uint8_t> online = Hex("5A 00 01 01 00 00 50 3C");
    auto with = [](std::vector<uint8_t> bytes, std::size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> garbageFirst = Hex("00 FF 13");
    garbageFirst.insert(garbageFirst.end(), online.begin(), online.end());
    // FB is 251, one above kMaxPayload. The filler is not the right checksum, so kBadCrc is
    // expected, with all 6 + 251 + 2 = 259 bytes consumed.
    std::vector<uint8_t> tooLong = Hex("5A 00 03 01 00 FB");
    tooLong.resize(tooLong.size() + 251 + kChecksumSize, 0x11);
    // consumed counts the bytes to drop from the front, needed those still to read; in these cases
    // at most one of them is not zero. After a header with length 4, needed is 4 + 2 = 6. After
    // three header bytes it is the other three, as the length is not known yet.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        ScanStatus status;
        std::size_t consumed;
        std::size_t needed;
    } cases[] = {
        {"nothing yet", {}, ScanStatus::kNeedMore, 0, kAnswerHeader},
        {"garbage before a frame", garbageFirst, ScanStatus::kSkipped, 3, 0},
        {"garbage only", Hex("00 11 22"), ScanStatus::kSkipped, 3, 0},
        {"half a header", Hex("5A 00 01"), ScanStatus::kNeedMore, 0, 3},
        {"header without payload and sum", Hex("5A 00 03 03 00 04"), ScanStatus::kNeedMore, 0, 6},
        {"all but the last byte", std::vector<uint8_t>(online.begin(), online.end() - 1), ScanStatus::kNeedMore, 0, 1},
        {"a whole frame", online, ScanStatus::kFrame, online.size(), 0},
        {"a bad sum", with(online, 7, 0x3D), ScanStatus::kBadCrc, online.size(), 0},
        {"a changed payload byte", with(Hex("5A 00 03 03 00 04 02 00 01 00 82 FD"), 7, 1), ScanStatus::kBadCrc, 12, 0},
        {"length 251 is read whole", tooLong, ScanStatus::kBadCrc, 6 + 251 + 2, 0},
    };
    for (const auto& c : cases) {
        Answer answer;
        const Scan scan = ScanAnswer(c.bytes, answer);
        EXPECT_EQ(scan.status, c.status) << c.what;
        EXPECT_EQ(scan.consumed, c.consumed) << c.what;
        EXPECT_EQ(scan.needed, c.needed) << c.what;
    }
}

TEST(ZivFrame, LengthAboveAPayloadStillFramesWithItsSum)
{
    // Scanning accepts 251 bytes when the checksum fits. Turning such an answer down is left to
    // LinkSession, which reports kAnswerLength.
    Answer answer = MakeAnswer(0, Service::kReadTable, 9, 0, std::vector<uint8_t>(251, 0x42));
    uint8_t frame[kMaxAnswerFrame];
    const std::size_t size = EncodeAnswer(answer, frame);
    Answer back;
    const Scan scan = ScanAnswer({frame, size}, back);
    EXPECT_EQ(scan.status, ScanStatus::kFrame);
    EXPECT_EQ(back.length, 251);
}

// Reading exactly what a scan asks for, a byte or a chunk at a time, ends
// on the frame's last byte and never takes one of the next frame.
TEST(ZivFrame, SplitReadsFollowNeededAndStopAtTheFrame)
{
    // Each payload byte equals the request start byte, so a reader that lost its place would find
    // false starts. This frame is 13 + 250 + 2 = 265 bytes, the second one 15.
    Request first = MakeRequest(1, Service::kWritePage, 200, 128, 0xDEADBEEF, 0, 0, std::vector<uint8_t>(250, 0xA5));
    Request second = MakeRequest(0, Service::kOnline, 201, 0, 0, 0, 0, {});
    std::vector<uint8_t> stream(2 * kMaxRequestFrame);
    std::size_t size = EncodeRequest(first, stream.data());
    size += EncodeRequest(second, stream.data() + size);
    stream.resize(size);
    // Neither byte is the request start byte, so the reader has to skip before it can find a
    // frame.
    stream.insert(stream.begin(), {0x00, 0xA6});

    std::vector<uint8_t> buffer;
    std::size_t read = 0;
    std::vector<uint8_t> sequences;
    Request request;
    // The buffer starts empty, so the first scan asks for bytes. Each turn either reads exactly
    // what was needed or drops what was consumed; a skip drops bytes without recording a sequence
    // number.
    while (sequences.size() < 2) {
        const Scan scan = ScanRequest(buffer, request);
        if (scan.status == ScanStatus::kNeedMore) {
            // Stops the test before the insert could run past the end of the stream.
            ASSERT_LE(read + scan.needed, stream.size());
            buffer.insert(buffer.end(), stream.begin() + read, stream.begin() + read + scan.needed);
            read += scan.needed;
            continue;
        }
        ASSERT_NE(scan.status, ScanStatus::kBadCrc);
        if (scan.status == ScanStatus::kFrame)
            sequences.push_back(request.sequence);
        buffer.erase(buffer.begin(), buffer.begin() + scan.consumed);
    }
    EXPECT_EQ(sequences, (std::vector<uint8_t>{200, 201}));
    // That is 2 + 265 + 15 = 282 bytes, down to the last one.
    EXPECT_EQ(read, stream.size());
    // Both frames were scanned into the same Request, so 0 shows that the second replaced the
    // first one's 250.
    EXPECT_EQ(request.length, 0);
}

TEST(ZivFrame, ServiceNames)
{
    EXPECT_EQ(ServiceLogName(3), "RD_TABLE");
    EXPECT_EQ(ServiceLogName(5), "WR_RD_TABLE");
    EXPECT_EQ(ServiceLogName(0), "UNKNOWN");
    EXPECT_EQ(ServiceLogName(8), "UNKNOWN");
}

} // namespace

} // namespace ziv_link
