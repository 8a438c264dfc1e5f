/*
 * Scripts conversations with a DriveModel and checks, after each request, both the result and
 * whether the drive is in its loader. Time and line speed are part of each step, so erase waits
 * and speed changes are tested without real waiting. Every script runs on a model of its own,
 * while the steps within it build on the state the earlier ones left. Two tests go past result
 * codes and compare bytes: those of the flash range answer and those of the dump file.
 */
#include "drive_model.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;

// Outside the range of a result byte, so silence cannot be mistaken for an answer.
constexpr int kNoAnswer = -1;

struct LoaderStep {
    uint64_t atMs;
    uint32_t speed;
    Service service;
    uint16_t table;
    uint32_t address;
    std::vector<uint8_t> payload;
    int result; // kNoAnswer: the drive stays silent
    bool inLoaderAfter;
};

// Clock and speed are set before the request is handled, since the answer depends on both.
// Mismatches are reported with the script's name and step index and do not end the run, so a first
// wrong step may bring later ones with it.
void RunSteps(DriveModel& model, const std::vector<LoaderStep>& steps, const char* name)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const LoaderStep& step = steps[i];
        ziv_link::Request request;
        request.service = static_cast<uint8_t>(step.service);
        request.table = step.table;
        request.address = step.address;
        // The length is a single byte, so a step can carry at most 255 payload bytes.
        request.length = static_cast<uint8_t>(step.payload.size());
        std::copy(step.payload.begin(), step.payload.end(), request.payload.begin());
        model.AdvanceTo(step.atMs);
        model.SetLineSpeed(step.speed);
        const std::optional<ziv_link::Answer> answer = model.Handle(request);
        model.TakeRestart();
        EXPECT_EQ(answer ? int{answer->result} : kNoAnswer, step.result) << name << " step " << i;
        EXPECT_EQ(model.IsInLoader(), step.inLoaderAfter) << name << " step " << i;
    }
}

LoaderStep Command(uint64_t atMs, uint32_t speed, uint8_t command, int result, bool inLoaderAfter)
{
    return {atMs, speed, Service::kWriteTable, 3, 0, {command}, result, inLoaderAfter};
}

// Fits only steps that end inside the loader: the download speed and the expected loader state are
// fixed here.
LoaderStep Write(uint64_t atMs, uint32_t address, int result, size_t bytes = 16)
{
    return {atMs, 115200, Service::kWritePage, 128, address, std::vector<uint8_t>(bytes, 0x42), result, true};
}

// The first script erases at 1000, so with the default 3000 ms the write at 3999 is still busy and
// the one at 4000 succeeds. The two refused pages miss the range at either end: 0x0FFF0 starts
// below 0x10000, and 0x1FFF8 plus 16 bytes ends at 0x20008, past 0x20000.
TEST(Loader, ResetEraseWriteAndReturn)
{
    LoaderOptions options;
    options.enabled = true;
    // Holds for all scripts, so the whole download writes at 0x10100, clear of this address. In
    // the last script 16 bytes at 0x10010 end just before it and pass, while the next page starts
    // on it and fails.
    options.failWriteAt = 0x10020;
    const struct {
        const char* name;
        std::vector<LoaderStep> steps;
    } cases[] = {
        {"a whole download",
         {
             {0, 38400, Service::kOnline, 0, 0, {}, 0, false},
             Command(0, 38400, 0x80, 0, true),
             {100, 38400, Service::kOnline, 0, 0, {}, kNoAnswer, true},
             {100, 115200, Service::kOnline, 0, 0, {}, 0, true},
             {100, 115200, Service::kLogin, 0, 0, {}, 0, true},
             {100, 115200, Service::kReadTable, 2, 0, {}, 31, true},
             Write(100, 0x10000, kFlashWriteFailed),
             Command(1000, 115200, 0x04, 0, true),
             Write(3999, 0x10000, kLoaderBusy),
             Write(4000, 0x10100, 0, 240),
             Write(4000, 0x0FFF0, kOutsideFlash),
             Write(4000, 0x1FFF8, kOutsideFlash),
             Command(4000, 115200, 0x00, 0, false),
             {4100, 38400, Service::kOnline, 0, 0, {}, 0, false},
         }},
        {"kind 3 resets with 0xC2", {Command(0, 38400, 0xC2, 0, true)}},
        {"a reset of an erased drive comes up in the loader again",
         {
             Command(0, 38400, 0x80, 0, true),
             Command(0, 115200, 0x04, 0, true),
             Command(10, 115200, 0x80, 0, true),
             Command(20, 115200, 0x00, 0, false),
         }},
        {"a reset before the erase returns to the application",
         {Command(0, 38400, 0x80, 0, true), Command(10, 115200, 0x80, 0, false)}},
        {"the write that covers the failing address fails",
         {Command(0, 38400, 0x80, 0, true), Command(0, 115200, 0x04, 0, true), Write(3000, 0x10010, 0),
          Write(3000, 0x10020, kFlashWriteFailed)}},
    };
    for (const auto& c : cases) {
        DriveModel model(Fixture{}, AnswerFaults{}, options);
        RunSteps(model, c.steps, c.name);
    }
}

// The start of programming and the flash writes succeed only between the
// reset into the loader and the return to the application: a drive that
// came up in its application, with or without a loader, refuses both.
TEST(Loader, ItsCommandsAreAnsweredOnlyInsideTheLoader)
{
    // At 4000 the erase begun at 1000 has just ended, so inside the loader this write succeeds.
    // Unlike Write, it lets the speed and the expected state vary.
    const auto writeIn = [](uint32_t speed, int result, bool inLoaderAfter) {
        return LoaderStep{4000, speed, Service::kWritePage, 128, 0x10000, std::vector<uint8_t>(16, 0x42), result,
                          inLoaderAfter};
    };
    // The same command byte sent by the service that writes and reads in one exchange, so that
    // this way in is covered as well.
    const auto startByExchange = [](uint32_t speed, int result, bool inLoaderAfter) {
        return LoaderStep{0, speed, Service::kWriteReadTable, 3, 0, {0x04}, result, inLoaderAfter};
    };
    // Both speeds appear, so a refusal cannot be put down to the drive not hearing the request.
    const std::vector<LoaderStep> refusedByTheApplication = {
        Command(0, 38400, 0x04, kInvalidRequest, false),
        startByExchange(115200, kInvalidRequest, false),
        writeIn(38400, kWriteProtected, false),
        writeIn(115200, kWriteProtected, false),
    };
    std::vector<LoaderStep> backInTheApplication = {
        Command(0, 38400, 0x80, 0, true),
        Command(1000, 115200, 0x04, 0, true),
        writeIn(115200, 0, true),
        Command(4000, 115200, 0x00, 0, false),
    };
    // The same refusals follow a completed download, which shows that the return to the
    // application withdraws what the loader had just allowed.
    backInTheApplication.insert(backInTheApplication.end(), refusedByTheApplication.begin(),
                                refusedByTheApplication.end());
    LoaderOptions withLoader;
    withLoader.enabled = true;
    const struct {
        const char* name;
        LoaderOptions options;
        std::vector<LoaderStep> steps;
    } cases[] = {
        {"a drive that started in its application", withLoader, refusedByTheApplication},
        {"a drive without a loader", LoaderOptions{}, refusedByTheApplication},
        {"a drive back from its loader", withLoader, backInTheApplication},
    };
    for (const auto& c : cases) {
        DriveModel model(Fixture{}, AnswerFaults{}, c.options);
        RunSteps(model, c.steps, c.name);
    }
}

// The reset is still answered with 0, but the drive goes on answering at 115200 from its
// application.
TEST(Loader, WithoutTheOptionAResetKeepsTheApplication)
{
    DriveModel model(Fixture{}, AnswerFaults{});
    RunSteps(model, {Command(0, 38400, 0x80, 0, false), {0, 115200, Service::kOnline, 0, 0, {}, 0, false}}, "plain");
}

// The program asks the loader for its flash when a page lies outside it.
TEST(Loader, TellsItsFlashRange)
{
    LoaderOptions options;
    options.enabled = true;
    // Four different bytes in the address make a wrong byte order visible; the end differs from
    // the start only in its third byte, 0x35 against 0x34.
    options.flashStart = 0x12345678;
    options.flashEnd = 0x12355678;
    DriveModel model(Fixture{}, AnswerFaults{}, options);
    // The range is told only by the loader, so the drive has to be reset into it first.
    RunSteps(model, {Command(0, 38400, 0x80, 0, true)}, "reset");
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(Service::kReadTable);
    request.table = kFlashRangeTable;
    model.SetLineSpeed(115200);
    const std::optional<ziv_link::Answer> answer = model.Handle(request);
    // Stops the test here, as the lines below dereference the answer.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, 0);
    const std::vector<uint8_t> expected{0x78, 0x56, 0x34, 0x12, 0x78, 0x56, 0x35, 0x12};
    EXPECT_EQ(std::vector<uint8_t>(answer->Payload().begin(), answer->Payload().end()), expected);
    request.table = 2;
    EXPECT_EQ(model.Handle(request)->result, 31) << "other tables stay unknown to the loader";
}

// The flash is just 0x40 bytes, small enough to compare whole. The write comes at 3000, the first
// moment after the erase at 0.
TEST(Loader, TheDumpHoldsTheWrittenBytesAndFFElsewhere)
{
    zktest::TempFolder folder("zktest-loader-dump");
    LoaderOptions options;
    options.enabled = true;
    options.flashStart = 0x1000;
    options.flashEnd = 0x1040;
    options.dumpFile = (folder.Path() / "dump.bin").string();
    DriveModel model(Fixture{}, AnswerFaults{}, options);
    RunSteps(model, {Command(0, 38400, 0x80, 0, true), Command(0, 115200, 0x04, 0, true), Write(3000, 0x1010, 0)},
        "dump");
    // The loader closes the file after each dump, so it can be read while the model still exists.
    std::ifstream file(options.dumpFile, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> dump((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> expected(0x40, 0xFF);
    // The dump begins at flashStart, so address 0x1010 lies at offset 0x10.
    std::fill_n(expected.begin() + 0x10, 16, 0x42);
    EXPECT_EQ(dump, expected);
}

} // namespace

} // namespace dravik_emu
