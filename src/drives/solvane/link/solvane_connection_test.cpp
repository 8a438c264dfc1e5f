// The Solvane connection against scripted library instances: the variant a
// drive id gives, what each failure leaves of the link, the one instance a
// port's connections share and the in-use lists the port chooser reads.

#include "drives/solvane/link/solvane_connection.h"
#include "drives/solvane/link/solvane_result.h"

#include "support/scripted_drive_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Solvane::Connection;
using zktest::DriveSupportCallJournal;
using zktest::ScriptedDriveSupport;
using Lines = std::vector<std::string>;

// Makes a scripted library instance whenever a connection needs a new one;
// all of them write into one journal.
class ScriptedWrappers {
public:
    // Run on each new instance before a connection gets it. The factory reads it at that moment,
    // so a test can replace it between connections and leave instances already made as they are.
    std::function<void(ScriptedDriveSupport&)> script = [](ScriptedDriveSupport&) {};
    bool usable = true;

    // The factory captures this object, so it has to outlive each connection that may still open.
    // As a fixture member it outlives the connections, which are locals of the test bodies.
    Solvane::ConnectionServices Services()
    {
        Solvane::ConnectionServices services;
        services.makeWrapper = [this] {
            ++made_;
            auto wrapper = std::make_shared<ScriptedDriveSupport>(journal_);
            wrapper->SetUsable(usable);
            script(*wrapper);
            return std::shared_ptr<Solvane::DriveSupportWrapper>(wrapper);
        };
        // Only COM3 has a device file. Other ports are handed an empty path, which is why COM4 is
        // journalled with nothing after its name.
        services.readPortEntries = [] { return zk::SerialPortEntries{{3, L"/test/ttyA"}}; };
        return services;
    }

    int Made() const { return made_; }
    Lines Calls() const { return journal_->Calls(); }
    // The calls since the last look.
    Lines NewCalls()
    {
        // seen_ marks how far the journal has been looked at; the tail beyond it is returned and
        // the mark moves to the end. A test that ignores the result thereby skips the calls of its
        // set-up.
        const Lines all = Calls();
        const Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

private:
    std::shared_ptr<DriveSupportCallJournal> journal_ = std::make_shared<DriveSupportCallJournal>();
    int made_ = 0;
    size_t seen_ = 0;
};

// What a fresh instance is asked on opening COM3, in this order. The failure cases also pick
// single lines out of it, so the order of the elements matters there too.
const Lines kOpenCom3{"SetDevicePath COM3 /test/ttyA", "InitializeDriveSupport COM3 0", "EnableCommunication"};

Lines Joined(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class SolvaneConnectionTest : public testing::Test {
protected:
    ScriptedWrappers wrappers;
};

// Pairs such as 0x0002 and 0x50002, or 0x1ABC and 0x31ABC, differ only above the low sixteen bits
// and must give the same type. 0x0003 and 0x2002 belong to neither variant and give 0.
TEST_F(SolvaneConnectionTest, TheDriveIdGivesTheVariant)
{
    struct Case {
        int32_t id;
        Solvane::SolvaneDriveTypeCode type;
    } const cases[] = {
        {0x0002, 2}, {0x0F02, 2}, {0x0302, 2}, {0x50002, 2}, {0x1000, 1},
        {0x1ABC, 1}, {0x31ABC, 1}, {0x0003, 0}, {0x2002, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solvane::SolvaneDriveTypeOf(c.id), c.type) << std::hex << c.id;
        EXPECT_FALSE(Solvane::IsSolvaneStandardVariant(c.id) && Solvane::IsSolvaneEVariant(c.id));
        wrappers.script = [&c](ScriptedDriveSupport& w) { w.SetDriveId(c.id); };
        {
            // The inner scope destroys the connection before the journal is read, so the closing
            // DisableCommunication is part of the expected calls.
            Connection connection(wrappers.Services());
            ASSERT_EQ(connection.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[4]")), 0);
            EXPECT_EQ(connection.GetDriveId(), c.id);
            EXPECT_EQ(connection.GetDriveTypeCode(), c.type) << std::hex << c.id;
        }
        // The type is an argument of the serial number read, so this also proves that the type is
        // worked out from the id before the serial number is asked for.
        EXPECT_EQ(wrappers.NewCalls(),
                  Joined({kOpenCom3,
                          {"ReadDriveID 4", "ReadDriveSerialNumber 4 " + std::to_string(c.type), "DisableCommunication"}}));
    }
}

TEST_F(SolvaneConnectionTest, AFailingDriveIdReadKeepsTheTypeAndWhatTheLibraryWrote)
{
    // Points into the instance that the connection owns. The failing read below closes the link
    // and with it frees the instance, so the pointer must not be used after that call.
    ScriptedDriveSupport* library = nullptr;
    wrappers.script = [&library](ScriptedDriveSupport& w) {
        w.SetDriveId(0x0002);
        w.SetSerial(L"SV2-004711");
        library = &w;
    };
    Connection connection(wrappers.Services());
    ASSERT_EQ(connection.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[1]")), 0);
    EXPECT_EQ(connection.GetSerialNumber(), L"SV2-004711");
    library->SetDriveId(0x1ABC);
    // Scripted answers are used up one per call, and calls beyond them succeed. The connect has
    // already read the id once, so this 7 meets the next read.
    library->Answer("ReadDriveID", {7});
    EXPECT_EQ(connection.ReadDriveId(), 7);
    // The id is taken over even from a failed read, but the type follows only a successful one:
    // 0x1ABC would give 1, yet the 2 from connecting stays.
    EXPECT_EQ(connection.GetDriveId(), 0x1ABC);
    EXPECT_EQ(connection.GetDriveTypeCode(), 2);
    EXPECT_EQ(connection.GetSerialNumber(), L"SV2-004711");
}

// Each service speaks to the port's address with the drive's type code;
// without a usable library every one answers 4208.
TEST_F(SolvaneConnectionTest, EachServiceCallsItsEntryWithTheAddressAndType)
{
    struct Case {
        const char* call;
        std::function<int(Connection&)> run;
    };
    Connection::Area area{};
    // The 9 is there beforehand to tell appending from overwriting.
    std::vector<int32_t> values{9};
    // Each text is the exact journal line expected. The single parameter read, the write and the
    // restore carry no type code, and the last 1 of RunDrive is the type, not the on flag, since
    // StopDrive has it too. 65535 shows that the raw word goes out unsigned, -1500 that the speed
    // keeps its sign.
    const std::vector<Case> cases = {
        {"ReadDriveID 5", [](Connection& c) { return c.ReadDriveId(); }},
        {"ReadDriveSerialNumber 5 1", [](Connection& c) { return c.ReadSerialNumber(); }},
        {"ReadDriveInfo 5 1", [&](Connection& c) { return c.ReadDriveInfo(area); }},
        {"ReadDriveStatus 5 1", [&](Connection& c) { return c.ReadDriveStatus(area); }},
        {"ReadDriveVariables 5 1", [&](Connection& c) { return c.ReadDriveVariables(area); }},
        {"ReadSingleParameterFromDrive 5 7 8 9", [&](Connection& c) { return c.ReadSingleParameter(7, 8, 9, area); }},
        {"ReadParameterListFromDrive 5 1", [&](Connection& c) { return c.ReadParameterList(values); }},
        {"WriteSingleParameterToDrive 5 3 4 65535", [](Connection& c) { return c.WriteSingleParameter(3, 4, 0xFFFF); }},
        {"SetDriveSpeedRef 5 1 -1500", [](Connection& c) { return c.SetSpeedReference(-1500); }},
        {"RunDrive 5 1", [](Connection& c) { return c.RunOrStopDrive(true); }},
        {"StopDrive 5 1", [](Connection& c) { return c.RunOrStopDrive(false); }},
        {"RestoreDefaultParamSet 5 2", [](Connection& c) { return c.RestoreDefaultParameters(2); }},
        {"ResetDrive 5 1", [](Connection& c) { return c.ResetDrive(); }},
    };
    wrappers.script = [](ScriptedDriveSupport& w) {
        w.SetDriveId(0x1002);
        // Only the second integer of each pair is an access word, so this list yields 0, 1, 0.
        w.SetList({{0, 0}, {1, 1}, {2, 0}});
    };
    Connection connection(wrappers.Services());
    ASSERT_EQ(connection.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[5]")), 0);
    // Drops the calls of connecting, so that each case below sees its own call alone.
    wrappers.NewCalls();
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(connection), 0) << c.call;
        EXPECT_EQ(wrappers.NewCalls(), Lines{c.call});
    }
    EXPECT_EQ(values, (std::vector<int32_t>{9, 0, 1, 0})) << "the access words, appended";
    EXPECT_EQ(connection.Poll(), 0);
    EXPECT_EQ(wrappers.NewCalls(), Lines{"GetProgress"});

    // Affects only instances made from here on. The second connection needs another port, because
    // on COM3 it would share the usable instance that the first one still holds.
    wrappers.usable = false;
    Connection unusable(wrappers.Services());
    EXPECT_EQ(unusable.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM9[5]")), Solvane::kDriveSupportUnusable);
    // The link never opened, so each service tries to reconnect first and returns the code of that
    // failure without reaching its own library entry.
    for (const Case& c : cases)
        EXPECT_EQ(c.run(unusable), Solvane::kDriveSupportUnusable) << c.call;
    EXPECT_TRUE(wrappers.NewCalls().empty());
    // One instance for COM3 and one for COM9, although the second connection tried to open again
    // for every case.
    EXPECT_EQ(wrappers.Made(), 2) << "an unusable instance is kept, not loaded again";
}

// What each failure on the way leaves of the link: the result, the open
// flag, the state-changed flag, the registry and the library's calls.
TEST_F(SolvaneConnectionTest, EachFailureLeavesTheLinkAsItShould)
{
    // The result is that of the last call in act. The flags and the calls are checked while the
    // connection still exists, before its destructor closes it.
    struct Case {
        const char* what;
        std::function<void(ScriptedDriveSupport&)> script;
        std::function<int(Connection&)> act;
        int result;
        bool open;
        bool changed;
        Lines calls;
    };
    Connection::Area area{};
    const auto connect = [](Connection& c) { return c.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[2]")); };
    // The first result is ignored on purpose, as it is the scripted failure. Connect then uses the
    // port that ConnectTo has set.
    const auto connectTwice = [&](Connection& c) {
        connect(c);
        return c.Connect();
    };
    // The returned function holds copies of both callables, because the parameter is gone by the
    // time a case runs.
    const auto afterConnect = [&](std::function<int(Connection&)> then) {
        return [connect, then](Connection& c) {
            EXPECT_EQ(connect(c), 0);
            return then(c);
        };
    };
    // The first 2 is the address, the second the type that the scripted instance's preset drive id
    // gives.
    const Lines identify{"ReadDriveID 2", "ReadDriveSerialNumber 2 2"};
    // A failed start repeats all three opening calls, while a failed enabling repeats only itself,
    // as the instance stays with the connection and remembers its start. Both failed reads at
    // connect close the link, but only the drive-id read counts as losing it and so sets the
    // state-changed flag; after a failed serial number the flag stays false.
    const std::vector<Case> cases = {
        {"the start fails, and is tried again on the next open",
         [](ScriptedDriveSupport& w) { w.Answer("InitializeDriveSupport", {2}); }, connectTwice, 0, true, false,
         Joined({{kOpenCom3[0], kOpenCom3[1]}, kOpenCom3, identify})},
        {"enabling fails, and only that is tried again",
         [](ScriptedDriveSupport& w) { w.Answer("EnableCommunication", {2}); }, connectTwice, 0, true, false,
         Joined({kOpenCom3, {"EnableCommunication"}, identify})},
        {"the drive-id read at connect fails on the open link",
         [](ScriptedDriveSupport& w) { w.Answer("ReadDriveID", {7}); }, connect, 7, false, true,
         Joined({kOpenCom3, {"ReadDriveID 2", "DisableCommunication"}})},
        {"the serial number read at connect fails",
         [](ScriptedDriveSupport& w) { w.Answer("ReadDriveSerialNumber", {518}); }, connect, 518, false, false,
         Joined({kOpenCom3, identify, {"DisableCommunication"}})},
        {"a status read fails on the open link",
         [](ScriptedDriveSupport& w) { w.Answer("ReadDriveStatus", {7}); },
         afterConnect([&area](Connection& c) { return c.ReadDriveStatus(area); }), 7, true, false,
         Joined({kOpenCom3, identify, {"ReadDriveStatus 2 2"}})},
        {"a later drive-id read fails and the next call reconnects",
         [](ScriptedDriveSupport& w) { w.Answer("ReadDriveID", {0, 7}); },
         afterConnect([&area](Connection& c) {
             // The lost link frees its instance, so the status read below makes a new one. That
             // runs the same script from the beginning and its first drive-id read gets the 0,
             // which lets the reconnect succeed.
             EXPECT_EQ(c.ReadDriveId(), 7);
             EXPECT_FALSE(c.IsOpen());
             EXPECT_TRUE(c.IsStateChanged());
             return c.ReadDriveStatus(area);
         }),
         0, true, true,
         Joined({kOpenCom3, identify, {"ReadDriveID 2", "DisableCommunication"}, kOpenCom3, identify,
                 {"ReadDriveStatus 2 2"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wrappers.script = c.script;
        {
            Connection connection(wrappers.Services());
            EXPECT_EQ(c.act(connection), c.result);
            EXPECT_EQ(connection.IsOpen(), c.open);
            EXPECT_EQ(connection.IsStateChanged(), c.changed);
            // The address is listed exactly while the link is open, so a failed identification
            // must leave no entry behind.
            EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"),
                      c.open ? std::vector<uint32_t>{2} : std::vector<uint32_t>{});
            EXPECT_EQ(wrappers.NewCalls(), c.calls);
        }
        EXPECT_TRUE(Connection::GetPortsInUse().empty());
        // An open link is let go only by the destructor, so its DisableCommunication appears here.
        // A link closed by a failure has it among the calls above and must not repeat it.
        const Lines after = wrappers.NewCalls();
        EXPECT_EQ(after, c.open ? Lines{"DisableCommunication"} : Lines{}) << "the last holder lets the library go";
    }
}

// Covers both ways to skip identification: the serial port has it switched off, while the
// simulator has it switched on and must skip it all the same. Type 0 and id -1 are the values
// before any read.
TEST_F(SolvaneConnectionTest, WithoutIdentificationNothingIsReadAtConnect)
{
    for (const wchar_t* port : {L"serial.drivesupport:COM3", L"simulator.ziv:SIM"}) {
        Connection quiet(wrappers.Services());
        quiet.SetIdentifyAfterLogin(std::wstring(port).starts_with(L"simulator"));
        ASSERT_EQ(quiet.ConnectTo(zkx::DevicePort(port)), 0);
        EXPECT_EQ(quiet.GetDriveTypeCode(), 0);
        EXPECT_EQ(quiet.GetDriveId(), -1);
        const Lines calls = wrappers.NewCalls();
        for (const std::string& call : calls)
            EXPECT_EQ(call.find("ReadDrive"), std::string::npos) << call;
    }
}

TEST_F(SolvaneConnectionTest, ConnectionsOfOnePortShareOneInstanceUntilTheLastCloses)
{
    Connection first(wrappers.Services());
    Connection second(wrappers.Services());
    Connection elsewhere(wrappers.Services());
    ASSERT_EQ(first.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[1]")), 0);
    ASSERT_EQ(second.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[2]")), 0);
    ASSERT_EQ(elsewhere.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM4[1]")), 0);
    EXPECT_EQ(wrappers.Made(), 2);
    // The second connection on COM3 adds only its two identifying reads, because the instance it
    // finds is already started. COM4 goes through the whole opening for itself.
    EXPECT_EQ(wrappers.NewCalls(),
              Joined({kOpenCom3,
                      {"ReadDriveID 1", "ReadDriveSerialNumber 1 2", "ReadDriveID 2", "ReadDriveSerialNumber 2 2",
                       "SetDevicePath COM4 ", "InitializeDriveSupport COM4 0", "EnableCommunication", "ReadDriveID 1",
                       "ReadDriveSerialNumber 1 2"}}));
    EXPECT_EQ(Connection::GetPortsInUse(), (std::vector<std::wstring>{L"COM3", L"COM4"}));
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{1, 2}));
    // Port names are compared with their case, so com3 is a different port.
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:com3"), std::vector<uint32_t>{});

    EXPECT_EQ(first.Close(), 0);
    EXPECT_EQ(first.Close(), 0) << "closing a closed connection touches nothing";
    EXPECT_TRUE(wrappers.NewCalls().empty());
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{2}));

    // Back while the other still holds the port: nothing starts again.
    ASSERT_EQ(first.Connect(), 0);
    EXPECT_EQ(wrappers.NewCalls(), (Lines{"ReadDriveID 1", "ReadDriveSerialNumber 1 2"}));
    // Reconnecting puts the entry at the end, so address 1 now follows 2.
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{2, 1}));

    second.Close();
    // The first connection holds the instance again, so the library must stay enabled although the
    // second has left.
    EXPECT_TRUE(wrappers.NewCalls().empty());
    first.Close();
    EXPECT_EQ(wrappers.NewCalls(), Lines{"DisableCommunication"});
    EXPECT_EQ(Connection::GetPortsInUse(), (std::vector<std::wstring>{L"COM4"}));
}

// Two connections of a port that open before either is connected still
// share one instance: two would fight over the port's lock.
TEST_F(SolvaneConnectionTest, ConnectionsOpeningTogetherShareOneInstance)
{
    // The script runs once per instance, so the single failure hits whichever connection starts it
    // first. If the second connection made its own instance, its start would fail with 2 as well.
    wrappers.script = [](ScriptedDriveSupport& w) { w.Answer("InitializeDriveSupport", {2}); };
    Connection first(wrappers.Services());
    Connection second(wrappers.Services());
    // After the failure the first connection still holds the instance but is not registered as
    // connected, so the second can find it only through the registry's wrapper map.
    ASSERT_EQ(first.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[1]")), 2) << "opening, not yet connected";
    ASSERT_EQ(second.ConnectTo(zkx::DevicePort(L"serial.drivesupport:COM3[2]")), 0);
    EXPECT_EQ(wrappers.Made(), 1);
    ASSERT_EQ(first.Connect(), 0);
    EXPECT_EQ(wrappers.Made(), 1);
    // Listed by the time of connecting, not of opening: the second connection got there first.
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{2, 1}));
}

} // namespace
