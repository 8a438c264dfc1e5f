/*
 * Drives the upload model through whole firmware updates in one thread, with a real UDP socket on
 * the loopback address in place of the drive's TFTP server. The client's waits are served by a
 * waiter that reads the packet just sent, records it, runs a test's hook and then acknowledges it,
 * so a hook acts in the middle of a transfer. The drive's other side is a document that only logs
 * digests, status bytes and value requests; each test delivers the replies and state values by
 * hand, in the order it wants to check. The log, the received packets and the recorded view then
 * show what was sent, in which order and what the user saw.
 */
#include "commissioning/model/tftp_upload_model.h"

#include "commissioning/model/tftp_upload_texts.h"
#include "model/inverter_document_test_support.h"
#include "support/recording_document_shell.h"
#include "support/temp_folder.h"
#include "zk/md5/md5.h"
#include "zk/restext/error_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using commissioning::FirmwareFile;
using commissioning::TftpUploadModel;
using zkx::NativeID;
using Bytes = TFTP::Bytes;

// The TFTP opcodes, the first 16-bit word of a packet.
constexpr uint16_t kOpWrite = 2;
constexpr uint16_t kOpData = 3;
constexpr uint16_t kOpAck = 4;
constexpr uint16_t kOpError = 5;

// Reads a 16-bit number in network byte order: the bytes 0 and 3 give 3. A packet too short for it
// gives 0, which matches none of the opcodes above, so callers need no length check of their own.
uint16_t Word(const Bytes& packet, size_t at)
{
    return packet.size() < at + 2 ? 0 : static_cast<uint16_t>(packet[at] << 8 | packet[at + 1]);
}

// A TFTP server answered inside the client's waits: every request and
// block is acknowledged at once, and a hook sees each packet first, as the
// event loop's handlers would run during the wait.
struct LoopbackServer {
    zk::platform::UdpSocket socket;
    uint16_t port = 0;
    // Packets are still read and recorded while this is set; they just get no answer.
    bool silent = false;
    std::vector<Bytes> received;
    // Runs after the packet was added to received and before the answer, so a hook that calls
    // Requests() already counts the packet it is looking at.
    std::function<void(const Bytes&)> duringWait;

    LoopbackServer()
    {
        socket.Open({0x7F000001, 0});
        socket.LocalPort(port);
    }

    // The blocks of each file in order, per request.
    std::vector<std::string> Files() const
    {
        // A write request opens a new entry and the DATA packets after it are appended in order of
        // arrival. Block numbers are not looked at, so a block sent twice would appear twice and
        // break the comparison with the source file.
        std::vector<std::string> files;
        for (const Bytes& packet : received) {
            if (Word(packet, 0) == kOpWrite)
                files.emplace_back();
            else if (Word(packet, 0) == kOpData && !files.empty())
                files.back().append(packet.begin() + 4, packet.end());
        }
        return files;
    }
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> names;
        // The file name starts after the opcode and ends at its zero byte, which also cuts off the
        // transfer mode that follows it.
        for (const Bytes& packet : received)
            if (Word(packet, 0) == kOpWrite)
                names.emplace_back(reinterpret_cast<const char*>(packet.data() + 2));
        return names;
    }
    // Reads what came after the last wait, such as an abort's ERROR.
    bool SawError(uint16_t code)
    {
        // Larger than any UDP datagram, so nothing is cut short.
        Bytes packet(70000);
        size_t count = 0;
        zk::platform::Ipv4Endpoint from;
        // The drained packets join received, so a second call still finds the same ERROR and the
        // other queries see them too.
        while (socket.ReceiveFrom(packet.data(), packet.size(), count, from) == 0)
            received.emplace_back(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(count));
        // In an ERROR packet the word after the opcode is the error code.
        for (const Bytes& packet : received)
            if (Word(packet, 0) == kOpError && Word(packet, 2) == code)
                return true;
        return false;
    }
};

// Plays the server inside the client's own wait, so no second thread is needed. The descriptor and
// the deadline are ignored: a missing answer is reported as a passed deadline at once, and tests
// of a silent server do not have to sit out real timeouts.
class ServerWaiter : public zk::DescriptorWaiter {
public:
    explicit ServerWaiter(LoopbackServer& server) : server_(server) {}

    Outcome Wait(int, Clock::time_point) override
    {
        Bytes packet(70000);
        size_t count = 0;
        zk::platform::Ipv4Endpoint from;
        if (server_.socket.ReceiveFrom(packet.data(), packet.size(), count, from) != 0)
            return Outcome::kDeadline;
        // Without this the recorded packet would keep the buffer's 70000 bytes, and file contents
        // and length checks would be wrong.
        packet.resize(count);
        server_.received.push_back(packet);
        // The hook comes before the check of silent, so a hook that sets it leaves the very packet
        // it was given unanswered.
        if (server_.duringWait)
            server_.duringWait(packet);
        if (server_.silent)
            return Outcome::kDeadline;
        const uint16_t opcode = Word(packet, 0);
        if (opcode == kOpWrite || opcode == kOpData) {
            // A write request is acknowledged as block 0. A DATA packet gets its own number back:
            // 0 3 0 3 is answered with 0 4 0 3.
            Bytes answer{0, kOpAck, 0, 0};
            if (opcode == kOpData) {
                answer[2] = packet[2];
                answer[3] = packet[3];
            }
            // The answer is sent before the wait returns kReadable, so the client has something to
            // read when it goes on.
            server_.socket.SendTo(from, answer.data(), answer.size());
        }
        return Outcome::kReadable;
    }

private:
    LoopbackServer& server_;
};

// A connected TCP drive that records what the model asks of it.
class UploadDocument : public zktest::TestDocument {
public:
    explicit UploadDocument(zkx::DocumentShell& shell) : TestDocument(shell)
    {
        // A TCP port is what CheckConnection asks for; one test swaps in a serial port to see it
        // refused.
        Connection().SetDevicePort(zkx::DevicePort(L"tcp.ziv:?127.0.0.1"));
    }
    bool connected = true;
    bool refuseDigest = false;
    std::vector<std::string> calls;
    std::vector<NativeID> requested;
    bool IsConnected() const override { return connected; }
    bool RequestValue(NativeID id) override
    {
        // Only notes the request. No value comes back by itself; a test supplies it with SetValue
        // and OnValue.
        requested.push_back(id);
        return true;
    }
    bool SendTftpMd5Checksum(zkx::ReplyToken, std::span<const uint8_t> digest) override
    {
        // Logs the length and not the content, so the image's and the PLC file's digest both read
        // "digest 16". Which file it was for shows in the write request that follows.
        calls.push_back("digest " + std::to_string(digest.size()));
        return !refuseDigest;
    }
    bool SendTftpStatus(zkx::ReplyToken, int32_t status) override
    {
        // Accepting the byte is not yet the drive's reply; that comes when the test calls
        // OnStatusReply.
        calls.push_back("status " + std::to_string(status));
        return true;
    }
    void SetValue(NativeID id, uint32_t value)
    {
        GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(value), zk::PropertySetMode::kCreateOrStore,
                                      nullptr);
    }
};

// Errors and steps are kept in order, while label, gauge and the button keep just their last
// value. The gauge starts at -1 so that a shown 0 differs from one never set.
struct RecordingView : commissioning::TftpUploadView {
    std::vector<std::wstring> errors;
    std::vector<std::wstring> steps;
    std::wstring label;
    int gauge = -1;
    bool updateEnabled = true;
    bool restarted = false;
    int uploadsEnded = 0;
    void ShowLabel(const std::wstring& text) override { label = text; }
    void SetGauge(int percent) override { gauge = percent; }
    void EnableUpdate(bool enable) override { updateEnabled = enable; }
    void ShowError(const std::wstring& text) override { errors.push_back(text); }
    void DriveRestarted() override { restarted = true; }
    void UploadEnded() override { ++uploadsEnded; }
    void Step(const std::wstring& step) override { steps.push_back(step); }
};

void WriteFile(const std::filesystem::path& path, size_t size, char fill = 'x')
{
    // Binary mode keeps the size exact on platforms that would otherwise translate line ends.
    std::ofstream out(path, std::ios::binary);
    const std::string bytes(size, fill);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Byte i is 7 * i + seed modulo 256, so seed 1 gives 1, 8, 15 and so on. Files made with different
// small seeds differ at each position, which tells the image from the PLC file.
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xFF);
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An image is accepted only with its PLC file beside it, and a chosen PLC file names itself as
// plcPath. A refused choice leaves plcPath empty.
TEST(TftpFirmwareChoice, NamesSizesAndTheCompanionDecideWhatIsSent)
{
    const zktest::TempFolder folder("tftp-choice");
    const auto dir = folder.Path();
    // The pair and the lone image need separate folders; side by side, the lone image would find
    // the other's PLC file.
    std::filesystem::create_directory(dir / "lower");
    WriteFile(dir / "lower" / "imgmp.bin", 10);
    WriteFile(dir / "lower" / "spsmp.bin", 10);
    std::filesystem::create_directory(dir / "alone");
    WriteFile(dir / "alone" / "IMGMP.BIN", 10);
    WriteFile(dir / "other.bin", 10);

    struct Case {
        std::filesystem::path chosen;
        std::wstring message;
        std::filesystem::path plc;
    };
    const Case cases[] = {
        {dir / "lower" / "imgmp.bin", L"", dir / "lower" / "spsmp.bin"},
        {dir / "lower" / "spsmp.bin", L"", dir / "lower" / "spsmp.bin"},
        {dir / "alone" / "IMGMP.BIN", L"Corresponding PLC file does not exist!", {}},
        {dir / "other.bin", L"Not supported file!", {}},
    };
    for (const Case& c : cases) {
        const commissioning::FirmwareChoice choice = commissioning::CheckFirmwareChoice(c.chosen);
        EXPECT_EQ(choice.message, c.message) << c.chosen;
        EXPECT_EQ(choice.plcPath, c.plc) << c.chosen;
    }
}

TEST(TftpFirmwareChoice, EachFileIsReadOnceWithinItsLimit)
{
    const zktest::TempFolder folder("tftp-sizes");
    const std::wstring tooLarge = L"File size too large!";
    struct Case {
        FirmwareFile file;
        size_t size;
        std::wstring message;
    };
    // Each limit is tried at its exact size and one byte above it; the empty file is refused with
    // a different message.
    const Case cases[] = {
        {FirmwareFile::kImage, 1153434, L""},
        {FirmwareFile::kImage, 1153435, tooLarge},
        {FirmwareFile::kPlc, 32768, L""},
        {FirmwareFile::kPlc, 32769, tooLarge},
        {FirmwareFile::kPlc, 0, L"Not supported file!"},
    };
    for (const Case& c : cases) {
        // The sizes in the table all differ, so each case gets its own file. The name plays no
        // part here, as the kind of file is passed in.
        const auto path = folder.Path() / ("f" + std::to_string(c.size));
        WriteFile(path, c.size);
        const commissioning::FirmwareBytes read = commissioning::ReadFirmwareFile(c.file, path);
        EXPECT_EQ(read.message, c.message) << c.size;
        // A refused file must hand back no bytes at all, not a part up to the limit.
        EXPECT_EQ(read.bytes.size(), c.message.empty() ? c.size : 0u) << c.size;
    }
    const auto missing = folder.Path() / "missing.bin";
    EXPECT_EQ(commissioning::ReadFirmwareFile(FirmwareFile::kImage, missing).message,
              zkx::texts::application::E1003.Format1(missing.wstring()));
}

TEST(TftpFirmwareChoice, TheDigestTextBecomesItsSixteenBytes)
{
    const std::string hex = zk::MD5HexOfText("abc");
    const auto bytes = commissioning::DigestBytes(hex);
    std::string back;
    for (uint8_t b : bytes) {
        char two[3];
        // The padding matters: byte 5 must come back as "05", or the text would be shorter than
        // the 32 digits it is compared with.
        std::snprintf(two, sizeof two, "%02x", b);
        back += two;
    }
    EXPECT_EQ(back, hex);
}

// A connected drive, a loopback server and a folder with both firmware files, ready for an upload.
// Nothing is sent until a test calls Update.
class TftpUpload : public ::testing::Test {
protected:
    TftpUpload()
        : model(&document, view, server.port, [this] { return std::make_unique<ServerWaiter>(server); })
    {
        // 1024 is an exact multiple of the 512-byte block, so the image needs an empty closing
        // block; 700 ends with a short block of 188 bytes.
        image = Pattern(1024, 1);
        plc = Pattern(700, 2);
        WriteBytes(folder.Path() / "imgmp.bin", image);
        // Upper case here and lower case for the image, so the PLC file is found only if the match
        // ignores case on a file system that tells them apart.
        WriteBytes(folder.Path() / "SPSMP.BIN", plc);
        model.SetListener(&listener);
    }

    // The reply that starts the transfer. As the waits are answered on the spot, the whole file
    // has been sent, or has failed, when this returns.
    void ReplyToDigest(int32_t result = 0) { model.OnDigestReply(result); }
    void DriveSays(NativeID id, uint32_t value)
    {
        // The value must be stored first, because OnValue passes on just the id and the model has
        // to look the value up.
        document.SetValue(id, value);
        model.OnValue(id);
    }
    // The image upload up to its status byte.
    void SendImage()
    {
        // The reply to the status byte is left open; tests that need it call OnStatusReply
        // themselves.
        model.Update(folder.Path() / "imgmp.bin");
        ReplyToDigest();
    }

    zktest::RecordingDocumentShell shell;
    UploadDocument document{shell};
    LoopbackServer server;
    RecordingView view;
    int listener = 0;
    zktest::TempFolder folder{"tftp-upload"};
    std::string image;
    std::string plc;
    // Must stay the last member: its constructor uses the document, the view and the server's
    // port, and it is destroyed before them.
    TftpUploadModel model;
};

TEST_F(TftpUpload, TheWholeSequenceSendsDigestFirstAndStatusOnlyAfterTheLastBlock)
{
    model.Update(folder.Path() / "imgmp.bin");
    EXPECT_EQ(document.calls, (std::vector<std::string>{"digest 16"}));
    EXPECT_TRUE(server.received.empty()) << "no request before the digest was taken";
    EXPECT_FALSE(view.updateEnabled);
    EXPECT_EQ(view.label, L"Sending IMGMP.BIN");

    ReplyToDigest();
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"IMGMP.BIN"}));
    ASSERT_EQ(server.Files().size(), 1u);
    EXPECT_EQ(server.Files()[0], image);
    // 1024 bytes: two full blocks, then the empty one that ends the file.
    EXPECT_EQ(Word(server.received.back(), 0), kOpData);
    // Four bytes are the bare header, so this is the empty block.
    EXPECT_EQ(server.received.back().size(), 4u);
    EXPECT_EQ(document.calls.back(), "status 1");
    EXPECT_EQ(view.gauge, 100);
    // Two steps are recorded before the request and are skipped. The gauge then follows the bytes:
    // 512 of 1024 is 50, 1024 of 1024 is 100.
    const std::vector<std::wstring> gauges(view.steps.begin() + 2, view.steps.begin() + 5);
    EXPECT_EQ(gauges, (std::vector<std::wstring>{L"request IMGMP.BIN", L"gauge 50", L"gauge 100"}));

    model.OnStatusReply(0);
    // State 1 asks for the PLC file, which goes the same way as the image: digest, reply, blocks,
    // status byte.
    DriveSays(commissioning::kTftpStateId, 1);
    EXPECT_EQ(document.calls.back(), "digest 16") << "the PLC file's digest";
    ReplyToDigest();
    EXPECT_EQ(server.Requests().back(), "SPSMP.BIN");
    EXPECT_EQ(server.Files().back(), plc);
    EXPECT_EQ(document.calls.back(), "status 3");
    model.OnStatusReply(0);

    // State 4 asks for the restart, answered with status 8. Watching begins only once that byte's
    // reply has come, as the checks before and after OnStatusReply show.
    DriveSays(commissioning::kTftpStateId, 4);
    EXPECT_EQ(document.calls.back(), "status 8");
    EXPECT_EQ(view.label, L"Waiting for restart. Do not disconnect device from power!");
    EXPECT_FALSE(model.IsWatching());
    model.OnStatusReply(0);
    EXPECT_TRUE(model.IsWatching());
    // Drops earlier requests so that the list holds those of a single timer tick.
    document.requested.clear();
    model.OnTimer();
    EXPECT_EQ(document.requested, (std::vector<NativeID>{commissioning::kTftpStateId, commissioning::kDriveStateId}));
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(TftpUpload, AFailedDigestSendsNothingAndAnUpdateWorksAgain)
{
    model.Update(folder.Path() / "imgmp.bin");
    // A result other than 0 ends the upload before any packet goes to the server, and the controls
    // return to their idle state.
    ReplyToDigest(49);
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"E265 Sending MD5 Checksum failed!"}));
    EXPECT_TRUE(server.received.empty());
    EXPECT_TRUE(view.updateEnabled);
    EXPECT_EQ(view.gauge, 0);
    EXPECT_EQ(view.label, L"");

    SendImage();
    EXPECT_EQ(document.calls.back(), "status 1");
}

TEST_F(TftpUpload, AnAbortMidImageTellsTheServerAndWritesNoStatus)
{
    // Aborts while the client waits for the acknowledgement of block 1, so the model is called
    // again from inside its own transfer.
    server.duringWait = [&](const Bytes& packet) {
        if (Word(packet, 0) == kOpData && Word(packet, 2) == 1)
            model.Abort();
    };
    SendImage();
    // Error code 0 is how the server learns of the cancel; without it the server would be left
    // waiting for block 2.
    EXPECT_TRUE(server.SawError(0));
    EXPECT_EQ(document.calls, (std::vector<std::string>{"digest 16"}));
    EXPECT_TRUE(view.updateEnabled);
    EXPECT_EQ(view.uploadsEnded, 1);

    // The hook would abort the second upload at its block 1 as well.
    server.duringWait = nullptr;
    SendImage();
    EXPECT_EQ(document.calls.back(), "status 1") << "the update clears the cancel";
}

TEST_F(TftpUpload, AnUnansweredServerIsAnErrorWithoutStatus)
{
    // Even the write request gets no answer, so the transfer fails before its first block.
    server.silent = true;
    SendImage();
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"TFTP Error, please try again!"}));
    EXPECT_EQ(document.calls, (std::vector<std::string>{"digest 16"}));
    EXPECT_TRUE(view.updateEnabled);
    EXPECT_FALSE(model.IsBusy());
}

// The server stops answering after some blocks: the failed transfer ends
// with an error and no status, and the next upload sends the file whole.
TEST_F(TftpUpload, AnUploadCutMidFileLeavesNothingThatStopsTheNext)
{
    // 4196 bytes make eight full blocks and one of 100 bytes. The file replaces the shorter image
    // the fixture wrote.
    image = Pattern(8 * 512 + 100, 3);
    WriteBytes(folder.Path() / "imgmp.bin", image);
    // Block 3 itself is already left without an acknowledgement, so the cut comes after two
    // acknowledged blocks.
    server.duringWait = [&](const Bytes& packet) {
        if (Word(packet, 0) == kOpData && Word(packet, 2) == 3)
            server.silent = true;
    };
    SendImage();
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"TFTP Error, please try again!"}));
    EXPECT_EQ(document.calls, (std::vector<std::string>{"digest 16"}));

    server.duringWait = nullptr;
    server.silent = false;
    SendImage();
    EXPECT_EQ(view.errors.size(), 1u);
    // The broken upload still counts as the first file; the complete one is at index 1.
    ASSERT_EQ(server.Files().size(), 2u);
    EXPECT_EQ(server.Files()[1], image);
    EXPECT_EQ(document.calls.back(), "status 1");
}

TEST_F(TftpUpload, TheTftpStateActsOnceOnEachChange)
{
    SendImage();
    model.OnStatusReply(0);
    // The second 2 is the same reading polled again and must not show the message twice.
    DriveSays(commissioning::kTftpStateId, 2);
    DriveSays(commissioning::kTftpStateId, 2);
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"MD5 checksum not OK, please try again!"}));
    EXPECT_TRUE(model.IsCancelled());
    EXPECT_TRUE(view.updateEnabled) << "the user may try again";
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"IMGMP.BIN"})) << "no PLC upload";

    // This image's status reply is not delivered, yet 1 acts because it differs from the 2 acted
    // on before. The repeated 1 must not start a second PLC upload.
    SendImage();
    DriveSays(commissioning::kTftpStateId, 1);
    DriveSays(commissioning::kTftpStateId, 1);
    ReplyToDigest();
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"IMGMP.BIN", "IMGMP.BIN", "SPSMP.BIN"}));
}

// A drive keeps its TFTP state until the next status byte, so a retry
// hears the last upload's state until the drive took the new byte; what it
// says after that acts even when it says the same again.
TEST_F(TftpUpload, ARetryActsOnTheDrivesAnswerEvenWhenItRepeats)
{
    const std::wstring md5Error = L"MD5 checksum not OK, please try again!";
    const auto tftpState = commissioning::kTftpStateId;
    // The image sent, its status byte taken, and the drive's answer polled;
    // readings asked for before the byte was taken still say the last state.
    uint32_t last = 0;
    // The old state is reported once before the status reply and once after it, and neither may
    // act. Only a reading that follows the next timer tick counts as the new answer. In the second
    // call the state 2 arrives three times, but just the last one adds an error, so the total goes
    // from one to two.
    const auto sendImageAndAnswer = [&](uint32_t answer) {
        SendImage();
        DriveSays(tftpState, last);
        model.OnStatusReply(0);
        DriveSays(tftpState, last);
        model.OnTimer();
        DriveSays(tftpState, answer);
        last = answer;
    };

    sendImageAndAnswer(2);
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{md5Error}));
    sendImageAndAnswer(2);
    EXPECT_EQ(view.errors, (std::vector<std::wstring>(2, md5Error))) << "the repeated digest error is heard";
    EXPECT_TRUE(view.updateEnabled);

    // The stale 2 comes twice more before the 1; had it been heard, it would have cancelled this
    // upload.
    sendImageAndAnswer(1);
    EXPECT_EQ(view.errors.size(), 2u) << "the last upload's state did not cancel the good one";
    EXPECT_EQ(document.calls.back(), "digest 16") << "the PLC file follows";
    ReplyToDigest();
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"IMGMP.BIN", "IMGMP.BIN", "IMGMP.BIN", "SPSMP.BIN"}));
}

TEST_F(TftpUpload, AnImageSentAgainAfterAFailedPlcFileStartsThePlcFileAgain)
{
    const auto sendImageAndHearOne = [&] {
        SendImage();
        model.OnStatusReply(0);
        model.OnTimer();
        DriveSays(commissioning::kTftpStateId, 1);
        ReplyToDigest();
    };
    // The second request is the PLC file's, since the image's was the first and the hook sees the
    // current packet already recorded. The image thus goes through and the PLC file fails.
    server.duringWait = [&](const Bytes& packet) {
        if (Word(packet, 0) == kOpWrite && server.Requests().size() == 2)
            server.silent = true;
    };
    sendImageAndHearOne();
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"TFTP Error, please try again!"}));
    EXPECT_TRUE(view.updateEnabled);

    server.duringWait = nullptr;
    server.silent = false;
    // The drive says 1 again, the same state as before the failure; it must still start the PLC
    // file because a new image's status byte was taken in between.
    sendImageAndHearOne();
    EXPECT_EQ(server.Requests().back(), "SPSMP.BIN");
    EXPECT_TRUE(server.Files().back() == plc);
    EXPECT_EQ(document.calls.back(), "status 3");
}

TEST_F(TftpUpload, APlcRequestDuringTheImageWaitsForItsEnd)
{
    // The drive asks for the PLC file while block 1 is waiting for its acknowledgement. The model
    // has to remember the request, as starting at once would break into the running image.
    server.duringWait = [&](const Bytes& packet) {
        if (Word(packet, 0) == kOpData && Word(packet, 2) == 1)
            DriveSays(commissioning::kTftpStateId, 1);
    };
    SendImage();
    server.duringWait = nullptr;
    // The image ended whole, then the PLC file's digest went out.
    EXPECT_EQ(server.Files().size(), 1u);
    EXPECT_EQ(server.Files()[0], image);
    // The image's status byte must come before the next digest.
    EXPECT_EQ(document.calls, (std::vector<std::string>{"digest 16", "status 1", "digest 16"}));
    ReplyToDigest();
    EXPECT_EQ(server.Files().back(), plc);
}

TEST_F(TftpUpload, FailedStatusWritesReportE264AndCancel)
{
    SendImage();
    // A nonzero reply means the drive did not take the status byte, although the file itself
    // arrived whole.
    model.OnStatusReply(3);
    EXPECT_EQ(view.errors, (std::vector<std::wstring>{L"E264 Sending TFTP FW Update status failed!"}));
    EXPECT_TRUE(model.IsCancelled());
    EXPECT_TRUE(view.updateEnabled);
}

TEST_F(TftpUpload, NoConnectionOverTcpIsReportedBeforeAnyChoice)
{
    EXPECT_TRUE(model.CheckConnection());
    // The document still says it is connected here, so the serial port alone causes the refusal.
    document.Connection().SetDevicePort(zkx::DevicePort(L"ziv:COM3|38400"));
    EXPECT_FALSE(model.CheckConnection());
    // Back on TCP, so that the next refusal comes from the lost connection alone.
    document.Connection().SetDevicePort(zkx::DevicePort(L"tcp.ziv:?127.0.0.1"));
    document.connected = false;
    EXPECT_FALSE(model.CheckConnection());
    // Two messages for three checks: the successful one shows nothing.
    EXPECT_EQ(view.errors, (std::vector<std::wstring>(2, L"No connection to device!")));
}

// The drive state after status 8: the dialog ends only once the drive was
// seen away and is back running on a connected link.
TEST_F(TftpUpload, TheRestartedDriveEndsTheDialogOnlyAfterItWasAway)
{
    struct Reading {
        bool connected;
        uint32_t state;
    };
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        bool restarted;
    };
    // State 5 counts as away and 3 as running. A lost link counts as away even if the state reads
    // 3, and for the same reason a 3 read without a connection does not count as back.
    const Case cases[] = {
        {"running all along", {{true, 3}, {true, 2}, {true, 7}}, false},
        {"another state, then running", {{true, 5}, {true, 3}}, true},
        {"disconnected, then running", {{false, 3}, {true, 3}}, true},
        {"away but still disconnected", {{true, 9}, {false, 3}}, false},
    };
    for (const Case& c : cases) {
        // Each case needs a new model, since having seen the drive away is remembered and would
        // carry over to the next case.
        UploadDocument drive(shell);
        RecordingView seen;
        TftpUploadModel watcher(&drive, seen, server.port);
        int handle = 0;
        watcher.SetListener(&handle);
        // State 4 and a good status reply lead straight to watching, with no upload needed first.
        drive.SetValue(commissioning::kTftpStateId, 4);
        watcher.OnValue(commissioning::kTftpStateId);
        watcher.OnStatusReply(0);
        ASSERT_TRUE(watcher.IsWatching()) << c.name;
        for (const Reading& reading : c.readings) {
            // Set before OnValue, because link and state are judged together when the value event
            // arrives.
            drive.connected = reading.connected;
            drive.SetValue(commissioning::kDriveStateId, reading.state);
            watcher.OnValue(commissioning::kDriveStateId);
        }
        EXPECT_EQ(seen.restarted, c.restarted) << c.name;
    }
}

} // namespace
