/*
 * Tests a DriveModel through its one way in, Handle, with requests built as the program would send
 * them. TwoDrives supplies a two-drive fixture, Ask sends one request at a chosen time, and
 * StatusWord and W0 pick a single number out of a successful answer. Time is a plain argument, so
 * ramps and waves are checked at exact milliseconds without waiting. Within a test the requests
 * share one model, and many expectations depend on what earlier steps left behind, so their order
 * matters.
 */
#include "drive_model.h"

#include "frame/ds_codes.h"
#include "frame/ds_services.h"

#include <gtest/gtest.h>

#include <string>

namespace solvane_emu {
namespace {

using ds_link::Service;

// Lines without an address prefix belong to the drive at 1, those with @7 to the drive at 7. For
// parameter 30 the words are the value 100, the highest 200 and the lowest -50. Parameter 31 is
// there for its read-only mark, and 40 for its wave around 1000. The two drive ids differ in type,
// so a request's type field can be right for one drive and wrong for the other.
Fixture TwoDrives()
{
    Fixture fixture;
    std::string error;
    const bool ok = ParseFixture("drive-id 2\n"
                                 "serial \"SV2-0009\"\n"
                                 "param 30 0 0 = 100 200 -50 2\n"
                                 "param 31 0 0 = 7 9 0 0 0 0 ro\n"
                                 "param 40 1 5 = 1000 2000 0\n"
                                 "wave 40 1 5 = square 1000 300\n"
                                 "info = 1 3 75\n"
                                 "access = 0 1 0\n"
                                 "@7 drive-id 0x1002\n"
                                 "@7 param 30 0 0 = 1 2 0\n",
                                 "two.fixture", nullptr, fixture, error);
    EXPECT_TRUE(ok) << error;
    return fixture;
}

// A request with the code it should get. The code is compared in the script loop alone; Ask does
// not look at it, which is why other callers pass 0 and check the answer themselves.
struct Exchange {
    uint8_t address;
    Service service;
    ds_link::RequestFields fields;
    uint8_t code;
};

std::optional<ds_link::Answer> Ask(DriveModel& model, const Exchange& e, std::uint64_t nowMs = 0)
{
    return model.Handle(ds_link::MakeRequest(e.address, e.service, e.fields), nowMs);
}

// Reads one 32-bit word of the status of drive 1: index 0 is the state, 1 the fault and 8 the
// actual speed. EXPECT is used rather than ASSERT because ASSERT needs a function returning void.
int32_t StatusWord(DriveModel& model, std::size_t index, std::uint64_t nowMs)
{
    const auto answer = Ask(model, {1, Service::kStatus, {.type = 2}, 0}, nowMs);
    EXPECT_EQ(answer->code, 0);
    // The span has a fixed extent of 44 bytes, so the count passed must be exactly 44; that makes
    // eleven words of four bytes.
    return ds_link::AreaWord32(std::span<const uint8_t, 44>(answer->payload.data(), 44), index);
}

// The first word of a parameter as a read returns it, waves included. The address must be one of
// the fixture's drives, since Handle gives nothing for others and the answer is dereferenced here.
int32_t W0(DriveModel& model, uint8_t address, ds_link::RequestFields key, std::uint64_t nowMs = 0)
{
    const auto answer = Ask(model, {address, Service::kRead, key, 0}, nowMs);
    EXPECT_EQ(answer->code, 0);
    return ds_link::AreaWord32(std::span<const uint8_t, 44>(answer->payload.data(), 44), 0);
}

// One script through one model: each step's code follows from the steps
// before it.
TEST(SolvaneDriveModel, AnswersFollowTheDrivesStateAndData)
{
    // The model keeps a reference to its fixture, so the fixture needs a name and must outlive the
    // model.
    const Fixture fixture = TwoDrives();
    AnswerFaults faults;
    // The fixture has no parameter (30, 1), so the script's write to it must answer
    // kUnknownRequest: a missing parameter is reported ahead of a refusal.
    faults.refused.insert({30, 1});
    DriveModel model(fixture, faults);
    // Order matters here: restore is turned down while the drive runs and accepted after the stop,
    // and the -50 written early on is what restore later undoes. The limits are tried from both
    // sides: 201 and -51 fail where -50 passes, and speed 32768 fails where -32768 passes. The
    // access list has three entries, all on page 0, so page 1 does not exist.
    const Exchange script[] = {
        {1, Service::kSerial, {.type = 1}, ds_link::kTypeMismatch},
        {7, Service::kSerial, {.type = 1}, 0},
        {1, Service::kRead, {.a = 99}, ds_link::kUnknownRequest},
        {1, Service::kWrite, {.a = 30, .value = 201}, ds_link::kOutOfRange},
        {1, Service::kWrite, {.a = 30, .value = -51}, ds_link::kOutOfRange},
        {1, Service::kWrite, {.a = 30, .value = -50}, 0},
        {1, Service::kWrite, {.a = 31, .value = 8}, ds_link::kReadOnly},
        {1, Service::kWrite, {.a = 30, .b = 1, .value = 1}, ds_link::kUnknownRequest},
        {1, Service::kRun, {.type = 2}, 0},
        {1, Service::kRestore, {.value = 1}, ds_link::kDriveRunning},
        {1, Service::kSpeed, {.type = 2, .value = 32768}, ds_link::kOutOfRange},
        {1, Service::kSpeed, {.type = 2, .value = -32768}, 0},
        {1, Service::kStop, {.type = 2}, 0},
        {1, Service::kRestore, {.value = 1}, 0},
        {1, Service::kList, {.type = 2, .page = 1}, ds_link::kUnknownRequest},
        {1, Service::kList, {.type = 2, .page = 0}, 0},
        {7, Service::kList, {.type = 1, .page = 0}, 0},
    };
    for (const Exchange& e : script) {
        const auto answer = Ask(model, e);
        // ASSERT ends the test here, before the lines below dereference an empty answer.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->code, e.code) << int{e.address} << " " << ds_link::ServiceLogName(answer->service);
        // A successful answer must have a payload that fits its service; one with an error code
        // must have none.
        if (answer->code == 0)
            EXPECT_TRUE(ds_link::AnswerFits(*ds_link::FindService(answer->service), answer->Payload()));
        else
            EXPECT_EQ(answer->length, 0);
    }
    EXPECT_EQ(W0(model, 1, {.a = 30}), 100) << "restore brought the fixture's value back";
    EXPECT_FALSE(Ask(model, {2, Service::kDriveId, {}, 0}).has_value()) << "no drive at 2";

    const auto list = ds_link::ReadListPage(*Ask(model, {1, Service::kList, {.type = 2}, 0}));
    EXPECT_EQ(list.total, 3);
    // Each pair is an index with its value from the fixture's access line, 0 1 0.
    EXPECT_EQ(list.pairs, (std::vector<ds_link::ListPair>{{0, 0}, {1, 1}, {2, 0}}));
}

// The program writes 16-bit words; a drive reads those of a parameter that
// can be negative as signed.
TEST(SolvaneDriveModel, ANegativeValueArrivesAsASixteenBitWord)
{
    // 0xFFCE is 65486, which less 65536 is -50, just at the lower limit of parameter 30; 0xFFCD
    // gives -51 and falls below it. Parameter 40 has the lower limit 0, so 0xFFFF stays 65535 and
    // is above 2000. Its stored value reads 1300 because the wave adds 300 to 1000 at time 0.
    const Fixture fixture = TwoDrives();
    const struct {
        int32_t a;
        int32_t word;
        uint8_t code;
        int32_t stored;
    } cases[] = {
        {30, 0xFFCE, 0, -50},
        {30, 0xFFCD, ds_link::kOutOfRange, 100},
        {30, 0x8000, ds_link::kOutOfRange, 100},
        {30, 150, 0, 150},
        {40, 0xFFFF, ds_link::kOutOfRange, 1300},
    };
    for (const auto& c : cases) {
        // A new model for each case, so an accepted write cannot change what the next case finds.
        DriveModel model(fixture, {});
        const ds_link::RequestFields key{.a = c.a, .b = c.a == 40 ? 1 : 0, .c = c.a == 40 ? 5 : 0};
        EXPECT_EQ(Ask(model, {1, Service::kWrite, {.a = key.a, .b = key.b, .value = c.word}, 0})->code, c.code)
            << c.a << " " << c.word;
        EXPECT_EQ(W0(model, 1, key, 0), c.stored) << c.a << " " << c.word;
    }
}

TEST(SolvaneDriveModel, RunRampsTheSpeedAndATripHoldsUntilReset)
{
    const Fixture fixture = TwoDrives();
    AnswerFaults faults;
    faults.trips[1] = 17;
    DriveModel model(fixture, faults);
    EXPECT_EQ(StatusWord(model, 0, 0), kTripped);
    EXPECT_EQ(StatusWord(model, 1, 0), 17);
    EXPECT_EQ(Ask(model, {1, Service::kRun, {.type = 2}, 0})->code, ds_link::kDriveTripped);
    EXPECT_EQ(Ask(model, {1, Service::kSpeed, {.type = 2, .value = 1000}, 0})->code, ds_link::kDriveTripped);
    // Reset clears the fault and leaves the drive stopped, not running; it takes a separate run to
    // move the motor.
    EXPECT_EQ(Ask(model, {1, Service::kReset, {.type = 2}, 0})->code, 0);
    EXPECT_EQ(StatusWord(model, 0, 0), kStopped);
    EXPECT_EQ(StatusWord(model, 1, 0), 0);

    ASSERT_EQ(Ask(model, {1, Service::kSpeed, {.type = 2, .value = 1000}, 0}, 0)->code, 0);
    EXPECT_EQ(StatusWord(model, 8, 100), 0) << "a stopped drive does not follow its reference";
    ASSERT_EQ(Ask(model, {1, Service::kRun, {.type = 2}, 0}, 100)->code, 0);
    EXPECT_EQ(StatusWord(model, 8, 200), 500) << "5000 units a second";
    EXPECT_EQ(StatusWord(model, 8, 1000), 1000) << "and no further than the reference";
    ASSERT_EQ(Ask(model, {1, Service::kStop, {.type = 2}, 0}, 1000)->code, 0);
    // Stopping ramps down at the same rate: 100 ms at 5000 a second takes 500 off 1000.
    EXPECT_EQ(StatusWord(model, 8, 1100), 500);
}

TEST(SolvaneDriveModel, WavesMoveAValueUntilItIsWritten)
{
    const Fixture fixture = TwoDrives();
    DriveModel model(fixture, {});
    const ds_link::RequestFields key{.a = 40, .b = 1, .c = 5};
    EXPECT_EQ(W0(model, 1, key, 100), 1300) << "the square's first half";
    EXPECT_EQ(W0(model, 1, key, 600), 700) << "its second half";
    EXPECT_EQ(W0(model, 1, key, 1100), 1300) << "and round again";
    // The written 5 stays put from here on. Were the wave still active, the read at 600 ms would
    // be 300 away from it.
    ASSERT_EQ(Ask(model, {1, Service::kWrite, {.a = 40, .b = 1, .value = 5}, 0})->code, 0);
    EXPECT_EQ(W0(model, 1, key, 600), 5);

    // These call WaveValue directly with base 10. A sine peaks a quarter period in, 10 + 100, and
    // bottoms at three quarters, 10 - 100; a ramp has covered half its amplitude at half its
    // period, 10 + 50.
    const Wave sine{WaveShape::kSine, 1000, 100};
    const Wave ramp{WaveShape::kRamp, 1000, 100};
    EXPECT_EQ(WaveValue(10, sine, 250), 110);
    EXPECT_EQ(WaveValue(10, sine, 750), -90);
    EXPECT_EQ(WaveValue(10, ramp, 500), 60);
}

TEST(SolvaneDriveModel, FaultsForceCodesAndRenameTheDrivesOnReopen)
{
    const Fixture fixture = TwoDrives();
    AnswerFaults faults;
    faults.answers[static_cast<uint8_t>(Service::kStatus)] = ds_link::kNotSupported;
    faults.refused.insert({30, 0});
    faults.newSerialAfterReopen = true;
    DriveModel model(fixture, faults);
    EXPECT_EQ(Ask(model, {1, Service::kStatus, {.type = 2}, 0})->code, ds_link::kNotSupported);
    EXPECT_EQ(Ask(model, {1, Service::kWrite, {.a = 30, .value = 1}, 0})->code, ds_link::kWriteRefused);
    EXPECT_EQ(W0(model, 1, {.a = 30}), 100) << "a refused write changes nothing";

    // Sets the sequence number by hand, because the model tells a new opening of the line from the
    // sequence numbers alone: a 1 that follows anything but 0 counts as one.
    const auto serialAt = [&](uint8_t sequence) {
        ds_link::Request request = ds_link::MakeRequest(1, Service::kSerial, {.type = 2});
        request.sequence = sequence;
        const auto answer = model.Handle(request, 0);
        return std::string(answer->payload.begin(), answer->payload.begin() + answer->length);
    };
    EXPECT_EQ(serialAt(1), "SV2-0009");
    EXPECT_EQ(serialAt(2), "SV2-0009");
    EXPECT_EQ(serialAt(1), "SV2-0000") << "a new opening; 9 wraps to 0";
    EXPECT_EQ(serialAt(0), "SV2-0000");
    EXPECT_EQ(serialAt(1), "SV2-0000") << "1 after 0 is a wrap, not an opening";
}

} // namespace

} // namespace solvane_emu
