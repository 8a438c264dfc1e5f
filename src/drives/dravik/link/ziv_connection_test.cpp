/*
 * Drives the connection against a scripted driver, which answers from lists set by the test and
 * records calls and waits as text lines. A test scripts the drive's answers, connects or
 * transfers, then compares the recorded lines, so both the order of library calls and the results
 * are fixed here. Scripting an entry and number again replaces its earlier answers, and the last
 * answer of a list repeats, so special answers must be scripted after the general ones. The
 * fixture shares its settings, counters and stop switches with the connection through the service
 * callbacks. The last test leaves the connection aside and checks how the link settings are read
 * from a configuration store.
 */
#include "drives/dravik/link/ziv_connection.h"

#include "drives/dravik/link/ziv_default_features.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace ZIV {
namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivEntry;
using Lines = std::vector<std::string>;

// n zero bytes but for the ones set.
std::vector<uint8_t> ZeroBytesWith(size_t n, std::initializer_list<std::pair<size_t, uint8_t>> set = {})
{
    std::vector<uint8_t> bytes(n, 0);
    for (const auto& [at, value] : set)
        bytes[at] = value;
    return bytes;
}

// Bit numbers count from the lowest bit of byte 0: bit 18 is bit 2 of byte 2, so that byte becomes
// 0x04. The size can differ from 64 to build a block of the wrong length; the bits given must lie
// inside it.
std::vector<uint8_t> FeatureBytes(std::initializer_list<unsigned> bits, size_t n = 64)
{
    std::vector<uint8_t> bytes(n, 0);
    for (unsigned bit : bits)
        bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | 1u << (bit % 8));
    return bytes;
}

// The word goes in low byte first, so 0x0123 is stored as 23 01. The text starts at byte 20, where
// the connection looks for the device name, and must fit the 40 bytes left.
std::vector<uint8_t> PanelRecord(uint16_t word0, const std::string& secondText = {})
{
    std::vector<uint8_t> record(60, 0);
    record[0] = static_cast<uint8_t>(word0);
    record[1] = static_cast<uint8_t>(word0 >> 8);
    std::copy(secondText.begin(), secondText.end(), record.begin() + 20);
    return record;
}

// A drive of the kind and firmware version that answers the connect's reads.
struct DriveAnswers {
    // Ends up in byte 28 of the table 2 answer. Kind 2 brings bus addresses into play, kind 4 the
    // second read of table 179.
    uint8_t kind = 1;
    // Sent low byte first in table 89: 0x90, then 0x03.
    uint16_t versionWord = 0x0390;
    // Bits 0 and 1 together make the first read of table 230 final, so a default connect has no
    // 750 ms waits. Bits 2, 18 and 42 add the reads of table 179, tables 199 and 200, and table
    // 232.
    std::vector<uint8_t> features = FeatureBytes({0, 1});
    std::vector<uint8_t> record31 = PanelRecord(31, "Pump hall");
};

// Replaces the answers of the five tables it names. The lengths of 32 and 40 bytes are the ones
// the connection demands for tables 2 and 89; one byte less fails the connect. Table 179 is
// scripted in any case but is read only when feature bit 2 is set.
void ScriptDrive(ScriptedZivDriver& driver, const DriveAnswers& drive)
{
    std::vector<uint8_t> ident = ZeroBytesWith(32, {{28, drive.kind}, {11, 'A'}});
    driver.Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
    driver.Script(ZivEntry::RD_Table, 89,
                  {{0, ZeroBytesWith(40, {{0, uint8_t(drive.versionWord)}, {1, uint8_t(drive.versionWord >> 8)}}), {}}});
    driver.Script(ZivEntry::RD_Table, 230, {{0, drive.features, {}}});
    driver.Script(ZivEntry::RD_Table, 179, {{0, {3}, {}}});
    driver.Script(ZivEntry::WR_RD_Table, 90, {{0, drive.record31, {}}});
}

// A connection on a scripted driver; its waits are recorded among the calls
// and end early once the test says stop.
class ZivConnectionTest : public testing::Test {
protected:
    ZivConnectionTest()
    {
        // Only COM3 has a device path; any other COM number is opened with an empty one.
        settings.portEntries = {{3, L"/test/ttyA"}};
        settings.deviceFolder = L"/nonexistent-device-folder";
        Renew();
    }

    // A new connection on a new driver, as for each case of a table.
    void Renew()
    {
        // The old connection goes first, while the raw driver pointer its wait callback uses still
        // points to its own driver. Settings, settingsReads and the wait counters are not reset
        // here, so a test that changes them between cases must set them itself.
        connection.reset();
        pending = std::make_unique<ScriptedZivDriver>();
        driver = pending.get();
        factoryCalls = 0;
        Connection::Services services;
        // Hands the driver over at the first open. Moving the unique_ptr leaves the object where
        // it is, so the raw pointer can script it before and after. A second call would return
        // null.
        services.makeDriver = [this](const zkx::DevicePort&) -> std::unique_ptr<DEZ_OV> {
            ++factoryCalls;
            return std::move(pending);
        };
        // Without stopAtWait the counter is not touched and waits succeed at once. With it, the
        // first stopAfterWaits calls succeed and the next is cut short: for 2, the third wait
        // answers false.
        services.wait = [this](uint32_t ms) {
            driver->RecordWait(ms);
            return !stopAtWait || waits++ < stopAfterWaits;
        };
        services.readSettings = [this] {
            ++settingsReads;
            return settings;
        };
        connection = std::make_unique<Connection>(std::move(services));
    }

    // Scripts the drive first and so overwrites special answers given earlier for tables 2, 89,
    // 230, 179 and 90. A test that needs such answers calls ScriptDrive, then Script, then the
    // connection's own ConnectTo.
    int ConnectTo(const wchar_t* port, const DriveAnswers& drive = {})
    {
        ScriptDrive(*driver, drive);
        return connection->ConnectTo(zkx::DevicePort(port));
    }

    // The calls since the last ClearCalls.
    Lines Calls() const { return driver->CallSummaries(); }

    // The calls of one entry and number, with the waits between them.
    Lines CallsOf(ZivEntry entry, uint32_t number) const
    {
        // Waits are kept whatever caused them, so a test sees the pauses between repeated reads
        // without listing the other reads of the connect.
        Lines lines;
        for (const zktest::ZivCall& call : driver->Calls()) {
            if ((call.entry == entry && call.number == number) || call.entry == ZivEntry::Wait)
                lines.push_back(call.Summary());
        }
        return lines;
    }

    // Owns the driver until the factory moves it into the connection; null from then on.
    std::unique_ptr<ScriptedZivDriver> pending;
    // Not owning. Valid while either pending or the connection holds the driver.
    ScriptedZivDriver* driver = nullptr;
    int factoryCalls = 0;
    ZivLinkSettings settings;
    int settingsReads = 0;
    bool stopAtWait = false;
    int waits = 0;
    int stopAfterWaits = 0;
    // Declared last, so it is destroyed first: its callbacks capture the fixture and use the
    // members above.
    std::unique_ptr<Connection> connection;
};

// The calls that open COM3: its device path, the default speed of 38400, the bus address reset and
// Online. Other tests append the login and reads to this list.
const Lines kSerialOpen{"SetDevicePath 3 /test/ttyA", "SetCOMPort 3 38400", "SetBusAdr 0 00000000", "Online"};

TEST_F(ZivConnectionTest, OpensTheTransportOfThePort)
{
    struct Case {
        const wchar_t* port;
        Lines calls;
    };
    // The number after the bar is the serial speed and has no effect on a TCP port, whose host
    // follows the question mark. COM12 has no entry in the settings, which leaves the path empty
    // after "SetDevicePath 12 ". The host name is passed in one byte per character, so U+00EE
    // arrives as 0xEE.
    const Case cases[] = {
        {L"serial.ziv:COM3", kSerialOpen},
        {L"serial.ziv:COM12|115200", {"SetDevicePath 12 ", "SetCOMPort 12 115200", "SetBusAdr 0 00000000", "Online"}},
        {L"tcp.ziv:drive[2]|9600?10.0.0.7",
         {"SetTcpServicePort 4711", "SetTCPPort 80 10.0.0.7", "SetBusAdr 0 00000000", "Online"}},
        {L"tcp.ziv:drive?dr\u00EEve.local",
         {"SetTcpServicePort 4711", "SetTCPPort 80 dr\xEEve.local", "SetBusAdr 0 00000000", "Online"}},
    };
    settings.tcpServicePort = 4711;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.port);
        // Close instead of Renew keeps the same driver through the cases, which the count after
        // the loop relies on. Clearing the calls afterwards drops the closing call from the
        // comparison.
        connection->Close();
        driver->ClearCalls();
        EXPECT_EQ(ConnectTo(c.port), kZivOk);
        EXPECT_TRUE(connection->IsOpen());
        Lines calls = Calls();
        // Cuts off the login and the reads that follow the open. The minimum keeps resize from
        // padding a list that is too short with empty strings.
        calls.resize(std::min(calls.size(), c.calls.size()));
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_EQ(factoryCalls, 1) << "the driver is made once and kept";
}

// The library would refuse port 0 as a bad argument; the layer says which
// port name has no number before it asks.
TEST_F(ZivConnectionTest, ANameWithoutAPortNumberIsAnUnknownPortAndNeverReachesTheLibrary)
{
    for (const wchar_t* port : {L"serial.ziv:COM", L"serial.ziv:COMX", L"serial.ziv:FOO", L"serial.ziv:"}) {
        SCOPED_TRACE(testing::Message() << port);
        driver->ClearCalls();
        EXPECT_EQ(ConnectTo(port), kZivPortUnknown);
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_EQ(Calls(), Lines{});
    }
}

TEST_F(ZivConnectionTest, AFailingOpenClosesNothing)
{
    struct Case {
        ZivEntry entry;
        uint8_t result;
        Lines calls;
    };
    // The open stops at the first failing step and passes on its result. Even 3 and 7, which mean
    // a lost link once it is open, lead to no Offline here, because the link was never online.
    const Case cases[] = {
        {ZivEntry::SetCOMPort, 2, {"SetDevicePath 3 /test/ttyA", "SetCOMPort 3 38400"}},
        {ZivEntry::SetDevicePath, 14, {"SetDevicePath 3 /test/ttyA"}},
        {ZivEntry::SetBusAdr, 7, {"SetDevicePath 3 /test/ttyA", "SetCOMPort 3 38400", "SetBusAdr 0 00000000"}},
        {ZivEntry::Online, 3, kSerialOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.back());
        driver->ClearCalls();
        driver->ScriptResults(c.entry, {c.result});
        // No drive answers are scripted, since the connect ends before the login.
        EXPECT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), c.result);
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_FALSE(connection->IsStateChanged());
        EXPECT_EQ(Calls(), c.calls);
        // The same driver serves the next case, and a scripted failure would go on repeating
        // there.
        driver->ScriptResults(c.entry, {0});
    }
}

TEST_F(ZivConnectionTest, ALibraryWithoutItsExtraEntriesStillOpens)
{
    // Both entries are optional: the serial open does without the device path, the TCP open
    // without the service port. A missing Login, in contrast, fails the connect.
    driver->RemoveEntry(ZivEntry::SetDevicePath);
    driver->RemoveEntry(ZivEntry::SetTcpServicePort);
    EXPECT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    connection->Close();
    EXPECT_EQ(connection->ConnectTo(zkx::DevicePort(L"tcp.ziv:d?host")), kZivOk);
}

TEST_F(ZivConnectionTest, ConnectLogsInAndReadsTheIdentification)
{
    DriveAnswers drive;
    // Bit 2 asks for table 179 and bit 18 for the access maps; without bit 42, table 232 is not
    // read and the drive type flags stay empty.
    drive.features = FeatureBytes({0, 1, 2, 18});
    // Tables 199 and 200 carry two maps each, 25 bytes or 200 bits per map. In table 199, byte 24
    // with 0x80 is bit 24 * 8 + 7 = 199 of map 0, and byte 25 with 0x02 is bit 1 of map 1. In
    // table 200, byte 12 with 0x10 is bit 100 of map 2, and byte 49 with 0x04 is bit 24 * 8 + 2 =
    // 194 of map 3.
    driver->Script(ZivEntry::RD_Table, 199, {{0, ZeroBytesWith(50, {{0, 0x01}, {24, 0x80}, {25, 0x02}}), {}}});
    driver->Script(ZivEntry::RD_Table, 200, {{0, ZeroBytesWith(50, {{12, 0x10}, {49, 0x04}}), {}}});
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3", drive), kZivOk);

    // The order matters: the kind from table 2 decides on the bus address, and the feature block
    // decides which later tables are read. The request for record 31 is 1f 00 05, the index low
    // byte first and then a 5.
    Lines expected = kSerialOpen;
    for (const char* line : {"Login KOLBIN", "RD_Table 2", "RD_Table 89", "RD_Table 230", "RD_Table 179",
                             "WR_RD_Table 90 1 1f0005", "RD_Table 199", "RD_Table 200"})
        expected.push_back(line);
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(connection->IsOpen());
    EXPECT_FALSE(connection->IsStateChanged()) << "a first connect is no change";
    EXPECT_EQ(connection->GetDeviceKind(), 1);
    EXPECT_EQ(connection->GetIdentification().bytes[11], 'A');
    EXPECT_EQ(connection->GetVersionRecord().bytes[0], 0x90);
    EXPECT_EQ(connection->GetApplBoardType(), 3u);
    EXPECT_EQ(connection->GetDeviceName(), L"Pump hall");
    const auto& maps = connection->GetTableAccessMaps();
    EXPECT_EQ(maps[0].count(), 2u);
    EXPECT_TRUE(maps[0][0] && maps[0][199]);
    EXPECT_TRUE(maps[1][1]);
    EXPECT_TRUE(maps[2][100]);
    EXPECT_TRUE(maps[3][194]);
    EXPECT_EQ(connection->GetDriveTypeFlags().count(), 0u);
}

TEST_F(ZivConnectionTest, TheLoginTextComesFromTheSettingsAsWindows1252)
{
    struct Case {
        std::wstring text;
        std::string sent;
    };
    // 70 characters are cut to 63, which leaves room for the terminating zero in the 64-byte login
    // buffer. The literal is split after \xDF because the e that follows would otherwise be read
    // as another hex digit.
    const Case cases[] = {
        {L"KOLBIN", "KOLBIN"},
        {L"Gr\u00FC\u00DFe", "Gr\xFC\xDF" "e"},
        {std::wstring(70, L'x'), std::string(63, 'x')},
    };
    for (const Case& c : cases) {
        settings.loginText = c.text;
        connection->Close();
        driver->ClearCalls();
        ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
        // The login is the first call after the open, hence the index.
        EXPECT_EQ(driver->Calls().at(kSerialOpen.size()).text, c.sent);
    }
    EXPECT_EQ(settingsReads, 3) << "read again at every connect";
}

TEST_F(ZivConnectionTest, IdentificationIsSkippedWhenSwitchedOff)
{
    // Has to be set before the connect, which then ends with the login and reads no table.
    connection->SetIdentifyAfterLogin(false);
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    Lines expected = kSerialOpen;
    expected.push_back("Login KOLBIN");
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ZivConnectionTest, ALoginRequestIsRepeatedOnceAfterANewLogin)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> answers;
        std::vector<uint8_t> logins; // the connect's login first
        int result;
        size_t requests;
    };
    // Answer 40 leads to one login and one repeat. In the second case the repeat gets 40 again and
    // that is returned; the 0 behind it is never fetched. When the new login fails with 35, the
    // caller still gets the login request and the call is not repeated. Answer 41 leads to no
    // login at all.
    const Case cases[] = {
        {"40 then 0", {40, 0}, {0}, kZivOk, 2},
        {"40 twice", {40, 40, 0}, {0}, kZivLoginRequired, 2},
        {"a failing login", {40, 0}, {0, 35}, kZivLoginRequired, 1},
        {"another failure", {41, 0}, {0}, 41, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        driver->ScriptResults(ZivEntry::Login, c.logins);
        ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
        std::vector<ZivAnswer> answers;
        for (uint8_t result : c.answers)
            answers.push_back({result, {0xEE}, {}}); // a refusal may leave bytes behind
        driver->Script(ZivEntry::WR_RD_Table, 9, answers);
        driver->ClearCalls();

        // One buffer carries the request in and the answer out. The refusal writes 0xEE into it,
        // so the connection must put 07 00 05 and the length 3 back before the repeat.
        ZivBuffer buffer;
        buffer.length = 3;
        buffer.data[0] = 7;
        buffer.data[2] = 5;
        EXPECT_EQ(connection->QueryTable(9, buffer), c.result);
        EXPECT_EQ(driver->Count(ZivEntry::WR_RD_Table, 9), c.requests);
        // The connect's own login was cleared from the list, so only the one caused by answer 40
        // counts.
        EXPECT_EQ(driver->Count(ZivEntry::Login), c.answers[0] == 40 ? 1u : 0u);
        for (const zktest::ZivCall& call : driver->Calls()) {
            if (call.entry == ZivEntry::WR_RD_Table) {
                EXPECT_EQ(call.Summary(), "WR_RD_Table 9 1 070005") << "the repeat sends the same request";
            }
        }
        EXPECT_TRUE(connection->IsOpen());
    }
}

TEST_F(ZivConnectionTest, ALostLinkClosesAndTheNextTransferReconnects)
{
    for (uint8_t loss : {kZivOffline, kZivSendFailed, kZivNoAnswer}) {
        SCOPED_TRACE(int(loss));
        Renew();
        ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
        // The first read loses the link; the second answer, four bytes, then serves the read after
        // the reconnect and the one after that.
        driver->Script(ZivEntry::RD_Table, 88, {{loss, {}, {}}, {0, {3, 0, 0, 0}, {}}});
        driver->ClearCalls();

        ZivBuffer buffer;
        EXPECT_EQ(connection->ReadTable(88, buffer), loss);
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_TRUE(connection->IsStateChanged());
        // The transfer that finds the loss closes the link and returns the loss. It does not
        // reconnect or repeat; that is left to the next transfer.
        EXPECT_EQ(Calls(), (Lines{"RD_Table 88", "Offline"}));

        driver->ClearCalls();
        buffer.Clear();
        EXPECT_EQ(connection->ReadTable(88, buffer), kZivOk);
        EXPECT_TRUE(connection->IsOpen());
        EXPECT_TRUE(connection->IsStateChanged());
        EXPECT_EQ(buffer.length, 4);
        // The reconnect is a full connect, login and identification included, before the wanted
        // read goes out. Table 179 is absent because the default features lack bit 2.
        Lines expected = kSerialOpen;
        for (const char* line : {"Login KOLBIN", "RD_Table 2", "RD_Table 89", "RD_Table 230",
                                 "WR_RD_Table 90 1 1f0005", "RD_Table 88"})
            expected.push_back(line);
        EXPECT_EQ(Calls(), expected);

        buffer.Clear();
        EXPECT_EQ(connection->ReadTable(88, buffer), kZivOk);
        EXPECT_FALSE(connection->IsStateChanged()) << "cleared by the next transfer";
    }

    // Runs on the last connection of the loop, which is open again.
    driver->Script(ZivEntry::RD_Table, 88, {{kZivInvalidDataLength, {}, {}}});
    ZivBuffer buffer;
    EXPECT_EQ(connection->ReadTable(88, buffer), kZivInvalidDataLength);
    EXPECT_TRUE(connection->IsOpen()) << "other failures keep the link";
}

TEST_F(ZivConnectionTest, AFailedReconnectIsReturnedWithoutCallingTheLibrary)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    connection->Close();
    driver->ScriptResults(ZivEntry::SetCOMPort, {2});
    driver->ClearCalls();
    ZivBuffer buffer;
    // The caller gets the 2 of the failed open, and the write itself is not sent. A reconnect that
    // never opened the link is no change of state.
    EXPECT_EQ(connection->WriteTable(88, buffer), 2);
    EXPECT_EQ(driver->Count(ZivEntry::WR_Table), 0u);
    EXPECT_FALSE(connection->IsStateChanged());
}

TEST_F(ZivConnectionTest, ALinkLostInTheUncheckedReadsFailsTheConnect)
{
    struct Case {
        const char* name;
        uint16_t table;
        ZivEntry entry;
        std::vector<uint8_t> features;
    };
    // The connect tolerates other failures of these reads by falling back to default features, an
    // empty name or flags that are all set. A lost link must not be covered up that way. Bits 42
    // and 18 are there to have tables 232 and 200 read at all.
    const Case cases[] = {
        {"feature block", 230, ZivEntry::RD_Table, FeatureBytes({0, 1})},
        {"record 31", 90, ZivEntry::WR_RD_Table, FeatureBytes({0, 1})},
        {"drive type flags", 232, ZivEntry::RD_Table, FeatureBytes({0, 1, 42})},
        {"access maps", 200, ZivEntry::RD_Table, FeatureBytes({0, 1, 18})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        DriveAnswers drive;
        drive.features = c.features;
        ScriptDrive(*driver, drive);
        driver->Script(c.entry, c.table, {{kZivNoAnswer, {}, {}}});
        EXPECT_EQ(connection->TryConnect(), kZivNoAnswer);
        EXPECT_FALSE(connection->IsOpen());
        // The link was online before the read failed, so closing it counts as a change, unlike a
        // failed open.
        EXPECT_TRUE(connection->IsStateChanged());
    }
}

TEST_F(ZivConnectionTest, AMissingLoginLetsTheOpenSucceedAndFailsTheConnect)
{
    // The open does not need this entry, so the failure shows only at the login, and the link that
    // is already online has to be closed again.
    driver->RemoveEntry(ZivEntry::Login);
    EXPECT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivEntryMissing);
    EXPECT_FALSE(connection->IsOpen());
    Lines expected = kSerialOpen;
    expected.push_back("Offline");
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ZivConnectionTest, AFailingIdentificationClosesTheLink)
{
    struct Case {
        uint16_t table;
        ZivAnswer answer;
        int result;
    };
    // Tables 2 and 89 must have their exact length, here missed by one byte, and table 179 needs
    // at least one byte. Results other than 0 are passed on unchanged.
    const Case cases[] = {
        {2, {0, ZeroBytesWith(31), {}}, kZivLengthMismatch},
        {2, {31, {}, {}}, 31},
        {89, {0, ZeroBytesWith(39), {}}, kZivLengthMismatch},
        {179, {0, {}, {}}, kZivLengthMismatch},
        {179, {5, {}, {}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Renew();
        DriveAnswers drive;
        drive.features = FeatureBytes({0, 1, 2});
        ScriptDrive(*driver, drive);
        // Must follow ScriptDrive, which would otherwise put the good answer back.
        driver->Script(ZivEntry::RD_Table, c.table, {c.answer});
        driver->ClearCalls();
        EXPECT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), c.result);
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_EQ(Calls().back(), "Offline");
    }
}

TEST_F(ZivConnectionTest, BusAddressesOnMultiPumpDrivesOnly)
{
    struct Step {
        uint32_t index;
        Lines calls;
    };
    struct Case {
        uint8_t kind;
        std::vector<Step> steps;
    };
    // Index 0 stands for address 1 and index 1 for address 2. The steps of a case build on each
    // other: the second request for index 1 finds address 2 already selected and sends only the
    // read. Kinds 1 and 4 ignore the index.
    const Case cases[] = {
        {2,
         {{0, {"RD_Table 88"}},
          {1, {"SetBusAdr 1 02000000", "Online", "RD_Table 88"}},
          {1, {"RD_Table 88"}},
          {0, {"SetBusAdr 1 01000000", "Online", "RD_Table 88"}}}},
        {1, {{0, {"RD_Table 88"}}, {1, {"RD_Table 88"}}, {0, {"RD_Table 88"}}}},
        {4, {{1, {"RD_Table 88"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Renew();
        DriveAnswers drive;
        drive.kind = c.kind;
        driver->ClearCalls();
        connection->SetBusAddressIndex(0);
        ASSERT_EQ(ConnectTo(L"serial.ziv:COM3", drive), kZivOk);
        // The kind is known only after table 2, so a drive of kind 2 gets its address directly
        // after that read and before table 89.
        const Lines connect = Calls();
        // The identification is read without an address, the rest at the
        // address of the index.
        const auto identified = std::find(connect.begin(), connect.end(), "RD_Table 2");
        ASSERT_NE(identified, connect.end());
        EXPECT_EQ(*(identified + 1), c.kind == 2 ? "SetBusAdr 1 01000000" : "RD_Table 89");
        for (const Step& step : c.steps) {
            driver->ClearCalls();
            connection->SetBusAddressIndex(step.index);
            ZivBuffer buffer;
            EXPECT_EQ(connection->ReadTable(88, buffer), kZivOk);
            EXPECT_EQ(Calls(), step.calls) << "index " << step.index;
        }
    }
}

TEST_F(ZivConnectionTest, AReconnectThatSwitchesTheBusAddressStillShowsAsAChange)
{
    DriveAnswers drive;
    drive.kind = 2;
    connection->SetBusAddressIndex(1);
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3", drive), kZivOk);
    EXPECT_EQ(connection->GetCurrentBusAddress(), 2);
    // The open resets the bus address, so the reconnect has to select address 2 again. That switch
    // and the identification reads inside the reconnect must not clear the change the caller is to
    // see.
    driver->Script(ZivEntry::RD_Table, 88, {{kZivNoAnswer, {}, {}}, {0, {1}, {}}});
    ZivBuffer buffer;
    EXPECT_EQ(connection->ReadTable(88, buffer), kZivNoAnswer);
    driver->ClearCalls();
    EXPECT_EQ(connection->ReadTable(88, buffer), kZivOk);
    EXPECT_TRUE(connection->IsStateChanged());
    EXPECT_EQ(connection->GetCurrentBusAddress(), 2);
    // Number 1 counts only the calls that choose an address; the reset in the open is recorded
    // with number 0.
    EXPECT_EQ(driver->Count(ZivEntry::SetBusAdr, 1), 1u);
}

TEST_F(ZivConnectionTest, AFailingAddressSwitchLetsTheTransferFailOnItsOwn)
{
    DriveAnswers drive;
    drive.kind = 2;
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3", drive), kZivOk);
    // A failed switch does not end the transfer: the read is still sent and its own 43 is what the
    // caller gets. 43 is not a link loss, so the link stays open.
    driver->Script(ZivEntry::SetBusAdr, 1, {{43, {}, {}}});
    driver->Script(ZivEntry::RD_Table, 88, {{43, {}, {}}});
    connection->SetBusAddressIndex(1);
    ZivBuffer buffer;
    EXPECT_EQ(connection->ReadTable(88, buffer), 43);
    EXPECT_EQ(connection->GetCurrentBusAddress(), 2) << "taken whatever the library answered";
}

TEST_F(ZivConnectionTest, FeatureBlockReads)
{
    // Bit 0 marks a block as usable and bit 1, together with bit 0, as complete. This one is
    // usable but makes the connection read on.
    const std::vector<uint8_t> valid = FeatureBytes({0, 5});
    const std::vector<uint8_t> complete = FeatureBytes({0, 1, 7});
    // 0x3005A is 3 in the upper 16 bits and 90 in the lower ones, matching the digits 3 and 90 of
    // the scripted version word 0x0390.
    const ZivFeatureBlock defaults = DefaultFeatureFlags(1, 0x3005A);
    const auto block = [](const std::vector<uint8_t>& bytes) {
        ZivFeatureBlock b;
        std::copy(bytes.begin(), bytes.end(), b.bytes);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<ZivAnswer> answers;
        Lines calls;
        ZivFeatureBlock features;
    };
    // At most six reads with five waits between them, 5 * 750 = 3750 ms in all.
    const Lines sixReads{"RD_Table 230", "wait 750", "RD_Table 230", "wait 750", "RD_Table 230", "wait 750",
                         "RD_Table 230", "wait 750", "RD_Table 230", "wait 750", "RD_Table 230"};
    // A block other than 64 bytes long, or a failed read, ends the reading at once, while an
    // incomplete block is read again. The last usable block is kept, even if a later read fails;
    // the defaults are taken only when no read gave bit 0.
    const Case cases[] = {
        {"complete at once", {{0, complete, {}}}, {"RD_Table 230"}, block(complete)},
        {"complete at read 2",
         {{0, valid, {}}, {0, complete, {}}},
         {"RD_Table 230", "wait 750", "RD_Table 230"},
         block(complete)},
        {"bit 0 only", {{0, valid, {}}}, sixReads, block(valid)},
        {"63 bytes", {{0, FeatureBytes({0, 1}, 63), {}}}, {"RD_Table 230"}, defaults},
        {"65 bytes", {{0, FeatureBytes({0, 1}, 65), {}}}, {"RD_Table 230"}, defaults},
        {"failing", {{31, {}, {}}}, {"RD_Table 230"}, defaults},
        {"never bit 0", {{0, FeatureBytes({1, 2}), {}}}, sixReads, defaults},
        {"bit 0, then failing", {{0, valid, {}}, {31, {}, {}}}, {"RD_Table 230", "wait 750", "RD_Table 230"},
         block(valid)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        DriveAnswers drive;
        drive.features = complete;
        ScriptDrive(*driver, drive);
        driver->Script(ZivEntry::RD_Table, 230, c.answers);
        driver->ClearCalls();
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), kZivOk);
        EXPECT_EQ(CallsOf(ZivEntry::RD_Table, 230), c.calls);
        EXPECT_EQ(connection->GetFeatureBlock(), c.features);
    }

    // Called directly, the read reports the 31 that the connect passes over in the last case
    // above.
    driver->Script(ZivEntry::RD_Table, 230, {{0, valid, {}}, {31, {}, {}}});
    EXPECT_EQ(connection->ReadFeatureFlags(), 31) << "a failure after a valid block is answered";
}

TEST_F(ZivConnectionTest, Table179OnMppDrivesIsReadAgainWhenTheBoardIsNotReady)
{
    struct Case {
        uint8_t kind;
        std::vector<ZivAnswer> answers;
        Lines calls;
        ApplBoardType board;
    };
    // Only the pair of kind 4 and value 6 leads to a wait of 2000 ms and a second read, whose
    // value is taken. Value 5 on kind 4, or 6 on kinds 1 and 3, is accepted at once.
    const Case cases[] = {
        {4, {{0, {6}, {}}, {0, {9}, {}}}, {"RD_Table 179", "wait 2000", "RD_Table 179"}, 9},
        {4, {{0, {5}, {}}}, {"RD_Table 179"}, 5},
        {1, {{0, {6}, {}}}, {"RD_Table 179"}, 6},
        {3, {{0, {6}, {}}}, {"RD_Table 179"}, 6},
    };
    for (const Case& c : cases) {
        Renew();
        DriveAnswers drive;
        drive.kind = c.kind;
        drive.features = FeatureBytes({0, 1, 2});
        ScriptDrive(*driver, drive);
        driver->Script(ZivEntry::RD_Table, 179, c.answers);
        driver->ClearCalls();
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), kZivOk);
        EXPECT_EQ(CallsOf(ZivEntry::RD_Table, 179), c.calls) << int(c.kind);
        EXPECT_EQ(connection->GetApplBoardType(), c.board) << int(c.kind);
    }
}

TEST_F(ZivConnectionTest, DeviceNameFromPanelRecord31)
{
    struct Case {
        const char* name;
        ZivAnswer answer;
        std::wstring deviceName;
    };
    // The name takes up to 16 characters from byte 20. A first word of 0xFFFF marks an empty
    // record, so its text is ignored. A short or failing answer leaves the name empty but does not
    // fail the connect.
    const Case cases[] = {
        {"named", {0, PanelRecord(31, "Pumpe S\xFC" "d"), {}}, L"Pumpe S\u00FCd"},
        {"sixteen characters", {0, PanelRecord(31, "0123456789ABCDEF"), {}}, L"0123456789ABCDEF"},
        {"empty record", {0, PanelRecord(0xFFFF, "stale"), {}}, L""},
        {"short record", {0, ZeroBytesWith(59), {}}, L""},
        {"failing", {1, {}, {}}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->Close();
        DriveAnswers drive;
        // The first connect stores a name, so the empty results below prove that the second
        // connect clears it instead of keeping the old one.
        drive.record31 = PanelRecord(31, "previous");
        ScriptDrive(*driver, drive);
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), kZivOk);
        connection->Close();
        driver->Script(ZivEntry::WR_RD_Table, 90, {c.answer});
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), kZivOk);
        EXPECT_EQ(connection->GetDeviceName(), c.deviceName);
    }
}

TEST_F(ZivConnectionTest, PanelRecordReads)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    struct Case {
        ZivAnswer answer;
        int result;
        uint16_t word0;
    };
    // Every failure leaves the record in the empty state, with 0xFFFF in the first word and zeros
    // behind it. 59 bytes are one short of a record.
    const Case cases[] = {
        {{0, PanelRecord(0x0123), {}}, kZivOk, 0x0123},
        {{0, ZeroBytesWith(59), {}}, kZivLengthMismatch, 0xFFFF},
        {{1, {}, {}}, kZivInvalidMmiRecord, 0xFFFF},
        {{31, {}, {}}, 31, 0xFFFF},
    };
    for (const Case& c : cases) {
        driver->Script(ZivEntry::WR_RD_Table, 90, {c.answer});
        driver->ClearCalls();
        ZivParameterRecord record;
        // A marker in the middle of the record, to tell a cleared record from an untouched one.
        record.bytes[30] = 0x55;
        EXPECT_EQ(connection->ReadMmiRecord(0x123, record), c.result);
        EXPECT_EQ(record.GetWord0(), c.word0);
        if (c.result != kZivOk) {
            EXPECT_EQ(record.bytes[30], 0) << "cleared";
        }
        // Index 0x123 goes out as 23 01, followed by 05.
        EXPECT_EQ(Calls(), (Lines{"WR_RD_Table 90 1 230105"}));
    }
}

TEST_F(ZivConnectionTest, AccessMapsAndDriveTypeFlagsAreAllSetOnFailure)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> features;
        ZivAnswer table199, table200, table232;
        std::array<size_t, 4> mapCounts;
        uint32_t driveType;
        size_t driveTypeCount;
    };
    // A failing table 199 sets all four maps, a failing table 200 only the last two: byte 3 with
    // 0xFF still gives 8 bits in map 0, and byte 30 one bit in map 1. Bytes missing from a short
    // answer count as zero. In table 232 the number comes first, 34 12 being 0x1234, and the flags
    // start at byte 4, so 0x03 and 0x80 make 3 flags. A failing read sets all 200 flags; an answer
    // of 3 bytes sets none.
    const Case cases[] = {
        {"199 failing", FeatureBytes({0, 1, 18}), {31, {}, {}}, {0, ZeroBytesWith(50), {}}, {}, {200, 200, 200, 200}, 0, 0},
        {"200 failing",
         FeatureBytes({0, 1, 18}),
         {0, ZeroBytesWith(50, {{3, 0xFF}, {30, 0x01}}), {}},
         {31, {}, {}},
         {},
         {8, 1, 200, 200},
         0,
         0},
        {"short maps", FeatureBytes({0, 1, 18}), {0, {0x0F}, {}}, {0, {}, {}}, {}, {4, 0, 0, 0}, 0, 0},
        {"drive type failing", FeatureBytes({0, 1, 18, 42}), {}, {}, {31, {}, {}}, {0, 0, 0, 0}, 0, 200},
        {"drive type", FeatureBytes({0, 1, 42}), {}, {}, {0, ZeroBytesWith(29, {{0, 0x34}, {1, 0x12}, {4, 0x03}, {28, 0x80}}), {}},
         {0, 0, 0, 0}, 0x1234, 3},
        {"drive type of 3 bytes", FeatureBytes({0, 1, 42}), {}, {}, {0, {1, 2, 3}, {}}, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        DriveAnswers drive;
        drive.features = c.features;
        ScriptDrive(*driver, drive);
        driver->Script(ZivEntry::RD_Table, 199, {c.table199});
        driver->Script(ZivEntry::RD_Table, 200, {c.table200});
        driver->Script(ZivEntry::RD_Table, 232, {c.table232});
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")), kZivOk);
        for (size_t map = 0; map < 4; ++map)
            EXPECT_EQ(connection->GetTableAccessMaps()[map].count(), c.mapCounts[map]) << "map " << map;
        EXPECT_EQ(connection->GetDriveTypeNumber(), c.driveType);
        EXPECT_EQ(connection->GetDriveTypeFlags().count(), c.driveTypeCount);
    }
}

TEST_F(ZivConnectionTest, BluetoothPortsWaitBeforeTheLogin)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3#bluetooth"), kZivOk);
    Lines calls = Calls();
    // Keeps the open and the two calls after it, the wait and the login.
    calls.resize(kSerialOpen.size() + 2);
    Lines expected = kSerialOpen;
    expected.push_back("wait 2000");
    expected.push_back("Login KOLBIN");
    EXPECT_EQ(calls, expected);
}

TEST_F(ZivConnectionTest, AStopCutsTheConnectsWaitsShortAndClosesTheLink)
{
    struct Case {
        const char* name;
        const wchar_t* port;
        uint8_t kind;
        std::vector<uint8_t> features;
        int waitsBeforeStop;
        std::string lastCall;
    };
    // One case for each place where the connect waits. In the feature block case two waits pass
    // and the third is refused, so the connect stops after three reads of table 230.
    const Case cases[] = {
        {"Bluetooth", L"serial.ziv:COM3#bluetooth", 1, FeatureBytes({0, 1}), 0, "wait 2000"},
        {"feature block", L"serial.ziv:COM3", 1, FeatureBytes({0}), 2, "wait 750"},
        {"table 179", L"serial.ziv:COM3", 4, FeatureBytes({0, 1, 2}), 0, "wait 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        stopAtWait = true;
        // Renew leaves the counter alone, and a value left by the previous case would move the
        // stop.
        waits = 0;
        stopAfterWaits = c.waitsBeforeStop;
        DriveAnswers drive;
        drive.kind = c.kind;
        drive.features = c.features;
        ScriptDrive(*driver, drive);
        // The 6 makes the drive of kind 4 wait. The other two cases lack feature bit 2 and do not
        // read this table.
        driver->Script(ZivEntry::RD_Table, 179, {{0, {6}, {}}});
        driver->ClearCalls();
        EXPECT_EQ(connection->ConnectTo(zkx::DevicePort(c.port)), kZivThreadError);
        EXPECT_FALSE(connection->IsOpen());
        const Lines calls = Calls();
        // Also keeps the index size() - 2 below from wrapping around.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], c.lastCall);
        EXPECT_EQ(calls.back(), "Offline");
    }
}

TEST_F(ZivConnectionTest, RequestsThatDoNotFitTheDataAreaNeverReachTheLibrary)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    driver->ClearCalls();
    ZivBuffer buffer;
    // One more than the 250 bytes of the data area. The length is checked before the call for
    // reads too, although ReadTable asks for no particular number of bytes.
    buffer.length = 251;
    EXPECT_EQ(connection->QueryTable(9, buffer), kZivLengthMismatch);
    EXPECT_EQ(connection->ExchangeTable(9, buffer), kZivLengthMismatch);
    EXPECT_EQ(connection->WriteTable(9, buffer), kZivLengthMismatch);
    EXPECT_EQ(connection->ReadTable(9, buffer), kZivLengthMismatch);
    EXPECT_EQ(connection->ReadPage(0, 0x1000, buffer), kZivLengthMismatch);
    EXPECT_EQ(connection->WritePage(0, 0x1000, buffer), kZivLengthMismatch);
    EXPECT_TRUE(Calls().empty());

    // The third value overrides the reported length: 250 bytes arrive, but the answer claims 255.
    // The transfer fails, and the length is limited to the area, so a caller that uses it stays
    // inside the data.
    driver->Script(ZivEntry::RD_Table, 88, {{0, ZeroBytesWith(250), uint8_t{255}}});
    buffer.Clear();
    EXPECT_EQ(connection->ReadTable(88, buffer), kZivLengthMismatch) << "an answer longer than the area";
    EXPECT_EQ(buffer.length, 250);
}

TEST_F(ZivConnectionTest, PrimitivesPassTheirArguments)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    driver->Script(ZivEntry::RD_Page, 0x1007300, {{0, {9, 8, 7, 6}, {}}});
    driver->ClearCalls();
    ZivBuffer buffer;
    buffer.length = 2;
    buffer.data[0] = 0xAB;
    buffer.data[1] = 0xCD;
    EXPECT_EQ(connection->ExchangeTable(3, buffer), kZivOk);
    // Filled again because the exchange put its answer into the buffer. The page write below can
    // reuse the contents, since the table write leaves them as they were.
    buffer.length = 2;
    buffer.data[0] = 0xAB;
    buffer.data[1] = 0x00;
    EXPECT_EQ(connection->WriteTable(153, buffer), kZivOk);
    EXPECT_EQ(connection->WritePage(128, 0x100B000, buffer), kZivOk);
    // For a page read the length is the request: it goes out as the byte 04 in the recorded call.
    buffer.length = 4;
    EXPECT_EQ(connection->ReadPage(64, 0x1007300, buffer), kZivOk);
    EXPECT_EQ(buffer.data[0], 9);
    EXPECT_EQ(buffer.data[3], 6);
    // The number after the table is 0 for an exchange, where a query has 1. Addresses are recorded
    // in decimal: 0x100B000 is 16822272 and 0x1007300 is 16806656.
    EXPECT_EQ(Calls(), (Lines{"WR_RD_Table 3 0 abcd", "WR_Table 153 ab00", "WR_Page 128 16822272 ab00",
                              "RD_Page 64 16806656 04"}));
}

TEST_F(ZivConnectionTest, AHeldCallWaitsForTheTest)
{
    ASSERT_EQ(ConnectTo(L"serial.ziv:COM3"), kZivOk);
    driver->Script(ZivEntry::RD_Table, 88, {{0, {1, 2}, {}}});
    driver->HoldNext(ZivEntry::RD_Table, 88);
    ZivBuffer buffer;
    int result = -1;
    // The held read blocks inside the driver, so it needs a thread of its own. The result and
    // buffer are read only after join, which orders the two threads.
    std::thread owner([&] { result = connection->ReadTable(88, buffer); });
    ASSERT_TRUE(driver->WaitUntilHeld(10'000));
    EXPECT_EQ(driver->Count(ZivEntry::RD_Table, 88), 1u) << "recorded while held";
    driver->Release();
    owner.join();
    EXPECT_EQ(result, kZivOk);
    EXPECT_EQ(buffer.length, 2);
}

TEST(ZivLinkSettings, ReadFromTheStoreWithDefaults)
{
    wxStringInputStream empty("");
    wxFileConfig none(empty);
    const ZivLinkSettings defaults = ReadZivLinkSettings(none);
    EXPECT_EQ(defaults.loginText, L"KOLBIN");
    EXPECT_EQ(defaults.tcpServicePort, 80);
    EXPECT_TRUE(defaults.portEntries.empty());

    // The store is UTF-8, in which C3 BC and C3 9F are the two special letters. The literal is
    // split so that the e is not taken as part of the hex escape. LPT1 must not turn up among the
    // ports, as only COM names count.
    wxStringInputStream text(wxString::FromUTF8("[DriveLink]\nLoginText=Gr\xC3\xBC\xC3\x9F" "e\n"
                                                "TcpServicePort=4711\n[Ports]\nCOM3=/tmp/ttyA\nLPT1=/dev/lp0\n"));
    wxFileConfig set(text);
    const ZivLinkSettings read = ReadZivLinkSettings(set);
    EXPECT_EQ(read.loginText, L"Gr\u00FC\u00DFe");
    EXPECT_EQ(read.tcpServicePort, 4711);
    EXPECT_EQ(read.portEntries, (zk::SerialPortEntries{{3, L"/tmp/ttyA"}}));

    // A port outside 1 to 65535, also one that 32 bits would cut into it,
    // leaves the default.
    const struct {
        const char* stored;
        int32_t port;
    } ports[] = {{"1", 1}, {"65535", 65535}, {"0", 80}, {"65536", 80}, {"70000", 80}, {"-1", 80},
                 {"4294971407", 80}, {"x", 80}};
    // 4294971407 is 2^32 + 4111. Cut to 32 bits it would pass as port 4111, so the range has to be
    // checked on the full value. Text that is no number also gives 80.
    for (const auto& c : ports) {
        wxStringInputStream stored(wxString("[DriveLink]\nTcpServicePort=") + c.stored + "\n");
        wxFileConfig settings(stored);
        EXPECT_EQ(ReadZivLinkSettings(settings).tcpServicePort, c.port) << c.stored;
    }
}

} // namespace
} // namespace ZIV
