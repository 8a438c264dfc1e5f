// Two threads polling the two drives of one line through their own
// connections for two seconds: the shared library instance serialises
// them, so the line never carries a request before the previous answer.

#include "solvane_connection_link_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using Solvane::Connection;

TEST(SolvaneConnectionThreadLink, TwoThreadsPollingOnePortTakeTurnsOnTheLine)
{
    zktest::TwoSolvaneDrivesOnCom3 drives;
    std::atomic<bool> stop{false};
    const auto poll = [&stop](const wchar_t* port, int& failures, int& polls) {
        Connection connection;
        if (connection.ConnectTo(zkx::DevicePort(port)) != 0) {
            ++failures;
            return;
        }
        while (!stop) {
            Connection::Area status{};
            failures += connection.ReadDriveStatus(status) != 0;
            ++polls;
        }
    };
    int failures[2] = {0, 0};
    int polls[2] = {0, 0};
    std::thread first(poll, L"serial.drivesupport:COM3[1]", std::ref(failures[0]), std::ref(polls[0]));
    std::thread second(poll, L"serial.drivesupport:COM3[2]", std::ref(failures[1]), std::ref(polls[1]));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stop = true;
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    EXPECT_GT(polls[0], 0);
    EXPECT_GT(polls[1], 0);

    // Every request is answered before the next one starts.
    std::ifstream log(drives.Log());
    char expected = '>';
    int frames = 0;
    for (std::string line; std::getline(log, line);) {
        const size_t mark = line.find(' ');
        if (mark == std::string::npos || line.size() < mark + 2 || (line[mark + 1] != '>' && line[mark + 1] != '<'))
            continue;
        ASSERT_EQ(line[mark + 1], expected) << line;
        expected = expected == '>' ? '<' : '>';
        ++frames;
    }
    EXPECT_GT(frames, 4);
}

} // namespace
