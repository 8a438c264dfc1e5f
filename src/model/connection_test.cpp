/*
 * Tests what the base class adds around the virtual calls: its starting state, the reconnect rule,
 * taking a port and comparing it. A scripted subclass supplies the result of Connect and counts
 * the calls, so a test can tell an attempt that failed from one that was never made.
 */
#include "model/connection.h"

#include <gtest/gtest.h>

#include <vector>

namespace zkx {
namespace {

// A connection whose connect answers what the test scripts and opens the
// link on success.
class ScriptedConnection : public Connection {
public:
    int connectResult = 0;
    int connectCalls = 0;

    // Does not count as a connect, so a test can open the link and still expect 0 calls.
    int Open() override
    {
        SetOpen(true);
        return 0;
    }
    int Connect() override
    {
        // Counted before the result is looked at, so failed attempts count too.
        ++connectCalls;
        if (connectResult == 0)
            SetOpen(true);
        return connectResult;
    }
    int Close() override
    {
        SetOpen(false);
        return 0;
    }
    int Poll() override { return 0; }
};

TEST(Connection, StartsEmptyAndIdentifiesAfterLogin)
{
    const ScriptedConnection connection;
    EXPECT_FALSE(connection.GetPort().IsValid());
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.IsStateChanged());
    EXPECT_TRUE(connection.IsIdentifyAfterLogin());
}

TEST(Connection, TryConnectReconnectsOnlyAClosedLink)
{
    struct Case {
        const char* what;
        bool open;
        int connectResult;
        int result;
        int connectCalls;
        bool stateChanged;
    };
    // In the open case Connect would answer 3, so a result of 0 with 0 calls shows that it was not
    // asked.
    const Case cases[] = {
        {"open", true, 3, 0, 0, false},
        {"closed, connect fails", false, 3, 3, 1, false},
        {"closed, connect succeeds", false, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedConnection connection;
        if (c.open)
            connection.Open();
        // Starts as true, so the two cases that expect false prove that TryConnect clears the
        // flag.
        connection.SetStateChanged(true);
        connection.connectResult = c.connectResult;
        EXPECT_EQ(connection.TryConnect(), c.result);
        EXPECT_EQ(connection.connectCalls, c.connectCalls);
        EXPECT_EQ(connection.IsStateChanged(), c.stateChanged);
    }
}

TEST(Connection, ConnectToTakesThePortAndAnswersTheConnect)
{
    ScriptedConnection connection;
    // A failing result must come back unchanged, and the port must be kept all the same, because
    // it is stored before connecting.
    connection.connectResult = 7;
    EXPECT_EQ(connection.ConnectTo(DevicePort(L"serial.ziv:COM3[1]|9600#bluetooth?x")), 7);
    EXPECT_EQ(connection.GetPort(), DevicePort(L"serial.ziv:COM3[1]|9600#bluetooth?x"));
    EXPECT_EQ(connection.connectCalls, 1);
    EXPECT_FALSE(connection.IsStateChanged()) << "only TryConnect marks a reconnect";
}

TEST(Connection, UsesPortComparesThePrintedStringExactly)
{
    ScriptedConnection connection;
    // Without the [1], or with com3 in small letters, the string differs from the printed port and
    // must not match.
    connection.ConnectTo(DevicePort(L"serial.ziv:COM3[1]"));
    EXPECT_FALSE(connection.UsesPort(L"serial.ziv:COM3"));
    EXPECT_FALSE(connection.UsesPort(L"serial.ziv:com3[1]"));
    EXPECT_TRUE(connection.UsesPort(L"serial.ziv:COM3[1]"));
    // The trailing bar is absent from the printed form, so the string without it matches.
    connection.ConnectTo(DevicePort(L"serial.ziv:COM3|"));
    EXPECT_TRUE(connection.UsesPort(L"serial.ziv:COM3")) << "compared in its canonical form";
}

} // namespace
} // namespace zkx
