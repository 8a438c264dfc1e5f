/*
 * Drives the download model by hand and compares what it asks of its port with an expected text.
 * RecordingPort writes nearly every call into one log string, and Feed turns short steps such as
 * "connect:0" into the replies and timers that a thread and a window would deliver. Feed also
 * keeps the port's link state, which has to be right before the model is called, since Finish
 * picks its way out by it. Nothing waits and no thread runs, so a timer fires exactly where a step
 * says so. Expected logs read in order: a step in angle brackets, then what it caused.
 */
#include "commissioning/model/firmware_download_model.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using commissioning::DownloadState;
using commissioning::DownloadStatus;
using commissioning::FirmwareDownloadModel;

const char* StatusName(DownloadStatus status)
{
    // Without a default, a compiler that checks switches over enums can point out a status that
    // has no name here; "?" is left for values outside the enum.
    switch (status) {
    case DownloadStatus::kConnect:
        return "connect";
    case DownloadStatus::kResetting:
        return "resetting";
    case DownloadStatus::kStartingProgramming:
        return "startprog";
    case DownloadStatus::kProgramming:
        return "programming";
    case DownloadStatus::kNormalMode:
        return "normalmode";
    case DownloadStatus::kDisconnecting:
        return "disconnect";
    case DownloadStatus::kAborting:
        return "aborting";
    case DownloadStatus::kCompleted:
        return "completed";
    }
    return "?";
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    // A line break becomes "|", which keeps the log on one line. The cast drops the upper bits of
    // each character, so this suits plain ASCII texts only.
    for (const wchar_t c : text)
        narrow += c == L'\n' ? '|' : static_cast<char>(c);
    return narrow;
}

// Writes down everything the download does and keeps the link's state as a
// drive would: a connect answered 0 opens it at the rate asked for, a reset
// and a disconnect close it.
class RecordingPort : public commissioning::FirmwareDownloadPort {
public:
    void StartThread() override { Add("thread"); }
    void Connect(int baudRate) override
    {
        // Only remembered here; it becomes the link's rate when Feed delivers "connect:0".
        pendingRate = baudRate;
        Add("connect " + std::to_string(baudRate));
    }
    void SendCommand(uint8_t command, int32_t) override
    {
        // Kept so that Feed knows whether the reply it delivers answers a reset, which closes the
        // link.
        lastCommand = command;
        char text[24];
        std::snprintf(text, sizeof text, "command 0x%02X", command);
        Add(text);
    }
    // "+" marks a record whose acknowledgement is reported.
    void WriteRecords(std::vector<ZIV::FlashRecordWrite> records) override
    {
        for (const ZIV::FlashRecordWrite& record : records) {
            char text[40];
            // The length shown is the rounded one: the record of 17 bytes appears as 32.
            std::snprintf(text, sizeof text, "write 0x%08X %u%s", record.pageAddress, record.data.length,
                          record.reportWritten ? " +" : "");
            Add(text);
        }
    }
    void Disconnect() override { Add("disconnect"); }
    bool IsLinkOpen() const override { return open; }
    // True only at the loader's rate. A run that ends at 38400 therefore goes straight to the
    // disconnect, while one that ends at 115200 sends a command first.
    bool HasDefaultBaudRate() const override { return rate == 115200; }
    void StartTimer(int milliseconds) override { Add("timer " + std::to_string(milliseconds)); }
    // Left out of the log, so no test here shows when the model stops its timer.
    void StopTimer() override {}
    void ShowStatus(DownloadStatus status) override { Add(std::string("status ") + StatusName(status)); }
    void SetGauge(int percent) override { Add("gauge " + std::to_string(percent)); }
    void DisableAbort() override { Add("abort off"); }
    // The details follow the message, each after a "|" as the message's own lines.
    void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) override
    {
        Add("error " + Narrow(text));
        // Appended directly and not through Add, which would put "; " in front and make a detail
        // look like a call of its own.
        for (const std::wstring& detail : details)
            log += "|" + Narrow(detail);
        // What the thread delivers while the box is up.
        if (duringError)
            std::exchange(duringError, nullptr)();
    }
    void LogLine(const std::wstring& text) override { Add("log " + Narrow(text)); }
    std::wstring ConnectErrorText(int32_t result) const override
    {
        return L"connect error " + std::to_wstring(result);
    }
    // The codes are wxID_OK and wxID_CANCEL, which print as 5100 and 5101.
    void Close(int endCode) override { Add("close " + std::to_string(endCode)); }

    // Puts "; " between entries but not before the first, so the log can also be cleared in the
    // middle of a test.
    void Add(const std::string& entry) { log += (log.empty() ? "" : "; ") + entry; }

    std::string log;
    // This and the rate are changed by Feed alone; the port's own methods only read them.
    bool open = false;
    int rate = 0;
    int pendingRate = 0;
    uint8_t lastCommand = 0;
    // Emptied before it is called, so it runs for the first error only and can't call itself
    // through a second one.
    std::function<void()> duringError;
};

void AddDataRecord(dravik::SRecordFile& file, uint32_t line, uint32_t address, size_t bytes)
{
    dravik::SRecord record;
    record.line = line;
    record.type = 1;
    record.address = address;
    // The value of the bytes doesn't matter to these tests; only their number shows in the log.
    file.AddRecord(record, std::vector<uint8_t>(bytes, 0x5A));
}

// S0, two S1 records of 17 and 16 bytes, S9.
dravik::SRecordFile TwoRecords(uint8_t kind = 1)
{
    dravik::SRecordFile file;
    file.opened_ = true;
    file.valid_ = true;
    file.terminated_ = true;
    file.lineCount_ = 4;
    file.deviceKind_ = kind;
    AddDataRecord(file, 2, 0x1000, 17);
    AddDataRecord(file, 3, 0x1011, 16);
    return file;
}

// Feeds one event a step: "connect:R", "command:R", "written:N", "write:R"
// (the end of the writes), "outside" (the end of the writes at a record
// outside the flash 0x10000 to 0x1FFFF), "disconnect:R", "timer", "abort",
// "close". Replies move the recording port's link as the drive would.
void Feed(FirmwareDownloadModel& model, RecordingPort& port, const std::string& step)
{
    const size_t colon = step.find(':');
    const std::string what = step.substr(0, colon);
    // A step without a colon, such as "timer", gets result 0. "connect:7" splits into "connect"
    // and 7.
    const int result = colon == std::string::npos ? 0 : std::stoi(step.substr(colon + 1));
    // Logged before the model is called, so that everything after the step's entry is its effect.
    port.Add("<" + step + ">");
    if (what == "connect") {
        // Result 0 opens the link at the rate last asked for and 3 closes it. Others, such as 7,
        // leave it as it was, which is closed while the first connects are failing.
        if (result == 0) {
            port.open = true;
            port.rate = port.pendingRate;
        } else if (result == 3) {
            port.open = false;
        }
        model.OnConnectInfo(result);
    } else if (what == "command") {
        // Only an accepted reset closes the link. The model goes on by its timer, so the closed
        // link matters only if the run ends before the next connect.
        if (result == 0 && (port.lastCommand == 0x80 || port.lastCommand == 0xC2))
            port.open = false;
        model.OnCommandReply(result);
    } else if (what == "written") {
        model.OnFlashRecordsWritten(static_cast<uint32_t>(result));
    } else if (what == "write") {
        // The address is that of the second record in TwoRecords, and it comes back as #00001011
        // in the error text.
        model.OnWriteFlashRecordReply(result, 0x1011);
    } else if (what == "outside") {
        // Result 30 is the one whose text says the address is not accessible. The range's end is
        // exclusive, so the message names 0001FFFF as the last address.
        model.OnWriteFlashRecordReply(30, 0x1011, ZIV::FlashRange{0x10000, 0x20000});
    } else if (what == "disconnect") {
        // Closed whatever the result is: a refused disconnect also ends the run.
        port.open = false;
        model.OnDisconnectInfo(result);
    } else if (what == "timer") {
        model.OnTimer();
    } else if (what == "abort") {
        model.OnAbort();
    } else if (what == "close") {
        // The model is called before Add gets its text, so "status aborting" comes before "close
        // taken" in the log.
        port.Add(model.OnCloseRequest() ? "close taken" : "close refused");
    }
}

std::vector<std::string> Split(const std::string& steps)
{
    std::vector<std::string> list;
    std::istringstream stream(steps);
    // Reading with >> splits at any white space, so extra blanks between steps do no harm.
    for (std::string step; stream >> step;)
        list.push_back(step);
    return list;
}

struct FirmwareDownloadModelTest : ::testing::Test {
    // Declared before the installation that refers to it. Members are destroyed in reverse order,
    // so the services outlive their installation.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
};

// The run up to the first write, from the start.
const std::string kToWriting = "thread; status connect; connect 38400; <connect:0>; status resetting; command 0x80; "
                               "<command:0>; timer 2000; <timer>; status connect; connect 115200; <connect:0>; "
                               "status startprog; abort off; command 0x04; <command:0>; timer 4000; <timer>; "
                               "status programming; gauge 50; write 0x00001000 32 +; write 0x00001011 16";
// The leading "|" is the line break that Report puts before its advice, as Narrow writes it.
const std::string kIncomplete = "|The firmware in the device is incomplete: run the update again.";
// Expected in place of kIncomplete when a record lies outside the flash, where sending the same
// file again would fail again.
const std::string kNeedsOtherFile = "|The firmware in the device is incomplete: use a file made for it.";
// What follows a failed write at 115200: the drive is sent back to its loader's start.
const std::string kAfterFailedWrite = "; status normalmode; command 0x80; <command:0>; status disconnect; disconnect; "
                                      "<disconnect:0>; timer 1500; <timer>; close 5101";

TEST_F(FirmwareDownloadModelTest, Runs)
{
    // The steps that produce kToWriting: connect, reset, wait, connect to the loader, start of
    // programming, wait. Cases that fail later begin with both.
    const std::string toWriting = "connect:0 command:0 timer connect:0 command:0 timer";
    // Each case gives the whole log from Start on, so a call too many fails it as surely as a
    // missing one. Some stop before the run has ended; their end code is 5101 because the model
    // holds a failure until Finish is given a success.
    const struct {
        const char* name;
        dravik::SRecordFile file;
        std::string steps;
        std::string log;
        int endCode;
    } cases[] = {
        {"every record written, then normal mode and disconnect", TwoRecords(),
         toWriting + " written:1 write:0 command:0 disconnect:0 timer",
         kToWriting + "; <written:1>; gauge 75; <write:0>; status normalmode; command 0x00; "
                      "<command:0>; status disconnect; disconnect; <disconnect:0>; status completed; gauge 100; "
                      "log Firmware update completed: 'fw.rec'; timer 1500; <timer>; close 5100",
         5100},
        {"kind 3 resets with 0xC2", TwoRecords(3), "connect:0",
         "thread; status connect; connect 38400; <connect:0>; status resetting; command 0xC2", 5101},
        {"a drive silent at 38400 is programmed in its loader without a reset", TwoRecords(),
         "connect:7 connect:7 connect:0",
         "thread; status connect; connect 38400; <connect:7>; status connect; connect 38400; <connect:7>; "
         "status connect; connect 115200; <connect:0>; status startprog; abort off; command 0x04",
         5101},
        {"abort in the reset takes effect at the loader's connect: 0x80 there", TwoRecords(),
         "connect:0 command:0 abort timer connect:0 command:0 disconnect:0 timer",
         "thread; status connect; connect 38400; <connect:0>; status resetting; command 0x80; <command:0>; "
         "timer 2000; <abort>; status aborting; <timer>; status connect; connect 115200; <connect:0>; "
         "status normalmode; command 0x80; <command:0>; status disconnect; disconnect; <disconnect:0>; "
         "timer 1500; <timer>; close 5101",
         5101},
        {"a failed write names its address and says the drive is incomplete", TwoRecords(),
         toWriting + " write:9 command:0 disconnect:0 timer",
         kToWriting + "; <write:9>; error E220 Programming at #00001011 failed. Invalid frame!" + kIncomplete +
             "; status normalmode; command 0x80; <command:0>; status disconnect; disconnect; <disconnect:0>; "
             "timer 1500; <timer>; close 5101",
         5101},
        // Each failed write says its cause, and what helps a drive left incomplete.
        {"a page the drive could not write: run the update again", TwoRecords(),
         toWriting + " write:34 command:0 disconnect:0 timer",
         kToWriting + "; <write:34>; error E234 Programming at #00001011 failed. Flash programming error!" +
             kIncomplete + "|The device could not write its flash at this address." + kAfterFailedWrite,
         5101},
        {"a write while the drive still erases: run the update again", TwoRecords(),
         toWriting + " write:46 command:0 disconnect:0 timer",
         kToWriting + "; <write:46>; error E246 Programming at #00001011 failed. Service is busy!" + kIncomplete +
             "|The device was still erasing its flash." + kAfterFailedWrite,
         5101},
        {"a record outside the flash names the range that fits, and another file as the cure", TwoRecords(),
         toWriting + " outside command:0 disconnect:0 timer",
         kToWriting + "; <outside>; error E230 Programming at #00001011 failed. Address not accessible!" +
             kNeedsOtherFile + "|The record lies outside the device's flash, #00010000 to #0001FFFF." +
             kAfterFailedWrite,
         5101},
        {"outside a flash whose range the drive did not tell", TwoRecords(), toWriting + " write:30",
         kToWriting + "; <write:30>; error E230 Programming at #00001011 failed. Address not accessible!" +
             kNeedsOtherFile + "|The record lies outside the device's flash.; status normalmode; command 0x80",
         5101},
        {"a link lost while writing: the connect error, then close", TwoRecords(), toWriting + " connect:3 write:3 timer",
         kToWriting + "; <connect:3>; error connect error 3" + kIncomplete + "; timer 100; <write:3>; <timer>; "
                      "close 5101",
         5101},
        {"the link's own notice of a reconnect moves nothing", TwoRecords(), toWriting + " connect:0 written:1",
         kToWriting + "; <connect:0>; <written:1>; gauge 75", 5101},
        {"a refused normal mode is no success", TwoRecords(), toWriting + " written:1 write:0 command:7 disconnect:0 timer",
         kToWriting + "; <written:1>; gauge 75; <write:0>; status normalmode; command 0x00; "
                      "<command:7>; error E214 Programming failed. No answer from device!; status disconnect; "
                      "disconnect; <disconnect:0>; timer 1500; <timer>; close 5101",
         5101},
        {"a refused disconnect is no success", TwoRecords(), toWriting + " write:0 command:0 disconnect:4 timer",
         kToWriting + "; <write:0>; status normalmode; command 0x00; "
                      "<command:0>; status disconnect; disconnect; <disconnect:4>; error E213 Programming failed. "
                      "Send failed!; timer 1500; <timer>; close 5101",
         5101},
        {"a refused start of programming", TwoRecords(), "connect:0 command:0 timer connect:0 command:1",
         "thread; status connect; connect 38400; <connect:0>; status resetting; command 0x80; <command:0>; "
         "timer 2000; <timer>; status connect; connect 115200; <connect:0>; status startprog; abort off; "
         "command 0x04; <command:1>; error E215 Programming failed. Undefined error!" + kIncomplete +
             "; status normalmode; command 0x80",
         5101},
        {"no loader at 115200 either", TwoRecords(), "connect:7 connect:7 connect:7 connect:7 timer",
         "thread; status connect; connect 38400; <connect:7>; status connect; connect 38400; <connect:7>; "
         "status connect; connect 115200; <connect:7>; status connect; connect 115200; <connect:7>; "
         "error connect error 7; timer 100; <timer>; close 5101",
         5101},
        {"close before the erase acts as Abort: the drive at 38400 is disconnected", TwoRecords(),
         "close connect:0 disconnect:0",
         "thread; status connect; connect 38400; <close>; status aborting; close taken; <connect:0>; "
         "status disconnect; disconnect; <disconnect:0>; timer 1500",
         5101},
        {"close while erasing is refused", TwoRecords(), "connect:0 command:0 timer connect:0 close abort",
         "thread; status connect; connect 38400; <connect:0>; status resetting; command 0x80; <command:0>; "
         "timer 2000; <timer>; status connect; connect 115200; <connect:0>; status startprog; abort off; "
         "command 0x04; <close>; close refused; <abort>",
         5101},
        {"an unexpected timer ends the run", TwoRecords(), "timer",
         "thread; status connect; connect 38400; <timer>; timer 100", 5101},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        // Line total and device kind come from the same file, so the check in Start agrees and the
        // run begins.
        FirmwareDownloadModel model(port, L"fw.rec", c.file.lineCount_, c.file.deviceKind_);
        model.Start(c.file);
        for (const std::string& step : Split(c.steps))
            Feed(model, port, step);
        // The case's name is added to the failure message, because all cases share this one line.
        EXPECT_EQ(port.log, c.log) << c.name;
        EXPECT_EQ(model.GetEndCode(), c.endCode) << c.name;
    }
}

// The error box runs an event loop: the lost link's failed write and the
// close timer come in while it is up, and the run must still end once,
// after the box.
TEST_F(FirmwareDownloadModelTest, FailuresDuringTheErrorBoxEndTheRunOnceAfterIt)
{
    RecordingPort port;
    const dravik::SRecordFile file = TwoRecords();
    FirmwareDownloadModel model(port, L"fw.rec", file.lineCount_, file.deviceKind_);
    model.Start(file);
    for (const std::string& step : Split("connect:0 command:0 timer connect:0 command:0 timer"))
        Feed(model, port, step);
    // Runs inside ReportError, while the state is still kWriting. The reply passes the state
    // check, and only the flag for the open box stops it from showing a second error or finishing
    // the run.
    port.duringError = [&] { Feed(model, port, "write:3"); };
    // Result 3 also closes the port's link, so the run ends by the 100 ms wait and sends no
    // command.
    Feed(model, port, "connect:3");
    Feed(model, port, "timer");
    // "<write:3>" comes right after the error with no effect of its own; "timer 100" and "close
    // 5101" each appear once, after it.
    EXPECT_EQ(port.log, kToWriting + "; <connect:3>; error connect error 3" + kIncomplete +
                            "; <write:3>; timer 100; <timer>; close 5101");
}

TEST_F(FirmwareDownloadModelTest, AFileWithoutDataIsFinishedAtOnce)
{
    dravik::SRecordFile file = TwoRecords();
    file.records_.clear();
    // Only the first and the last line remain, S0 and S9. The total given to the model has to
    // match, or Start would refuse the file.
    file.lineCount_ = 2;
    RecordingPort port;
    FirmwareDownloadModel model(port, L"fw.rec", 2, 1);
    model.Start(file);
    for (const std::string& step : Split("connect:0 command:0 timer connect:0 command:0 timer"))
        Feed(model, port, step);
    // The start of programming and its wait still take place; then the run goes directly to normal
    // mode, with no gauge entry between.
    EXPECT_NE(port.log.find("<timer>; status programming; status normalmode; command 0x00"), std::string::npos)
        << port.log;
    // None of the steps fed above contains "write", so a match could only come from the port.
    EXPECT_EQ(port.log.find("write"), std::string::npos);
}

// The thread reports back only where the gauge moves, and each report moves
// it to where the next record starts.
TEST_F(FirmwareDownloadModelTest, TheGaugeFollowsCoarseReports)
{
    dravik::SRecordFile file = TwoRecords();
    file.records_.clear();
    file.lineCount_ = 202;
    for (uint32_t line = 2; line <= 201; ++line)
        AddDataRecord(file, line, 0x1000 + 16 * line, 16);
    RecordingPort port;
    FirmwareDownloadModel model(port, L"fw.rec", file.lineCount_, 1);
    model.Start(file);
    for (const std::string& step : Split("connect:0 command:0 timer connect:0 command:0 timer"))
        Feed(model, port, step);
    size_t marks = 0;
    // A marked record always has another entry behind it, since the last record is never marked;
    // looking for " +;" therefore misses none.
    for (size_t at = port.log.find(" +;"); at != std::string::npos; at = port.log.find(" +;", at + 1))
        ++marks;
    // Gauges 0 to 99, each reached once.
    EXPECT_EQ(marks, 99u);
    // Drops the long run up to the writes, so that the comparison below can start at the first
    // report.
    port.log.clear();
    for (const std::string& step : Split("written:101 written:200 write:0"))
        Feed(model, port, step);
    EXPECT_EQ(port.log.rfind("<written:101>; gauge 50; <written:200>; <write:0>; status normalmode", 0), 0u)
        << port.log;
}

// Nothing goes to the drive from a file that does not read as it was checked.
TEST_F(FirmwareDownloadModelTest, FilesThatDisagreeWithTheCheckSendNothing)
{
    // Left as constructed, with no line count or kind set. Its expected message is the one for
    // opening, which shows that this check comes first.
    dravik::SRecordFile unopened;
    dravik::SRecordFile invalid = TwoRecords();
    invalid.valid_ = false;
    const struct {
        const char* name;
        dravik::SRecordFile file;
        uint32_t lineTotal;
        std::optional<uint8_t> kind;
        std::string log;
    } cases[] = {
        {"not opened", unopened, 4, 1, "error E1003 Can not open 'fw.rec'!; close 5101"},
        {"no longer valid", invalid, 4, 1, "error Syntax error in file.; close 5101"},
        {"other line count", TwoRecords(), 5, 1, "error Syntax error in file.; close 5101"},
        {"other kind", TwoRecords(3), 4, 1, "error Syntax error in file.; close 5101"},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        FirmwareDownloadModel model(port, L"fw.rec", c.lineTotal, c.kind);
        model.Start(c.file);
        // The log holds just the error and the close. A "thread" or "connect" entry would mean
        // that the download had begun.
        EXPECT_EQ(port.log, c.log) << c.name;
    }
}

// Uses no fixture, since MakeFlashRecord works on bytes alone and asks for no text.
TEST(FlashRecord, FilledWithFFAndRoundedUpToSixteen)
{
    // The cases lie at the edges of a row: nothing, one byte, exactly one row, one byte more, and
    // 240, which is a multiple of 16 and stays as it is.
    const struct {
        size_t bytes;
        uint8_t length;
    } cases[] = {{0, 0}, {1, 16}, {16, 16}, {17, 32}, {240, 240}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> data(c.bytes, 0x11);
        const ZIV::ZivBuffer buffer = commissioning::MakeFlashRecord(data);
        EXPECT_EQ(buffer.length, c.length) << c.bytes;
        // Goes through the whole buffer and not just up to the length, so the 0xFF fill is checked
        // behind the rounded end as well. For 17 bytes, index 16 is the last with data and index
        // 17 the first with fill.
        for (size_t i = 0; i < ZIV::ZivBuffer::kDataSize; ++i)
            ASSERT_EQ(buffer.data[i], i < c.bytes ? 0x11 : 0xFF) << c.bytes << " at " << i;
    }
}

} // namespace
