/*
 * Runs the Dravik commands against a scripted driver and compares the transfers they make and the
 * replies they post with expected text. The fixture connects a real communication thread to the
 * driver, and most tests then call a command's Run directly, so the test acts as the worker. A
 * recorder turns each reply event it binds into a line, which the tests collect after delivering
 * pending events. One table of cases feeds three tests: success, a failing transfer and
 * cancellation. The tests about stopping and queueing start the thread for real and wait for its
 * replies.
 */
#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_drive_commands.h"
#include "drives/dravik/commands/dravik_firmware_commands.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_simulation_commands.h"
#include "drives/dravik/commands/dravik_write_commands.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/drive_reply_notices.h"
#include "support/scripted_ziv_driver.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZIV {
namespace {

using zktest::DeliverPending;
using zktest::Hex;
using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivCall;
using zktest::ZivEntry;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

const std::wstring kPort = L"serial.ziv:COM3";
// Make stores this in the device-kind byte of the table 2 answer. The kind changes the bus address
// of some commands and the restart byte.
constexpr uint8_t kKindM = 1;
constexpr uint8_t kKindMP = 2;
// Firmware words as table 89 sends them: BCD 3.80 and 3.81.
constexpr uint16_t kFirmware30050 = 0x0380;
constexpr uint16_t kFirmware30051 = 0x0381;

// The owner's stand-in: one line per reply, naming its class.
class ReplyRecorder : public wxEvtHandler {
public:
    // Only the event types bound here leave a line. A new reply type needs its own Bind, or a test
    // would compare its lines without ever noticing that reply.
    ReplyRecorder()
    {
        // The answers of the document's operations are the family-free notices.
        BindResult(zkx::zkxEVT_ERROR_ACK_REPLY, "error-ack");
        BindResult(zkx::zkxEVT_SEND_LUT_REPLY, "send-lut");
        BindResult(zkx::zkxEVT_SEND_PULSE_MAP_REPLY, "send-puls-map");
        BindResult(zkx::zkxEVT_DELETE_ERROR_HISTORY_REPLY, "delete-history");
        BindResult(zkx::zkxEVT_RESET_ETHERNETIP_REPLY, "reset-ethernetip");
        BindResult(zkx::zkxEVT_SEND_TFTP_STATUS_REPLY, "tftp-status");
        BindResult(zkx::zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY, "tftp-md5");
        BindResult(zkx::zkxEVT_START_SELF_COM_REPLY, "start-self-com");
        BindResult(zkx::zkxEVT_STOP_SELF_COM_REPLY, "stop-self-com");
        BindResult(zkx::zkxEVT_CONTINUE_SELF_COM_REPLY, "continue-self-com");
        BindResult(zkx::zkxEVT_INIT_SIMULATION_REPLY, "init-simulation");
        BindResult(zkx::zkxEVT_RESET_SIMULATION_REPLY, "reset-simulation");
        BindResult(zkx::zkxEVT_ACK_MULTIPUMP_ERRORS_REPLY, "ack-multipump");
        BindResult(zkx::zkxEVT_DRIVE_TYPE_FLAGS_REPLY, "drive-type-flags");
        BindResult<DravikSendSetpointReplyWxEvent>(DravikEVT_SEND_SETPOINT_REPLY, "setpoint");
        BindResult<DravikSendRemoteOnOffReplyWxEvent>(DravikEVT_SEND_REMOTE_ON_OFF_REPLY, "remote");
        Bind(DravikEVT_CONNECT_INFO,
             [this](DravikConnectInfoWxEvent& e) { lines.push_back("connect-info " + std::to_string(e.GetState())); });
        Bind(DravikEVT_PARAMETER_SET, [this](DravikParameterSetWxEvent& e) {
            lines.push_back("parameter-set kind=" + std::to_string(e.GetKind()) + " id=" + Hex(e.GetValue().id) +
                            " result=" + std::to_string(e.GetValue().result));
            // Gains one entry for each parameter-set line. Take empties the lines alone, so these
            // buffers stay readable after it, until Run clears them.
            values.push_back(e.GetValue());
        });
        Bind(DravikEVT_COMMAND_REPLY, [this](DravikCommandReplyWxEvent& e) {
            lines.push_back("command " + Hex(e.GetCommand()) + " arg=" + std::to_string(e.GetArgument()) +
                            " result=" + std::to_string(e.GetResult()));
        });
        Bind(DravikEVT_WRITE_FLASH_RECORD_REPLY, [this](DravikWriteFlashRecordReplyWxEvent& e) {
            lines.push_back("flash " + Hex(e.GetPageAddress()) + " result=" + std::to_string(e.GetResult()));
        });
        Bind(DravikEVT_FLASH_RECORDS_WRITTEN,
             [this](DravikFlashRecordsWrittenWxEvent& e) { lines.push_back("written " + std::to_string(e.GetWritten())); });
    }

    zkx::ReplyToken Token() const { return target_.GetToken(); }

    // Pending events are delivered first, because a posted reply reaches the handlers only then.
    // The swap leaves the recorder empty, so the next call returns just what came since.
    Lines Take()
    {
        DeliverPending();
        Lines taken;
        taken.swap(lines);
        return taken;
    }

    Lines lines;
    std::vector<ZivValueBuffer> values;

private:
    // Serves the replies of which only the result is checked. The name is captured by value
    // because the handler outlives this call.
    template <typename Event>
    void BindResult(const wxEventTypeTag<Event>& type, const std::string& name)
    {
        Bind(type, [this, name](Event& e) { lines.push_back(name + " result=" + std::to_string(e.GetResult())); });
    }

    // Declared last and therefore destroyed first, while the lines and values the handlers write
    // to still exist.
    zkx::ReplyTarget target_{*this};
};

// Separates table and page traffic from other recorded calls, such as the waits, which would
// otherwise hide a command's first transfer.
bool IsTransfer(const ZivCall& call)
{
    return call.entry == ZivEntry::RD_Table || call.entry == ZivEntry::WR_Table || call.entry == ZivEntry::RD_Page ||
           call.entry == ZivEntry::WR_Page || call.entry == ZivEntry::WR_RD_Table;
}

// A thread over a scripted drive of a given kind and firmware, connected by
// the test, which is its worker unless it starts it. Its waits are only
// recorded unless the test asks for the thread's own.
class DravikCommandsTest : public testing::Test {
protected:
    // A started thread has to end before the members it uses go away. Most tests never start
    // theirs, and the wait must succeed for those too; a test that has ended its thread itself
    // resets the pointer and skips this. The last delivery drains replies while the owner is still
    // there to take them.
    ~DravikCommandsTest() override
    {
        if (thread) {
            thread->RequestStop();
            EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        }
        DeliverPending();
    }

    // Builds a new driver and thread each time, so a loop can call it once per case. The answers
    // are scripted before Connect, which has to succeed on them. A failed ASSERT in here returns
    // from this function only, not from the test that called it.
    void Make(uint8_t kind, uint16_t firmware = kFirmware30051, bool realWait = false)
    {
        // The factory lambda must be copyable to fit in a std::function, and capturing a
        // unique_ptr directly would prevent that; the shared holder gets round it. The driver can
        // be handed out once, as a second call would find the holder empty.
        auto made = std::make_shared<std::unique_ptr<ScriptedZivDriver>>(std::make_unique<ScriptedZivDriver>());
        // A borrowed pointer: ownership passes on through the factory, so it may be used only
        // while the thread exists.
        driver = made->get();
        Connection::Services services;
        services.makeDriver = [made](const zkx::DevicePort&) -> std::unique_ptr<DEZ_OV> { return std::move(*made); };
        services.readSettings = [] { return ZivLinkSettings{}; };
        // The replacement returns at once and notes the duration, so a restart's long pause costs
        // no time and can still be counted.
        if (!realWait)
            services.wait = [d = driver](uint32_t ms) {
                d->RecordWait(ms);
                return true;
            };
        Bytes ident(32, 0);
        ident[Connection::kDeviceKindOffset] = kind;
        driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
        Bytes version(40, 0);
        drives::StoreWord(version.data(), firmware);
        driver->Script(ZivEntry::RD_Table, 89, {{0, version, {}}});
        Bytes features(64, 0);
        features[0] = 3;
        driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
        thread = std::make_shared<DravikComThread>(std::move(services));
        // Commands made without a target, or with kNoReplyTarget, answer to this default, which is
        // how the owner sees their replies.
        thread->ExchangeDefaultReplyTarget(owner.Token());
        ASSERT_EQ(thread->Connect(kPort), kZivOk);
        // Drops the traffic of connecting, so the calls a test inspects are those made afterwards.
        driver->ClearCalls();
    }

    // Runs the command as the thread would, on a link that is open.
    void Run(DravikCommandProcessor& command, uint32_t busIndexBefore)
    {
        // The link is already open from Make, and this must still report success even when a test
        // has scripted failures in between.
        ASSERT_EQ(thread->Connect(kPort), kZivOk);
        // Selecting the address beforehand lets a caller start from the wrong one and see whether
        // the command corrects it. Calls, lines and values are cleared after this, so only the
        // command's own effects remain.
        thread->SelectBusAddressIndex(busIndexBefore);
        driver->ClearCalls();
        owner.Take();
        owner.values.clear();
        command.Run(thread.get());
    }

    // Gives "none" when the command never reached a table or page, which is what a case expects if
    // its request is refused up front.
    std::string FirstTransfer() const
    {
        for (const ZivCall& call : driver->Calls())
            if (IsTransfer(call))
                return call.Summary();
        return "none";
    }

    // Declared ahead of the thread so that it is destroyed after it and can be a reply target for
    // the thread's whole life.
    ReplyRecorder owner;
    ScriptedZivDriver* driver = nullptr;
    std::shared_ptr<DravikComThread> thread;
};

// Fills the record with a rising pattern from 0x40, so that a byte lost, moved or replaced shows
// up, then puts the given word over the start. A word of 7 appears in the expected transfers as
// 0700, low byte first.
ZivParameterRecord RecordOfWord(uint16_t word0)
{
    ZivParameterRecord record;
    for (size_t i = 0; i < record.kSize; ++i)
        record.bytes[i] = static_cast<uint8_t>(0x40 + i);
    record.SetWord0(word0);
    return record;
}

Bytes RecordBytes(const ZivParameterRecord& record)
{
    return Bytes(record.bytes, record.bytes + record.kSize);
}

struct CommandCase {
    std::string name;
    uint8_t kind;
    uint16_t firmware;
    // A factory and not a finished command, because several tests walk the same cases and each
    // needs a fresh object to run or cancel.
    std::function<std::unique_ptr<DravikCommandProcessor>()> make;
    // Compared as a prefix of the first transfer's summary, so it may stop after the bytes that
    // matter.
    std::string transfer;
    // The address expected to be selected after the command has run, not the one it starts from.
    uint32_t busIndex;
    Lines replies;
};

// Each command: its first transfer, the bus address it picks, and its
// replies, on a drive of type "M" with firmware 3.81 unless the case says.
std::vector<CommandCase> CommandCases()
{
    ZivBuffer flash;
    flash.length = 3;
    flash.data[0] = 1;
    flash.data[1] = 2;
    flash.data[2] = 3;
    ZivMd5Digest digest{};
    for (size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<uint8_t>(i);
    // The lambdas below share ownership of the table, which keeps it alive after this function
    // returns and spares a copy of it when a case is copied.
    auto lut = std::make_shared<ZivLookupTable>();
    ZivLookupTableHeader header;
    header.bytes[0] = 0x11;
    auto map = std::make_shared<ZivPulseMap>();
    map->bytes[0] = 0x22;
    // Numbers in the expected transfers are little-endian. The simulation value 1.5 is the float
    // 0x3FC00000 and goes out as 0000c03f; the setpoint, given as the double 50.0, goes out as the
    // float 0x42480000, so 00004842. The TFTP status 0x102 leaves only its low byte, 02. The
    // restart byte depends on both kind and firmware: 0x80 for M with 3.80, but 0xC0 for M with
    // 3.81 and for MP with 3.80.
    return {
        {"set parameter", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikSetParameterCommand>(RecordOfWord(7), kZivWriteWhole, 3); },
         "WR_RD_Table 9 0 0700", 0, {"parameter-set kind=2 id=0x20007 result=0"}},
        {"set MMI", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikSetMMIDataCommand>(RecordOfWord(5), kZivWriteWhole); }, "WR_RD_Table 90 0 0500",
         0, {"parameter-set kind=2 id=0xE0005 result=0"}},
        {"name of group 7", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikSetNameCommand>(0x70001, L"x"); }, "none", 0,
         {"parameter-set kind=3 id=0x70001 result=8"}},
        {"network name", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikSetNameCommand>(0x160001, L"a"); }, "WR_Page 0 " + std::to_string(0x1007C00) + " 61", 0,
         {"parameter-set kind=3 id=0x160001 result=0"}},
        {"lookup table", kKindM, kFirmware30051,
         [lut, header] { return std::make_unique<DravikSetSendLUTCommand>(*lut, header, zkx::kNoReplyTarget); },
         "WR_Page 0 " + std::to_string(0x100B000) + " 11", 0, {"send-lut result=0", "parameter-set kind=1 id=0x180001 result=0"}},
        {"pulse map", kKindM, kFirmware30051,
         [map] { return std::make_unique<DravikSetSendPulsMapCommand>(*map); }, "WR_Page 0 " + std::to_string(0x100A740) + " 22", 0,
         {"send-puls-map result=0", "parameter-set kind=1 id=0x1C0001 result=0"}},
        {"init simulation M", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikInitSimulationCommand>(); }, "WR_RD_Table 224 0 aa", 0,
         {"init-simulation result=0"}},
        {"init simulation MP", kKindMP, kFirmware30051,
         [] { return std::make_unique<DravikInitSimulationCommand>(); }, "WR_RD_Table 224 0 aa", 1,
         {"init-simulation result=0"}},
        {"reset simulation", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikResetSimulationCommand>(); }, "WR_RD_Table 224 0 ab", 1,
         {"reset-simulation result=0"}},
        {"simulation value M", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikWriteSimulationCommand>(100, 1.5f); }, "WR_Table 100 0000c03f", 0,
         {"parameter-set kind=0 id=0x220000 result=0"}},
        {"simulation value MP", kKindMP, kFirmware30051,
         [] { return std::make_unique<DravikWriteSimulationCommand>(100, 1.5f); }, "WR_Table 100 0000c03f", 1,
         {"parameter-set kind=0 id=0x220000 result=0"}},
        {"IO stimulation", kKindM, kFirmware30051,
         [] {
             ZivStimulationInputs inputs{};
             // This byte opens the first transfer as 33. The value 9 is not part of the expected
             // prefix.
             inputs[0] = 0x33;
             return std::make_unique<DravikWriteIOStimulationCommand>(inputs, ZivStimulationOutputs{}, 9);
         },
         "WR_Table 154 33", 0, {"parameter-set kind=0 id=0xD0000 result=0"}},
        {"error acknowledge", kKindM, kFirmware30051, [] { return std::make_unique<DravikErrorAckCommand>(); },
         "WR_Table 133 01", 0, {"error-ack result=0"}},
        {"delete history mode 1", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikDeleteErrorHistoryCommand>(1); }, "WR_Table 83 0a000000", 0,
         {"delete-history result=0"}},
        {"delete history mode 0", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikDeleteErrorHistoryCommand>(0); }, "WR_Table 196 01", 0,
         {"delete-history result=0"}},
        {"EtherNet/IP reset", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikResetEthernetipParameterCommand>(); }, "WR_Table 211 01", 0,
         {"reset-ethernetip result=0"}},
        {"TFTP status", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikPutSendTFTPStatusCommand>(0x102); }, "WR_RD_Table 225 0 02", 0,
         {"tftp-status result=0"}},
        {"TFTP MD5", kKindM, kFirmware30051,
         [digest] { return std::make_unique<DravikSendTFTPMD5ChecksumCommand>(digest); },
         "WR_RD_Table 227 0 000102030405060708090a0b0c0d0e0f", 0, {"tftp-md5 result=0"}},
        {"send command", kKindM, kFirmware30051, [] { return std::make_unique<DravikSendCommandCommand>(0x12, 9); },
         "WR_Table 3 12", 0, {"command 0x12 arg=9 result=0"}},
        {"restart M 3.80", kKindM, kFirmware30050, [] { return std::make_unique<DravikRebootCommand>(4); },
         "WR_Table 3 80", 0, {"connect-info 3", "command 0x80 arg=4 result=0"}},
        {"restart M 3.81", kKindM, kFirmware30051, [] { return std::make_unique<DravikRebootCommand>(4); },
         "WR_Table 3 c0", 0, {"connect-info 3", "command 0xC0 arg=4 result=0"}},
        {"restart MP 3.80", kKindMP, kFirmware30050, [] { return std::make_unique<DravikRebootCommand>(4); },
         "WR_Table 3 c0", 0, {"connect-info 3", "command 0xC0 arg=4 result=0"}},
        {"setpoint", kKindM, kFirmware30051, [] { return std::make_unique<DravikSendSetpointCommand>(50.0); },
         "WR_Table 108 00004842", 0, {"setpoint result=0"}},
        {"remote on", kKindM, kFirmware30051, [] { return std::make_unique<DravikSendRemoteOnOffCommand>(2, 1); },
         "WR_Table 186 60040000", 0, {"remote result=0"}},
        {"remote off", kKindM, kFirmware30051, [] { return std::make_unique<DravikSendRemoteOnOffCommand>(2, 0); },
         "WR_Table 186 00000000", 0, {"remote result=0"}},
        {"flash record", kKindM, kFirmware30051,
         [flash] { return std::make_unique<DravikWriteFlashRecordCommand>(0x2000, 0, flash); },
         "WR_Page 128 " + std::to_string(0x2000) + " 010203", 0, {"flash 0x2000 result=0"}},
        {"start self-commissioning", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikStartSelfComCommand>(); }, "WR_RD_Table 121 0 aa", 0,
         {"start-self-com result=0"}},
        {"stop self-commissioning", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikStopSelfComCommand>(); }, "WR_RD_Table 83 0 0c000000", 0,
         {"stop-self-com result=0"}},
        {"continue self-commissioning", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikContinueSelfComCommand>(); }, "WR_RD_Table 83 0 0d000000", 0,
         {"continue-self-com result=0"}},
        {"multipump acknowledge", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikAckMultipumpErrorsCommand>(); }, "WR_RD_Table 83 0 0e000000", 0,
         {"ack-multipump result=0"}},
        {"drive-type flags", kKindM, kFirmware30051,
         [] { return std::make_unique<DravikRequestDriveTypFlagsCommand>(); }, "RD_Table 232", 0,
         {"drive-type-flags result=0"}},
    };
}

// The transfer's summary starts with the expected text.
bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than the start compares unequal, so "none" never passes for a real transfer.
    return text.compare(0, start.size(), start) == 0;
}

TEST_F(DravikCommandsTest, EachCommandCallsItsServiceOnItsBusAddressAndReplies)
{
    for (const CommandCase& c : CommandCases()) {
        SCOPED_TRACE(c.name);
        Make(c.kind, c.firmware);
        std::unique_ptr<DravikCommandProcessor> command = c.make();
        // Starts on the opposite address: a case that expects 1 begins at 0 and the other way
        // round. The check below can then pass only if the command selected the address itself.
        Run(*command, 1 - c.busIndex);
        // The predicate form prints both strings when it fails, where EXPECT_TRUE would show only
        // a false.
        EXPECT_PRED2(StartsWith, FirstTransfer(), c.transfer);
        EXPECT_EQ(thread->GetZivConnection().GetBusAddressIndex(), c.busIndex);
        EXPECT_EQ(owner.Take(), c.replies);
        // The name for group 7 is the one case refused without a transfer; its result 8 comes from
        // the command and not from the drive.
        EXPECT_EQ(command->GetResult(), c.name == "name of group 7" ? 8 : 0);
    }
}

// A failing transfer's result reaches the reply unchanged.
TEST_F(DravikCommandsTest, AFailedServiceRepliesItsResult)
{
    for (const CommandCase& c : CommandCases()) {
        // This case makes no transfer, so no scripted failure can reach it.
        if (c.name == "name of group 7")
            continue;
        SCOPED_TRACE(c.name);
        Make(c.kind, c.firmware);
        // The cases differ in the kind of transfer they use, so each kind is made to fail. This
        // comes after Make, whose Connect needs its own answers to succeed.
        for (ZivEntry entry :
             {ZivEntry::RD_Table, ZivEntry::WR_Table, ZivEntry::RD_Page, ZivEntry::WR_Page, ZivEntry::WR_RD_Table})
            driver->ScriptResults(entry, {41});
        std::unique_ptr<DravikCommandProcessor> command = c.make();
        Run(*command, 0);
        Lines expected = c.replies;
        // Turns the success lines into the expected failures: "setpoint result=0" becomes
        // "setpoint result=41". The connect-info line has to be passed over because it holds no
        // result, and replace would throw on the position find returns for it.
        for (std::string& line : expected)
            if (StartsWith(line, "connect-info") == false)
                line.replace(line.find("result=0"), 8, "result=41");
        EXPECT_EQ(owner.Take(), expected);
        EXPECT_EQ(command->GetResult(), 41);
    }
}

// What Cancel posts when the thread answers a command it will not run.
TEST_F(DravikCommandsTest, EachCancelPostsItsOwnReplyWithTheResultGiven)
{
    // One thread serves every case, since Cancel is called directly and the case's own kind and
    // firmware are not applied. The thread therefore knows an M drive with 3.81, and even the
    // restart case written for 3.80 answers with 0xC0.
    Make(kKindM);
    for (const CommandCase& c : CommandCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DravikCommandProcessor> command = c.make();
        owner.Take();
        command->Cancel(*thread, 3);
        Lines expected;
        for (std::string line : c.replies) {
            // A cancelled restart never began, so it announces no change of the connection and
            // posts only its closing reply.
            if (StartsWith(line, "connect-info"))
                continue;
            const size_t at = line.find("result=");
            // Cutting at "result=" replaces whatever result the case lists, the 8 of group 7 as
            // well as the zeros.
            expected.push_back(line.substr(0, at) + "result=3");
        }
        // The restart byte follows the drive the thread knows.
        if (StartsWith(c.name, "restart"))
            expected = {"command 0xC0 arg=4 result=3"};
        EXPECT_EQ(owner.Take(), expected);
    }
}

TEST_F(DravikCommandsTest, AParameterWriteRepliesTheRecordTheDriveHoldsUnderTheSentRecordsId)
{
    Make(kKindM);
    // The drive's answer differs from the record sent in two places: its first word is 0x0407
    // instead of 7, and byte 10 is 0x99 where the pattern has 0x4A. Both must survive into the
    // reply, while the id is still built from the 7 that was sent.
    ZivParameterRecord drive = RecordOfWord(0x0400 | 7);
    drive.bytes[10] = 0x99;
    driver->Script(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(drive), {}}});
    ZivParameterRecord wanted = RecordOfWord(7);
    // The one byte the caller changes. Finding it in the reply next to the drive's 0x99 shows that
    // the values were merged into the drive's record and did not replace it whole.
    wanted.bytes[ZivParameterRecord::kValueOffset] = 0x01;
    DravikSetParameterCommand command(wanted, kZivWriteValues, 2);
    Run(command, 0);
    ASSERT_EQ(owner.Take(), (Lines{"parameter-set kind=0 id=0x20007 result=0"}));
    const uint8_t* held = owner.values[0].data;
    EXPECT_EQ(held[10], 0x99);
    EXPECT_EQ(held[ZivParameterRecord::kValueOffset], 0x01);
    EXPECT_EQ(drives::LoadWord(held), 0x0400 | 7);
}

TEST_F(DravikCommandsTest, ANameOfAParameterRepliesTheRecordWithTheNameInTheDrivesCodePage)
{
    Make(kKindM);
    driver->Script(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(RecordOfWord(7)), {}}});
    // The first special character has a single-byte form, 0xE9; the second has none in that code
    // page and must come back as a question mark.
    DravikSetNameCommand command(0x20007, L"Pump \u00E9\u4E00");
    Run(command, 0);
    ASSERT_EQ(owner.Take(), (Lines{"parameter-set kind=3 id=0x20007 result=0"}));
    // The name starts at byte 4 of the record. Seven characters are compared: the five of "Pump "
    // with its space, then 0xE9 and the question mark.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(owner.values[0].data + 4), 7), "Pump \xE9?");
}

TEST_F(DravikCommandsTest, TheLookupTableReplyCarriesTheHeaderThenTheTable)
{
    Make(kKindM);
    auto table = std::make_unique<ZivLookupTable>();
    // Marking the first and last byte of the table shows both that it starts right behind the 32
    // header bytes and that its end is not cut off.
    table->bytes[0] = 0x81;
    table->bytes[table->kSize - 1] = 0x82;
    ZivLookupTableHeader header;
    header.bytes[0] = 0x11;
    DravikSetSendLUTCommand command(*table, header, zkx::kNoReplyTarget);
    Run(command, 0);
    ASSERT_EQ(owner.Take().size(), 2u);
    const uint8_t* data = owner.values[0].data;
    EXPECT_EQ(data[0], 0x11);
    EXPECT_EQ(data[32], 0x81);
    EXPECT_EQ(data[32 + table->kSize - 1], 0x82);
    EXPECT_EQ(driver->Count(ZivEntry::WR_Page), 37u);
}

TEST_F(DravikCommandsTest, ThePulseMapReplyHasNoData)
{
    Make(kKindM);
    // Filled with a non-zero byte, so any part of the map copied into the reply would break the
    // zero check below.
    auto map = std::make_unique<ZivPulseMap>();
    for (uint8_t& b : map->bytes)
        b = 0x5A;
    DravikSetSendPulsMapCommand command(*map);
    Run(command, 0);
    ASSERT_EQ(owner.Take().size(), 2u);
    for (uint8_t b : owner.values[0].data)
        ASSERT_EQ(b, 0);
}

TEST_F(DravikCommandsTest, ARestartWaitsTwelveSecondsInTenthsBeforeItReplies)
{
    Make(kKindM);
    DravikRebootCommand command(4);
    Run(command, 0);
    // 120 waits of 100 ms make the 12 000 ms. Only waits of exactly 100 are counted, so a single
    // long wait, which a stop request would have to sit out, would fail here. The link must be
    // closed afterwards.
    EXPECT_EQ(driver->Count(ZivEntry::Wait, 100), 120u);
    EXPECT_FALSE(thread->GetZivConnection().IsOpen());
}

// The thread's own wait ends at a stop request: no reply, and the thread
// ends within its owner's bounded wait.
TEST_F(DravikCommandsTest, AStopDuringTheRestartPauseEndsItWithoutAReply)
{
    // Leaves the thread its own wait, since the recorded one returns at once and would give the
    // stop nothing to interrupt.
    Make(kKindM, kFirmware30051, true);
    // Queued before the start, so the restart is already there when the thread begins to work.
    ASSERT_TRUE(PostReboot(thread.get(), 4, zkx::kNoReplyTarget));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    // The first line shows that the restart is under way. A stop before that could take the
    // command out unrun, and it would then be answered with a failure. The lines are read without
    // Take so that they remain for the final comparison.
    ASSERT_TRUE(zktest::WaitUntil([&] {
        DeliverPending();
        return !owner.lines.empty();
    }));
    EXPECT_EQ(owner.lines, (Lines{"connect-info 3"}));
    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(20, 50));
    // Once the thread is gone nothing more can be posted, so the last look at the replies is
    // conclusive.
    thread.reset();
    EXPECT_EQ(owner.Take(), (Lines{"connect-info 3"}));
}

// Three records of 16 bytes from 0x2000; the first two report their
// acknowledgement.
std::vector<FlashRecordWrite> FlashRun()
{
    std::vector<FlashRecordWrite> records(3);
    for (size_t i = 0; i < records.size(); ++i) {
        // Gives 0x2000, 0x2010 and 0x2020, so the address in a reply tells which record it is
        // about.
        records[i].pageAddress = static_cast<uint32_t>(0x2000 + 16 * i);
        records[i].data.length = 16;
        records[i].data.data[0] = static_cast<uint8_t>(i);
        // The last record asks for no acknowledgement of its own; the closing reply of the run
        // already names it.
        records[i].reportWritten = i < 2;
    }
    return records;
}

std::vector<uint32_t> PageWriteAddresses(const ScriptedZivDriver& driver)
{
    std::vector<uint32_t> addresses;
    for (const ZivCall& call : driver.Calls())
        if (call.entry == ZivEntry::WR_Page)
            addresses.push_back(call.number);
    return addresses;
}

// A run of flash records goes out in order, never read back, and stops at
// the first record the drive refuses; its one reply names the last tried.
TEST_F(DravikCommandsTest, ARunOfFlashRecordsStopsAtTheFirstFailure)
{
    // The written addresses include the refused record, because it was tried. With 0x2010 refused,
    // 0x2000 and 0x2010 go out, 0x2020 never does, and only the first is acknowledged.
    const struct {
        const char* name;
        std::optional<uint32_t> failingAddress;
        std::vector<uint32_t> written;
        Lines replies;
    } cases[] = {
        {"all written", std::nullopt, {0x2000, 0x2010, 0x2020}, {"written 1", "written 2", "flash 0x2020 result=0"}},
        {"the second refused", 0x2010, {0x2000, 0x2010}, {"written 1", "flash 0x2010 result=34"}},
        {"the first refused", 0x2000, {0x2000}, {"flash 0x2000 result=34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(kKindM);
        // The refusal is tied to one page address, so the other records of the run still succeed.
        if (c.failingAddress)
            driver->Script(ZivEntry::WR_Page, *c.failingAddress, {{34, {}, {}}});
        DravikWriteFlashRecordCommand command(FlashRun());
        // Starts on address 1 so that the 0 expected below has to come from the command.
        Run(command, 1);
        EXPECT_EQ(PageWriteAddresses(*driver), c.written);
        EXPECT_EQ(driver->Count(ZivEntry::RD_Page), 0u);
        EXPECT_EQ(thread->GetZivConnection().GetBusAddressIndex(), 0u);
        EXPECT_EQ(owner.Take(), c.replies);
        EXPECT_EQ(command.GetResult(), c.failingAddress ? 34 : 0);
    }
}

// An owner that lets go of the thread mid-run waits for no more records.
TEST_F(DravikCommandsTest, AStopEndsARunOfFlashRecordsAfterTheRecordUnderWay)
{
    Make(kKindM);
    // Set before the thread starts, so that its first page write is sure to be caught and the stop
    // can arrive in the middle of it.
    driver->HoldNext(ZivEntry::WR_Page, 0x2000);
    ASSERT_TRUE(PostWriteFlashRecords(thread.get(), FlashRun()));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(driver->WaitUntilHeld(5000));
    // The stop must be requested before the release; the other way round the thread could move on
    // to the second record before it sees the request.
    thread->RequestStop();
    driver->Release();
    ASSERT_TRUE(thread->WaitUntilStopped(100, 50));
    // The driver goes with the thread.
    EXPECT_EQ(PageWriteAddresses(*driver), (std::vector<uint32_t>{0x2000}));
    thread.reset();
    // The record under way is finished and acknowledged. The closing reply then names the next
    // one, 0x2010, with 4205, although the address list above shows that it was never sent.
    EXPECT_EQ(owner.Take(), (Lines{"written 1", "flash 0x2010 result=4205"}));
}

// Needs no fixture, as a null thread must be turned away before anything touches a drive. A new
// helper belongs in this list as well.
TEST(DravikCommandPostHelpersTest, NoThreadTakesNothing)
{
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    auto table = std::make_unique<ZivLookupTable>();
    auto map = std::make_unique<ZivPulseMap>();
    EXPECT_FALSE(PostSetParameter(nullptr, ZivParameterRecord{}, 1, 0));
    EXPECT_FALSE(PostSetMmiData(nullptr, ZivParameterRecord{}, 0));
    EXPECT_FALSE(PostSetName(nullptr, 0x20001, L"x"));
    EXPECT_FALSE(PostSendLut(nullptr, *table, ZivLookupTableHeader{}, none));
    EXPECT_FALSE(PostSendPulseMap(nullptr, *map, none));
    EXPECT_FALSE(PostInitSimulation(nullptr, none));
    EXPECT_FALSE(PostResetSimulation(nullptr, none));
    EXPECT_FALSE(PostWriteSimulationValue(nullptr, 1, 0.0f, none));
    EXPECT_FALSE(PostWriteIoStimulation(nullptr, 0, {}, {}, none));
    EXPECT_FALSE(PostErrorAck(nullptr, none));
    EXPECT_FALSE(PostDeleteErrorHistory(nullptr, none, 1));
    EXPECT_FALSE(PostResetEthernetIp(nullptr, none));
    EXPECT_FALSE(PostTftpStatus(nullptr, none, 1));
    EXPECT_FALSE(PostTftpMd5Checksum(nullptr, none, {}));
    EXPECT_FALSE(PostSendCommand(nullptr, 1, 0));
    EXPECT_FALSE(PostWriteFlashRecords(nullptr, {}));
    EXPECT_FALSE(PostReboot(nullptr, 0, none));
    EXPECT_FALSE(PostStartSelfCom(nullptr, none));
    EXPECT_FALSE(PostStopSelfCom(nullptr, none));
    EXPECT_FALSE(PostContinueSelfCom(nullptr, none));
    EXPECT_FALSE(PostAckMultipumpErrors(nullptr, none));
    EXPECT_FALSE(PostRequestDriveTypeFlags(nullptr, none));
    EXPECT_FALSE(PostSendSetpoint(nullptr, none, 1.0));
    EXPECT_FALSE(PostRemoteOnOff(nullptr, 1, 1, none));
}

// A helper queues its command with the target it was given.
TEST_F(DravikCommandsTest, AHelperQueuesItsCommandForItsTarget)
{
    Make(kKindM);
    // A second recorder beside the owner, so that a reply sent to the wrong one of the two is
    // seen.
    ReplyRecorder panel;
    ASSERT_TRUE(PostErrorAck(thread.get(), panel.Token()));
    // Given no target, this reply has to fall back to the owner, while the acknowledgement above
    // goes to the panel.
    ASSERT_TRUE(PostSendSetpoint(thread.get(), zkx::kNoReplyTarget, 50.0));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    // Waits for both recorders, because the two replies arrive one after the other and comparing
    // after the first could miss the second.
    ASSERT_TRUE(zktest::WaitUntil([&] {
        DeliverPending();
        return !panel.lines.empty() && !owner.lines.empty();
    }));
    EXPECT_EQ(panel.lines, (Lines{"error-ack result=0"}));
    EXPECT_EQ(owner.lines, (Lines{"setpoint result=0"}));
}

} // namespace

} // namespace ZIV
