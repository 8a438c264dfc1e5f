// ProgramRun ends with the test: a test killed on its time-out leaves no
// program of its own behind.

#include "app/program_run.h"
#include "support/starter_death.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

TEST(ProgramRun, AScriptThatBecomesItsProgramEndsWhenTheTestThatStartedItIsKilled)
{
    zktest::TempFolder folder;
    EXPECT_TRUE(zktest::EndsWithKilledStarter([&](const zktest::TellStarted& tell) {
        zktest::ProgramRun sleeper("echo $$; exec sleep 1000", folder.Path(), "sleep");
        zktest::WaitUntil([&] { return zktest::Contains(sleeper.Output(), "\n"); }, std::chrono::minutes(1));
        tell(std::atoi(sleeper.Output().c_str()));
    }));
}

} // namespace
