#include "journeys/commission/cut_tftp_server.h"

#include "app/program_run.h"
#include "support/own_network.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// A program the test starts while the server listens must not inherit its
// socket: it would hold the port after the server stopped, so the server
// that takes over there could not bind it and requests would go unread.
TEST(CutTftpServer, APortItLeavesIsFreeForTheNextServerThoughAProgramStartedMeanwhileRuns)
{
    static const std::string problem = zktest::EnterOwnNetwork();
    if (!problem.empty())
        GTEST_SKIP() << problem;
    constexpr uint16_t kPort = 69;
    auto first = std::make_unique<zktest::CutTftpServer>(kPort, 1);
    ASSERT_TRUE(first->IsListening());
    const std::filesystem::path folder = std::getenv("HOME");
    zktest::ProgramRun program("sleep 120", folder, "sleeper");
    ASSERT_TRUE(program.Started());
    first.reset();

    const zktest::CutTftpServer next(kPort, 1);
    EXPECT_TRUE(next.IsListening());
}

} // namespace
