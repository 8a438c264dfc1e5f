/*
 * Pins the wire format to literal bytes and checks that a reader finds frames in an untidy stream.
 * Small helpers build requests and answers with the service codecs and encode them into byte
 * vectors, which are compared with hex text or fed back to the scanners. StreamReader plays the
 * receiving side: it keeps unread bytes between calls and sorts what each scan reports. The
 * remaining tests cover the payload limit and the promise that a partial frame never asks for
 * bytes beyond its own end.
 */
#include "frame/ds_codes.h"
#include "frame/ds_frame.h"
#include "frame/ds_services.h"

#include "zk/bytes/narrow_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ds_link {
namespace {

using Bytes = std::vector<uint8_t>;

// Two digits make one byte once the spaces are gone, so the vector is sized before the conversion.
// A result other than 0 is reported together with the text.
Bytes HexBytes(std::string text)
{
    std::erase(text, ' ');
    Bytes bytes(text.size() / 2);
    EXPECT_EQ(zk::HexTextToBytes(bytes.data(), bytes.size(), text.c_str()), 0u) << text;
    return bytes;
}

Bytes Encoded(const Request& request)
{
    // The encoder writes through a bare pointer and checks no size, so the buffer starts at the
    // largest possible frame and is cut to the returned size afterwards.
    Bytes frame(kMaxRequestFrame);
    frame.resize(EncodeRequest(request, frame.data()));
    return frame;
}

Bytes Encoded(const Answer& answer)
{
    Bytes frame(kMaxAnswerFrame);
    frame.resize(EncodeAnswer(answer, frame.data()));
    return frame;
}

// MakeRequest leaves the sequence number at 0; this sets it on a copy, so the calls can be nested
// in one expression.
Request Numbered(Request request, uint8_t sequence)
{
    request.sequence = sequence;
    return request;
}

Answer WithArea(Answer answer, const Area& area)
{
    // PutBytes also sets the length, here 44, which appears in the frames below as 2C 00.
    PutBytes(answer, area);
    return answer;
}

// The example frames of the protocol document, built from their fields
// with the service codecs, and read back.
TEST(DsFrame, DocumentedExamplesEncodeAndScanBack)
{
    const std::string serial = "SV2-004711";
    // Six words fill 24 of the area's 44 bytes and the rest goes out as zeros. 0x3A7F becomes 7F
    // 3A 00 00 on the wire.
    const int32_t value[] = {0x3A7F, 65535, 0, 2, 0, 0};
    // The ninth word, 1500, lands at bytes 32 to 35 of the area as DC 05 00 00.
    const int32_t status[] = {1, 0, 5, 1, 0, 0, 0, 0, 1500};
    const ListPair pairs[] = {{0, 0}, {1, 1}, {2, 0}};

    const Request id = Numbered(MakeRequest(1, Service::kDriveId, {}), 1);
    Answer idAnswer = AnswerTo(id, 0);
    PutDriveId(idAnswer, 2);
    const Request serialRequest = Numbered(MakeRequest(1, Service::kSerial, {.type = 2}), 2);
    Answer serialAnswer = AnswerTo(serialRequest, 0);
    PutBytes(serialAnswer, {reinterpret_cast<const uint8_t*>(serial.data()), serial.size()});
    const Request read = Numbered(MakeRequest(1, Service::kRead, {.a = 30}), 3);
    // 70000 is 0x11170, so it ends the payload as 70 11 01 00. WRITE carries a, b and value, which
    // makes 12 bytes (0C 00).
    const Request write = Numbered(MakeRequest(1, Service::kWrite, {.a = 30, .value = 70000}), 4);
    const Request status2 = Numbered(MakeRequest(2, Service::kStatus, {.type = 1}), 5);
    const Request list = Numbered(MakeRequest(1, Service::kList, {.type = 2, .page = 0}), 6);
    Answer listAnswer = AnswerTo(list, 0);
    // Three pairs of 8 bytes behind the 2-byte total make 26 bytes, the 1A 00 in the answer's
    // header.
    PutListPage(listAnswer, 3, pairs);
    const Request run = Numbered(MakeRequest(1, Service::kRun, {.type = 2}), 7);
    const Request info = Numbered(MakeRequest(3, Service::kInfo, {.type = 1}), 8);

    const struct {
        Request request;
        const char* requestHex;
        Answer answer;
        const char* answerHex;
    } cases[] = {
        {id, "B7 01 01 01 00 00 6D FC", idAnswer, "B7 01 01 01 00 04 00 02 00 00 00 9D A5"},
        {serialRequest, "B7 01 02 02 01 00 02 A9 A8", serialAnswer,
         "B7 01 02 02 00 0A 00 53 56 32 2D 30 30 34 37 31 31 2D 27"},
        {read, "B7 01 06 03 0C 00 1E 00 00 00 00 00 00 00 00 00 00 00 B5 17",
         WithArea(AnswerTo(read, 0), PackArea32(value)),
         "B7 01 06 03 00 2C 00 7F 3A 00 00 FF FF 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 8A 5B"},
        {write, "B7 01 07 04 0C 00 1E 00 00 00 00 00 00 00 70 11 01 00 78 D0", AnswerTo(write, kOutOfRange),
         "B7 01 07 04 5C 00 00 75 33"},
        {status2, "B7 02 04 05 01 00 01 60 EE", WithArea(AnswerTo(status2, 0), PackArea32(status)),
         "B7 02 04 05 00 2C 00 01 00 00 00 00 00 00 00 05 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 DC 05 00 00 00 00 00 00 00 00 00 00 A5 A6"},
        {list, "B7 01 08 06 03 00 02 00 00 AD AA", listAnswer,
         "B7 01 08 06 00 1A 00 03 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 00 00 00 00 0F 82"},
        {run, "B7 01 0A 07 01 00 02 48 A5", AnswerTo(run, kDriveTripped), "B7 01 0A 07 50 00 00 98 B5"},
        {info, "B7 03 03 08 01 00 01 D6 53", AnswerTo(info, kTypeMismatch), "B7 03 03 08 0F 00 00 76 50"},
    };
    for (const auto& c : cases) {
        const Bytes requestFrame = HexBytes(c.requestHex);
        const Bytes answerFrame = HexBytes(c.answerHex);
        // The comparison covers the checksum bytes too, so a change in how the sum is formed or
        // stored fails here even if encoder and scanner still agree with each other.
        EXPECT_EQ(Encoded(c.request), requestFrame) << c.requestHex;
        EXPECT_EQ(Encoded(c.answer), answerFrame) << c.answerHex;

        Request request;
        const Scan requestScan = ScanRequest(requestFrame, request);
        EXPECT_EQ(requestScan.status, ScanStatus::kFrame) << c.requestHex;
        EXPECT_EQ(requestScan.consumed, requestFrame.size()) << c.requestHex;
        // Encoding the scanned request again compares the header fields and the used payload at
        // once; payload bytes beyond the length do not count.
        EXPECT_EQ(Encoded(request), requestFrame) << c.requestHex;
        Answer answer;
        const Scan answerScan = ScanAnswer(answerFrame, answer);
        EXPECT_EQ(answerScan.status, ScanStatus::kFrame) << c.answerHex;
        EXPECT_EQ(answerScan.consumed, answerFrame.size()) << c.answerHex;
        EXPECT_EQ(Encoded(answer), answerFrame) << c.answerHex;
        // A refused request is answered without payload, which need not fit the service's shape:
        // the INFO answer with kTypeMismatch has no 44-byte area. The shape therefore matters only
        // for code 0.
        EXPECT_TRUE(AnswerFits(*FindService(answer.service), answer.Payload()) || answer.code != 0) << c.answerHex;
    }
}

// A reader fed by the stream as a line delivers it: garbage before, between
// and after frames, frames split anywhere, a frame with a broken sum.
struct StreamReader {
    Bytes buffer;
    std::vector<Answer> frames;
    std::vector<uint8_t> badSequences;
    std::size_t skipped = 0;

    void Feed(std::span<const uint8_t> bytes)
    {
        // One call may complete several frames or none, so the loop scans the front of the buffer
        // until the scanner asks for more; the unfinished rest stays for the next call.
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
        for (;;) {
            Answer answer;
            const Scan scan = ScanAnswer(buffer, answer);
            if (scan.status == ScanStatus::kNeedMore) {
                EXPECT_GT(scan.needed, 0u);
                return;
            }
            if (scan.status == ScanStatus::kFrame)
                frames.push_back(answer);
            else if (scan.status == ScanStatus::kBadCrc)
                badSequences.push_back(answer.sequence);
            else
                skipped += scan.consumed;
            // A scan that consumed nothing would find the same front again and loop forever.
            ASSERT_GT(scan.consumed, 0u);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(scan.consumed));
        }
    }
};

TEST(DsFrame, ScanningFindsEveryFrameWhereverTheStreamIsCut)
{
    Answer first = AnswerTo(MakeRequest(1, Service::kStatus, {.type = 2}), 0);
    const int32_t words[] = {1, 0, 0, 0, 0, 0, 0, 0, 900};
    PutBytes(first, PackArea32(words));
    Answer broken = AnswerTo(Numbered(MakeRequest(2, Service::kRun, {.type = 2}), 9), 0);
    Answer last = AnswerTo(Numbered(MakeRequest(63, Service::kWrite, {}), 200), kOutOfRange);

    Bytes brokenFrame = Encoded(broken);
    // Changing one bit of the last byte spoils only the checksum; address, length and sequence
    // number 9 stay readable.
    brokenFrame.back() ^= 0x01;
    // The stream is 79 bytes: 3 of garbage, a frame of 53 (7 + 44 + 2), 2 of garbage, two frames
    // of 9, then 00 B7 01.
    Bytes stream = {0x00, 0x55, 0xFF};
    for (const Bytes& part : {Encoded(first), Bytes{0x12, 0x34}, brokenFrame, Encoded(last), Bytes{0x00, 0xB7, 0x01}})
        stream.insert(stream.end(), part.begin(), part.end());

    // Even pieces of 50 bytes split the first frame, which covers bytes 3 to 55; the last size
    // delivers the whole stream in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{50}, stream.size()}) {
        StreamReader reader;
        for (std::size_t at = 0; at < stream.size(); at += piece)
            reader.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
        ASSERT_EQ(reader.frames.size(), 2u) << "pieces of " << piece;
        EXPECT_EQ(Encoded(reader.frames[0]), Encoded(first)) << piece;
        EXPECT_EQ(Encoded(reader.frames[1]), Encoded(last)) << piece;
        EXPECT_EQ(reader.badSequences, Bytes{9}) << piece;
        // 3 bytes before the first frame, 2 after it and the 00 before the last start byte. The
        // broken frame adds nothing, so it must have been consumed as a whole.
        EXPECT_EQ(reader.skipped, 6u) << piece;
        EXPECT_EQ(reader.buffer, (Bytes{0xB7, 0x01})) << "the start of a frame waits";
    }
}

TEST(DsFrame, ALengthAboveTheLimitDropsTheStartByteAndTheReaderResynchronises)
{
    Answer largest;
    largest.address = 5;
    largest.service = static_cast<uint8_t>(Service::kRead);
    largest.length = kMaxPayload;
    // A payload full of start bytes shows that the scanner goes by the length and does not take a
    // 0xB7 inside a frame for a new start.
    std::fill(largest.payload.begin(), largest.payload.end(), 0xB7);
    const Bytes largestFrame = Encoded(largest);
    Answer scanned;
    EXPECT_EQ(ScanAnswer(largestFrame, scanned).status, ScanStatus::kFrame) << "2048 bytes still frame";
    EXPECT_EQ(scanned.length, kMaxPayload);

    const Answer good = AnswerTo(MakeRequest(4, Service::kStop, {.type = 1}), 0);
    const Bytes goodFrame = Encoded(good);
    // The length bytes 01 08 mean 0x0801, one above the limit. If it were accepted, the reader
    // would wait for 2049 payload bytes and swallow the good frame behind it.
    for (const Bytes& header : {Bytes{0xB7, 0x01, 0x06, 0x03, 0x00, 0x01, 0x08}, // 2049
                                Bytes{0xB7, 0x01, 0x06, 0x03, 0x00, 0xFF, 0xFF}}) {
        Bytes stream = header;
        stream.insert(stream.end(), goodFrame.begin(), goodFrame.end());
        StreamReader reader;
        reader.Feed(stream);
        ASSERT_EQ(reader.frames.size(), 1u);
        EXPECT_EQ(Encoded(reader.frames[0]), goodFrame);
        // After the start byte is dropped, the header's other six bytes hold no 0xB7 and are
        // skipped as garbage, 7 bytes in all.
        EXPECT_EQ(reader.skipped, header.size());
    }

    Request request;
    // In a request the length sits one byte earlier, at 4 and 5, so six bytes are enough to refuse
    // 2049.
    const Bytes requestHeader = {0xB7, 0x01, 0x07, 0x01, 0x01, 0x08};
    EXPECT_EQ(ScanRequest(requestHeader, request).status, ScanStatus::kSkipped);
    // Only the start byte goes, since a real frame could begin in any byte after it.
    EXPECT_EQ(ScanRequest(requestHeader, request).consumed, 1u);
}

TEST(DsFrame, AnIncompleteFrameAsksForNoByteOfTheNext)
{
    const Request request = Numbered(MakeRequest(1, Service::kWrite, {.a = 30, .b = 1, .value = 5}), 3);
    const Bytes frame = Encoded(request);
    Bytes have;
    Request scanned;
    // Starts with no bytes and appends exactly what each scan asks for, as a reader on a blocking
    // port would. The whole frame has 20 bytes: 6 + 12 + 2.
    for (;;) {
        const Scan scan = ScanRequest(have, scanned);
        if (scan.status != ScanStatus::kNeedMore) {
            EXPECT_EQ(scan.status, ScanStatus::kFrame);
            break;
        }
        // Checked before copying, which would otherwise read past the end of frame.
        ASSERT_LE(have.size() + scan.needed, frame.size());
        have.insert(have.end(), frame.begin() + static_cast<std::ptrdiff_t>(have.size()),
                    frame.begin() + static_cast<std::ptrdiff_t>(have.size() + scan.needed));
    }
    EXPECT_EQ(have, frame);
    EXPECT_EQ(Encoded(scanned), frame);
}

} // namespace

} // namespace ds_link
