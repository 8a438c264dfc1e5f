/*
 * Tests the recorder through a whole DriveModel, sending the table and page requests a client
 * would send. The Recorder helper builds the model from fixture text and turns calls into
 * requests, and WordAt unpacks the answers. Expected values come either from the recorder's public
 * formulas, compared exactly, or from the physics of the simulated drive, compared within
 * tolerances. The setup parser is tested directly.
 */
#include "drive_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;

// Must equal the base in the setup strings given to Recorder, because Page computes its addresses
// from it.
constexpr uint32_t kBase = 0x20000;
// The mode that reads a table's state; the tests write configurations with mode 0.
constexpr uint8_t kQuery = 1;

Fixture RecorderFixture(const std::string& line)
{
    Fixture fixture;
    std::string error;
    // A parse failure is reported with its message but does not stop the test.
    EXPECT_TRUE(ParseFixture(line, "rec.fixture", [](const std::string&) { return std::nullopt; }, fixture, error))
        << error;
    return fixture;
}

// Packs each word lowest byte first, the order in which Configure assembles them.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (const uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return bytes;
}

// The inverse of Words for one word; index counts words, not bytes, and must lie within the
// payload.
uint32_t WordAt(const ziv_link::Answer& answer, std::size_t index)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t{answer.payload[index * 4 + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
}

class Recorder {
public:
    // The drive lines go in front of the scope statement in one fixture text, so each of them has
    // to end with a newline.
    explicit Recorder(AnswerFaults faults = {}, const std::string& setup = "base=0x20000 oldest=1500 step=0.0001",
                      const std::string& drive = {})
        : model_(RecorderFixture(drive + "internal-scope " + setup + "\n"), std::move(faults))
    {
    }

    ziv_link::Answer Table(uint16_t table, uint8_t mode, const std::vector<uint8_t>& payload = {})
    {
        ziv_link::Request request;
        request.service = static_cast<uint8_t>(Service::kWriteReadTable);
        request.table = table;
        request.mode = mode;
        request.length = static_cast<uint8_t>(payload.size());
        std::copy(payload.begin(), payload.end(), request.payload.begin());
        // The dereference relies on the model answering; these helpers suit only requests that get
        // an answer.
        return *model_.Handle(request);
    }

    // Each call is a real state read, so it moves a running recording one step on.
    uint32_t State(uint16_t table = InternalRecorder::kTable) { return WordAt(Table(table, kQuery), 0); }

    ziv_link::Answer Page(uint32_t set, uint32_t block)
    {
        ziv_link::Request request;
        request.service = static_cast<uint8_t>(Service::kReadPage);
        request.table = 64;
        // Pages follow one another set by set. Set 1, block 93 is page 218, at kBase + 13952.
        request.address = kBase + (set * 125 + block) * 64;
        request.wanted = 64;
        return *model_.Handle(request);
    }

    // The 2000 values of a set in memory order.
    std::vector<float> Set(uint32_t set)
    {
        // 125 pages of 16 floats give the 2000 values. This equals time order only when the setup
        // has oldest=0.
        std::vector<float> values;
        for (uint32_t block = 0; block < InternalRecorder::kBlocks; ++block) {
            const ziv_link::Answer page = Page(set, block);
            for (std::size_t i = 0; i < 16; ++i)
                values.push_back(std::bit_cast<float>(WordAt(page, i)));
        }
        return values;
    }

private:
    DriveModel model_;
};

// Start with channels 9, 8, off, off, trigger 3, threshold 0.5, prescaler 2.
std::vector<uint8_t> StartConfig(uint32_t run)
{
    // The channels are words 2 to 5 and the prescaler is word 8. Word 1 is 0, so run = 0 makes
    // this a stop.
    return Words({run, 0, 9, 8, 33, 33, 3, std::bit_cast<uint32_t>(0.5f), 2});
}

TEST(InternalRecorder, ConfigurationStartsAndStopsTheRecording)
{
    // A fresh recorder for each table number, so the second pass cannot inherit a state from the
    // first.
    for (const uint16_t table : {InternalRecorder::kTable, InternalRecorder::kTableKind2}) {
        Recorder recorder;
        EXPECT_EQ(recorder.State(table), 0u);
        EXPECT_EQ(recorder.Table(table, 0, StartConfig(1)).result, kDriveOk);
        std::vector<uint32_t> states;
        // Six reads are two more than there are states, which shows that the last one repeats.
        for (int i = 0; i < 6; ++i)
            states.push_back(recorder.State(table));
        EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 5, 5, 5})) << table;
        // Stopping after a recording pauses it.
        recorder.Table(table, 0, StartConfig(0));
        EXPECT_EQ(recorder.State(table), 4u) << table;
    }
    Recorder idle;
    // A stop with no recording before it must leave the state at 0, not at paused.
    idle.Table(InternalRecorder::kTable, 0, StartConfig(0));
    EXPECT_EQ(idle.State(), 0u);
}

TEST(InternalRecorder, StateAnswersTwelveWordsWithTheConfiguration)
{
    Recorder recorder;
    recorder.Table(InternalRecorder::kTable, 0, StartConfig(1));
    const ziv_link::Answer answer = recorder.Table(InternalRecorder::kTable, kQuery);
    // Twelve words of four bytes. An assertion, since the checks below read up to the last word.
    ASSERT_EQ(answer.length, 48);
    EXPECT_EQ(WordAt(answer, 0), 1u);
    EXPECT_EQ(WordAt(answer, 1), kBase);
    EXPECT_EQ(WordAt(answer, 2), 1500u);
    EXPECT_EQ(WordAt(answer, 3), 1u);
    // The configuration begins at answer word 3, so word 5 is its word 2, the first channel, and
    // word 11 is its word 8, the prescaler.
    EXPECT_EQ(WordAt(answer, 5), 9u);
    EXPECT_EQ(std::bit_cast<float>(WordAt(answer, 10)), 0.5f);
    EXPECT_EQ(WordAt(answer, 11), 2u);
}

TEST(InternalRecorder, PagesHoldTimesFromTheOldestIndexAndTheSignalsWaves)
{
    Recorder recorder;
    recorder.Table(InternalRecorder::kTable, 0, StartConfig(1));
    // Block 93 holds indexes 1488..1503: the oldest is index 1500 (word 12).
    const ziv_link::Answer times = recorder.Page(0, 93);
    ASSERT_EQ(times.result, kDriveOk);
    EXPECT_EQ(std::bit_cast<float>(WordAt(times, 12)), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(WordAt(times, 13)), InternalRecorder::SampleTime(0.0001, 2, 1));
    // Word 11 is index 1499, just before the oldest in memory and therefore the newest sample, age
    // 1999.
    EXPECT_EQ(std::bit_cast<float>(WordAt(times, 11)), InternalRecorder::SampleTime(0.0001, 2, 1999));
    const ziv_link::Answer channel0 = recorder.Page(1, 93);
    EXPECT_EQ(std::bit_cast<float>(WordAt(channel0, 13)), InternalRecorder::SignalWave(9, 1));
    // Set 2 is the second channel, signal 8. Index 0 lies 500 samples after the oldest at 1500,
    // past the wrap.
    const ziv_link::Answer channel1 = recorder.Page(2, 0);
    EXPECT_EQ(std::bit_cast<float>(WordAt(channel1, 0)), InternalRecorder::SignalWave(8, 500));
    // A channel that is off records zeros.
    EXPECT_EQ(WordAt(recorder.Page(3, 7), 4), 0u);
}

// A drive turning its motor at 40 Hz, its values as its tables answer them.
const char* const kDriveAtFortyHertz = "table 73 = f32:40\n"
                                  "table 74 = f32:321\n"
                                  "table 75 = f32:11.9\n"
                                  "table 77 = f32:565\n"
                                  "table 96 = f32:400\n"
                                  "table 158 = f32:0.78\n";
// No frequency, current or voltage is given, only the value the test expects back as the DC link.
const char* const kStandingDrive = "table 77 = f32:565\n";

// Changes of sign from one sample to the next.
int SignChanges(const std::vector<float>& values)
{
    // Zero counts as positive, so a sample exactly on the axis adds no extra change.
    int changes = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        changes += (values[i - 1] < 0) != (values[i] < 0);
    return changes;
}

// The recording holds what the drive did when it started, sampled at the
// configured rate: 40 Hz over 2000 samples of 0.25 ms are twenty periods.
TEST(InternalRecorder, TheDrivesOwnSignalsAreRecordedAtTheConfiguredRate)
{
    // These numbers repeat the enumeration in internal_signals.cpp, which is local to that file; a
    // renumbering there has to be followed here.
    constexpr int32_t kDcLink = 8;
    constexpr int32_t kMotorCurrent = 9;
    constexpr int32_t kPhaseCurrentU = 12;
    constexpr int32_t kUAlpha = 0;
    Recorder turning({}, "base=0x20000 oldest=0 step=0.000125 signals=drive", kDriveAtFortyHertz);
    turning.Table(InternalRecorder::kTable, 0,
                  Words({1, 0, kDcLink, kMotorCurrent, kPhaseCurrentU, kUAlpha, 0, 0, 2}));
    const std::vector<float> times = turning.Set(0);
    EXPECT_FLOAT_EQ(times[1], 0.00025f);
    EXPECT_FLOAT_EQ(times[1999], 0.49975f);
    const std::vector<float> dcLink = turning.Set(1);
    const auto [lowest, highest] = std::minmax_element(dcLink.begin(), dcLink.end());
    // The ripple is 0.9 % of 565, about 5.1 either way, so the values run from about 560 to 570.
    EXPECT_TRUE(*lowest > 555 && *highest < 575 && *highest - *lowest > 5) << *lowest << " " << *highest;
    EXPECT_NEAR(std::accumulate(dcLink.begin(), dcLink.end(), 0.0) / 2000, 565, 1);
    const std::vector<float> current = turning.Set(2);
    EXPECT_TRUE(std::all_of(current.begin(), current.end(), [](float a) { return a == 11.9f; }));
    const std::vector<float> phase = turning.Set(3);
    // The drive's table gives an effective value; the phase swings to its peak, 11.9 * sqrt(2),
    // about 16.8.
    EXPECT_NEAR(*std::max_element(phase.begin(), phase.end()), 11.9 * std::sqrt(2), 0.1);
    EXPECT_NEAR(*std::min_element(phase.begin(), phase.end()), -11.9 * std::sqrt(2), 0.1);
    // Twenty periods cross zero forty times; the tolerance allows for a crossing at either end of
    // the recording.
    EXPECT_NEAR(SignChanges(phase), 40, 1);
    const std::vector<float> voltage = turning.Set(4);
    // Phase peak from the line voltage: 321 * sqrt(2/3) is about 262.
    EXPECT_NEAR(*std::max_element(voltage.begin(), voltage.end()), 321 * std::sqrt(2.0 / 3), 1);

    // At standstill the motor has no current and no voltage; the DC link stays charged.
    Recorder standing({}, "base=0x20000 oldest=0 step=0.000125 signals=drive", kStandingDrive);
    standing.Table(InternalRecorder::kTable, 0, Words({1, 0, kPhaseCurrentU, kUAlpha, kDcLink, 33, 0, 0, 1}));
    for (const uint32_t set : {1u, 2u}) {
        const std::vector<float> still = standing.Set(set);
        EXPECT_TRUE(std::all_of(still.begin(), still.end(), [](float v) { return v == 0; })) << set;
    }
    // The tolerance of 6 covers the ripple of about 5.1.
    EXPECT_NEAR(standing.Set(3)[0], 565, 6);
}

TEST(InternalRecorder, FailedPageFailsOnce)
{
    AnswerFaults faults;
    // The pair is the set and block of the page to fail. Its neighbour must still answer, and so
    // must the same page when read again.
    faults.failPages.emplace_back(1, 10);
    Recorder recorder(faults);
    EXPECT_EQ(recorder.Page(1, 9).result, kDriveOk);
    EXPECT_NE(recorder.Page(1, 10).result, kDriveOk);
    EXPECT_EQ(recorder.Page(1, 10).result, kDriveOk);
}

TEST(InternalRecorder, SetupParsing)
{
    // The refused cases cover a missing base, a zero step, a bad number, an unknown key, a base
    // too close to the end of memory and an unknown signal source.
    const struct {
        std::string text;
        bool good;
    } cases[] = {
        {"base=0x1000 oldest=3 step=0.001", true}, {"base=16", true},     {"oldest=3", false},
        {"base=0x1000 step=0", false},             {"base=x", false},     {"base=1 colour=red", false},
        {"base=0xFFFFFFF0", false},                {"base=1 signals=drive", true}, {"base=1 signals=waves", true},
        {"base=1 signals=motor", false},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(ParseInternalRecorderSetup(c.text, reason).has_value(), c.good) << c.text << " " << reason;
    }
}

} // namespace

} // namespace dravik_emu
