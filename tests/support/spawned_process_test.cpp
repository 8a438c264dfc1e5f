/*
 * Checks that a spawned program dies with its starter even when no destructor runs.
 */
#include "support/spawned_process.h"

#include "support/starter_death.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SpawnedProcess, EndsWhenTheTestThatStartedItIsKilled)
{
    EXPECT_TRUE(zktest::EndsWithKilledStarter([](const zktest::TellStarted& tell) {
        // exec keeps the shell's process id, so the echoed number is the sleep's.
        zktest::SpawnedProcess sleeper({"sh", "-c", "echo $$; exec sleep 1000"});
        tell(std::atoi(sleeper.ReadLine().c_str()));
    }));
}

} // namespace
