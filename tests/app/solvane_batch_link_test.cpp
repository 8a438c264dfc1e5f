// Batch jobs on a port of Solvane drives, run as a production line runs
// them: solvane-emu plays the README's two drives on a pseudo-terminal that
// COM4 maps to, and logs every frame; the exit status, the log file and the
// frames tell the result.

#include "app/program_run.h"
#include "journeys/support/user_settings.h"
#include "support/emulator_frame_log.h"
#include "support/file_bytes.h"
#include "support/spawned_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;

constexpr char kSolvanePort[] = "serial.drivesupport:COM4";

// Each test gets its own emulator, started in the constructor, so a test body can run programs
// against COM4 straight away. Results are read from two logs: the program's own in folder_ and the
// emulator's frame log in home_.
class SolvaneBatchRun : public testing::Test {
protected:
    SolvaneBatchRun()
    {
        fs::create_directories(folder_);
        // GoogleTest does not allow ASSERT_ macros in a constructor, so a failure here or at the
        // "listening" line is recorded and the test body still runs.
        EXPECT_TRUE(zktest::MapPort("COM4", link_));
        emulator_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            SOLVANE_EMU, "--pty", link_, "--fixture", SOLVANE_FIXTURES "/two-drives.fixture", "--log",
            frames_.string()});
        EXPECT_EQ(emulator_->ReadLine().rfind("listening", 0), 0u);
    }

    // Runs the program to its end; its exit status.
    int Run(const std::vector<std::string>& arguments)
    {
        zktest::ProgramRun program(arguments, folder_);
        const int status = program.Wait(180s);
        // Kept in a member because the program object ends with this call; a message streamed
        // after EXPECT_EQ(Run(...), ...) is evaluated once Run has filled it.
        errors_ = program.Errors();
        EXPECT_FALSE(zktest::HasToolkitFault(errors_)) << errors_;
        return status;
    }

    std::string Log() const { return zktest::ReadBytes(folder_ / "Log-COM4.txt"); }
    int Frames(const std::string& frame) const { return zktest::CountFrameLogLines(frames_, frame, ""); }

    // Members are initialised in this order, so home_ must stay ahead of the paths built from it.
    // The emulator is destroyed before those paths.
    const fs::path home_ = std::getenv("HOME");
    const fs::path folder_ = home_ / "run";
    const fs::path frames_ = home_ / "frames.log";
    const std::string link_ = (home_ / "solvane-com4").string();
    std::unique_ptr<zktest::SpawnedProcess> emulator_;
    std::string errors_;
};

TEST_F(SolvaneBatchRun, JobsForDravikDrivesAreRefusedAtOnceNamingTheFamily)
{
    // The first item of each job is the option that the log must name: {"-x", "drive.inv"} has to
    // yield ": -x not possible!".
    const std::vector<std::vector<std::string>> jobs = {
        {"-r"}, {"-x", "drive.inv"}, {"-e", "eol.txt"}, {"-m", "de_DE"}, {"-u", "fw.rec"}};
    for (const std::vector<std::string>& job : jobs) {
        SCOPED_TRACE(job.front());
        std::vector<std::string> arguments{"-b", "-q", "-i", kSolvanePort};
        arguments.insert(arguments.end(), job.begin(), job.end());
        EXPECT_EQ(Run(arguments), 1) << errors_;
        const std::string log = Log();
        EXPECT_TRUE(Contains(log, std::string("E134 Port '") + kSolvanePort + "' is a Solvane port")) << log;
        EXPECT_TRUE(Contains(log, ": " + job.front() + " not possible!")) << log;
        EXPECT_FALSE(Contains(log, "E103")) << log;
    }
    EXPECT_EQ(Frames("line opened"), 0) << "no job went near the drive";
}

TEST_F(SolvaneBatchRun, AParameterFileSavedFromTheDriveIsWrittenBackIntoIt)
{
    const fs::path file = folder_ / "drive.svpar";
    // The single quotes keep the shell from reading [1] as a file name pattern.
    const std::string save = std::string(ZKPROBE_EXE) + " solvane-connect '" + kSolvanePort + "[1]' --port COM4=" +
                             link_ + " --save " + file.string() + " >/dev/null";
    ASSERT_EQ(std::system(save.c_str()), 0);
    // Counted after the save, so that writes the save may have caused are not taken for the
    // download's: with 3 before, the download must bring the count to 4 or more.
    const int writesBefore = Frames("> 1 WRITE");

    EXPECT_EQ(Run({"-b", "-q", "-i", kSolvanePort, "-d", file.filename().string()}), 0) << errors_;
    EXPECT_TRUE(Contains(Log(), "File download: 'drive.svpar'")) << Log();
    EXPECT_GT(Frames("> 1 WRITE"), writesBefore) << zktest::ReadBytes(frames_);
}

} // namespace
