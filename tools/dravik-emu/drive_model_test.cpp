/*
 * Runs scripted requests against a drive model built from fixture text and compares result codes
 * and payload bytes with what a drive should answer. Most tests list their requests as rows that a
 * session sends one after another to the single model it owns. That model keeps its state between
 * rows and between runs, so written tables, read counts, the login and chosen oscilloscope
 * channels carry over and the order of rows matters. Between runs a test moves the clock,
 * reconnects the link or collects restarts and events, and then checks how later answers differ.
 */
#include "drive_model.h"
#include "model_request_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;

// Parses fixture text into the data a model starts from. The callback handed to the parser finds
// nothing for any name, so the text has to stand on its own. The check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value; after a parse error the test goes on
// with whatever was filled in.
Fixture MakeFixture(const std::string& text)
{
    Fixture fixture;
    std::string error;
    EXPECT_TRUE(ParseFixture(text, "test.fixture", [](const std::string&) { return std::nullopt; }, fixture, error))
        << error;
    return fixture;
}

// The drive most tests start from. Table 2 comes to 32 bytes with 05 at offset 23, which the
// identity test relies on. "#3" sets what table 230 answers from its third read on, and "@2" puts
// a line on the drive at bus address 2. The text ends in a newline so that tests can append lines
// of their own; those without a prefix go to drive 0 again.
const char* const kDrive = "login KOLBIN\n"
                           "table 2 = zeros:23 05 zeros:8\n"
                           "table 230 = 01\n"
                           "table 230 #3 = 03\n"
                           "table 88 = u32:0x10002\n"
                           "table 85 = 01 02 03 04 05\n"
                           "record 9 7 = u16:7 aa\n"
                           "page 0 0x100 = 11 22\n"
                           "@2 table 2 = 22\n";

// One request and the answer expected for it. Rows fill the members by position, so reordering or
// inserting a member silently changes what existing rows mean. The members with defaults come last
// because most rows leave them out.
struct Step {
    Service service;
    // For page requests this carries the page set, as in the rows with 1, 64 or 128, and the place
    // within it is in address.
    uint16_t table;
    std::vector<uint8_t> payload;
    uint8_t result;
    std::vector<uint8_t> answer;
    uint8_t mode = 0;
    uint32_t address = 0;
    uint8_t wanted = 0;
    uint8_t bus = 0;
};

class Session {
public:
    explicit Session(AnswerFaults faults = {}, const std::string& fixture = kDrive)
        : model_(MakeFixture(fixture), std::move(faults))
    {
    }

    DriveModel& Model() { return model_; }

    // Sends the steps in order and checks each answer. The step's index serves as the sequence
    // number, which the answer has to echo, and it names the failing row in most messages. It
    // starts at 0 again with each call, while the model carries on from where it was.
    void Run(const std::vector<Step>& steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            ziv_link::Request request;
            request.busAddress = step.bus;
            request.service = static_cast<uint8_t>(step.service);
            request.sequence = static_cast<uint8_t>(i);
            request.table = step.table;
            request.address = step.address;
            request.mode = step.mode;
            request.wanted = step.wanted;
            request.length = static_cast<uint8_t>(step.payload.size());
            // Nothing checks the size here: a step's payload must fit the request's payload array,
            // and its size must also fit the one-byte length above.
            std::copy(step.payload.begin(), step.payload.end(), request.payload.begin());
            const std::optional<ziv_link::Answer> answer = model_.Handle(request);
            // Has to be an ASSERT, as the following lines dereference the answer. It leaves Run
            // only; the calling test continues with its next statement.
            ASSERT_TRUE(answer) << "step " << i;
            EXPECT_EQ(answer->sequence, request.sequence);
            EXPECT_EQ(answer->result, step.result) << "step " << i;
            EXPECT_EQ(std::vector<uint8_t>(answer->Payload().begin(), answer->Payload().end()), step.answer)
                << "step " << i;
        }
    }

private:
    DriveModel model_;
};

// What a record read answers when the drive has no such record: the full 60 bytes, with FF FF
// where the index would be. The result code is still 0, so the index is what tells the two apart.
std::vector<uint8_t> EmptyRecord()
{
    std::vector<uint8_t> record(60, 0);
    record[0] = record[1] = 0xFF;
    return record;
}

// Parameter record 7 as the drive answers it: the index in the first two bytes, low byte first,
// then the given byte, then zeros up to 60. The fixture states just three bytes (07 00 aa), so the
// expected answer includes the padding.
std::vector<uint8_t> Record7(uint8_t second)
{
    std::vector<uint8_t> record(60, 0);
    record[0] = 7;
    record[2] = second;
    return record;
}

// Table 230 changes on its third read and then stays. Writing two bytes to table 85 also shortens
// it from five to two, while the mode 0 write-read of it answers 0 and leaves the contents alone.
// A record read needs more than the single byte 7, which gives 32. Memory that was never set reads
// as FF: 0x101 holds 22 and 0x102 nothing, hence 22 FF until 0x33 is written there. Sets 64 and
// 128 refuse writes with 49, and set 2 does not exist (38).
TEST(DriveModel, TablesRecordsAndMemory)
{
    Session session;
    // Sent with 61 bytes, the record and one more, but answered with the 60 of the record.
    std::vector<uint8_t> written = Record7(0xBB);
    written.push_back(5); // the writer's access level
    session.Run({
        {Service::kOnline, 0, {}, 0, {}},
        {Service::kReadTable, 230, {}, 0, {0x01}},
        {Service::kReadTable, 230, {}, 0, {0x01}},
        {Service::kReadTable, 230, {}, 0, {0x03}},
        {Service::kReadTable, 230, {}, 0, {0x03}},
        {Service::kReadTable, 231, {}, 31, {}},
        {Service::kWriteTable, 231, {1}, 31, {}},
        {Service::kWriteTable, 85, {9, 9}, 0, {}},
        {Service::kReadTable, 85, {}, 0, {9, 9}},
        {Service::kWriteReadTable, 85, {1}, 0, {}, 0},
        {Service::kReadTable, 85, {}, 0, {9, 9}},
        {Service::kWriteReadTable, 9, {7, 0, 5}, 0, Record7(0xAA), 1},
        {Service::kWriteReadTable, 9, {8, 0, 5}, 0, EmptyRecord(), 1},
        {Service::kWriteReadTable, 90, {31, 0, 5}, 0, EmptyRecord(), 1},
        {Service::kWriteReadTable, 9, {7}, 32, {}, 1},
        {Service::kWriteReadTable, 9, written, 0, Record7(0xBB), 0},
        {Service::kWriteReadTable, 9, {7, 0, 5}, 0, Record7(0xBB), 1},
        {Service::kReadPage, 1, {}, 0, {0x22, 0xFF}, 0, 0x101, 2},
        {Service::kWritePage, 0, {0x33}, 0, {}, 0, 0x102},
        {Service::kReadPage, 0, {}, 0, {0x11, 0x22, 0x33}, 0, 0x100, 3},
        {Service::kWritePage, 128, {0x44}, 49, {}, 0, 0x100},
        {Service::kReadPage, 128, {}, 0, {0xFF, 0xFF}, 0, 0x100, 2},
        {Service::kWritePage, 64, {0x44}, 49, {}, 0, 0},
        {Service::kReadPage, 2, {}, 38, {}, 0, 0, 1},
        {Service::kReadPage, 0, {}, 32, {}, 0, 0, 0},
        {Service::kReadTable, 2, {}, 0, {0x22}, 0, 0, 0, 2},
        {static_cast<Service>(9), 0, {}, 32, {}},
    });
}

// With no login required, a wrong text gets 35 yet reads still work. With kOnce the first login is
// accepted and then lapses at the next read, which answers 40; the second login holds.
TEST(DriveModel, LoginTextAndRequirements)
{
    Session plain;
    plain.Run({
        {Service::kLogin, 0, {'W', 'R', 'O', 'N', 'G'}, 35, {}},
        {Service::kReadTable, 88, {}, 0, {2, 0, 1, 0}},
        {Service::kLogin, 0, {'K', 'O', 'L', 'B', 'I', 'N'}, 0, {}},
    });

    AnswerFaults once;
    once.login = LoginRequirement::kOnce;
    Session lapsing(once);
    lapsing.Run({
        {Service::kReadTable, 88, {}, 40, {}},
        {Service::kLogin, 0, {'K', 'O', 'L', 'B', 'I', 'N'}, 0, {}},
        {Service::kReadTable, 88, {}, 40, {}},
        {Service::kLogin, 0, {'K', 'O', 'L', 'B', 'I', 'N'}, 0, {}},
        {Service::kReadTable, 88, {}, 0, {2, 0, 1, 0}},
        {Service::kReadPage, 0, {}, 0, {0x11}, 0, 0x100, 1},
    });
    // A login that had held does not survive a new link, so the same read is refused again.
    lapsing.Model().OnReconnect();
    lapsing.Run({{Service::kReadTable, 88, {}, 40, {}}});

    // Here the login itself answers 0 but changes nothing: reads and writes go on answering 40,
    // and just the online request gets through.
    AnswerFaults always;
    always.login = LoginRequirement::kAlways;
    Session refusing(always);
    refusing.Run({
        {Service::kLogin, 0, {'K', 'O', 'L', 'B', 'I', 'N'}, 0, {}},
        {Service::kReadTable, 88, {}, 40, {}},
        {Service::kWritePage, 0, {1}, 40, {}},
        {Service::kOnline, 0, {}, 0, {}},
    });
}

// Shortened tables still answer result 0, so only the length gives them away: table 85 without a
// number loses one byte (five become four), and table 88 is cut to the one byte asked for. A
// forced code applies to reads and writes of its table alike and comes without a payload.
TEST(DriveModel, AnswerFaults)
{
    AnswerFaults faults;
    faults.shortTables[85] = std::nullopt;
    faults.shortTables[88] = 1;
    faults.answerCodes[230] = 33;
    faults.newIdentityAfterReconnect = true;
    Session session(faults);
    std::vector<uint8_t> identity(32, 0);
    identity[23] = 5;
    session.Run({
        {Service::kReadTable, 85, {}, 0, {1, 2, 3, 4}},
        {Service::kReadTable, 88, {}, 0, {2}},
        {Service::kReadTable, 230, {}, 33, {}},
        {Service::kWriteTable, 230, {1}, 33, {}},
        {Service::kReadTable, 2, {}, 0, identity},
    });
    // The new identity shows as byte 23 of table 2 going from 5 to 6; the other bytes stay.
    session.Model().OnReconnect();
    identity[23] = 6;
    session.Run({{Service::kReadTable, 2, {}, 0, identity}});
}

// Table 230 is read twice first, so that its next read would give 03. Getting 01 after the restart
// shows that the read counts began again, and the empty table 1 that the chosen channels were
// forgotten. The channel list names tables 88 and 85; a block then holds the first four bytes of
// each in that order, so the fifth byte of table 85 is left out, and the zero entries add nothing.
TEST(DriveModel, RestartAndScope)
{
    Session session;
    session.Run({
        {Service::kReadTable, 230, {}, 0, {0x01}},
        {Service::kReadTable, 230, {}, 0, {0x01}},
        {Service::kReadTable, 1, {}, 0, {}},
        {Service::kWriteReadTable, 1, {88, 85, 0, 0, 0, 0, 0, 0}, 0, {}, 0},
        {Service::kWriteReadTable, 1, {}, 0, {2, 0, 1, 0, 1, 2, 3, 4}, 1},
        {Service::kWriteTable, 3, {0x01}, 0, {}},
    });
    EXPECT_FALSE(session.Model().TakeRestart()) << "only 0x80 and 0xC0 restart";
    session.Run({{Service::kWriteTable, 3, {0xC0}, 0, {}}});
    // Asking also clears the note of the restart, so the second call has to be false.
    EXPECT_TRUE(session.Model().TakeRestart());
    EXPECT_FALSE(session.Model().TakeRestart());
    session.Run({
        {Service::kReadTable, 230, {}, 0, {0x01}},
        {Service::kReadTable, 1, {}, 0, {}},
    });
}

// Actual value 1 lives in table 1 too: a fixture may serve it while no
// oscilloscope channels are chosen.
TEST(DriveModel, AFixturesTableOneAnswersUntilScopeChannelsAreChosen)
{
    Session session({}, std::string(kDrive) + "table 1 = 0a 0b 0c 0d\n");
    session.Run({
        {Service::kReadTable, 1, {}, 0, {0x0a, 0x0b, 0x0c, 0x0d}},
        {Service::kWriteReadTable, 1, {88, 85, 0, 0, 0, 0, 0, 0}, 0, {}, 0},
        {Service::kWriteReadTable, 1, {}, 0, {2, 0, 1, 0, 1, 2, 3, 4}, 1},
    });
}

// A fault's entry in table 116: 64 bytes with four 32-bit values, low byte first, and zeros
// between. The time is in whole seconds: the fault at 2500 ms is expected with 3, the one at 900
// ms with 1.
std::vector<uint8_t> HistoryEntry(uint32_t code, uint32_t seconds)
{
    std::vector<uint8_t> entry(64, 0);
    // The first element spells out the pair type; the bare braces after it rely on that for
    // theirs.
    for (const auto& [offset, value] : {std::pair<std::size_t, uint32_t>{0, code}, {4, seconds}, {8, 1}, {60, 1}})
        for (int i = 0; i < 4; ++i)
            entry[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return entry;
}

// Each error sets its bit in the word that holds it, beside those already
// set: 7 is bit 6 of the first word, 42 bit 10 of the second.
TEST(DriveModel, AFaultHoldsUntilAcknowledgedAndStaysInTheHistory)
{
    // The faults are listed out of order on purpose, since they must be entered by time. The 77 in
    // table 116 is what the fixture itself answers, so it marks an index that has no history
    // entry.
    Session session({}, std::string(kDrive) + "table 117 = u32:0\ntable 119 = u32:0\ntable 116 = 77\ntable 133 = 00\n"
                                              "fault-at-ms 2500:0x2A\nfault-at-ms 900:7\n@2 fault-at-ms 2000:9\n");
    session.Model().AdvanceTo(899);
    EXPECT_TRUE(session.Model().TakeEvents().empty());
    session.Run({
        {Service::kReadTable, 88, {}, 0, {0x02, 0x00, 0x01, 0x00}},
        {Service::kWriteReadTable, 116, {0}, 0, {0x77}, 1},
    });
    // One step of the clock enters several due faults. The events come drive by drive and by time
    // within a drive: 9 on drive 2 is due at 2000 ms but follows 42 on drive 0, due at 2500 ms.
    session.Model().AdvanceTo(2500);
    EXPECT_EQ(session.Model().TakeEvents(), (std::vector<std::string>{"fault 7 @0", "fault 42 @0", "fault 9 @2"}));
    // Table 88 reads 5 while a fault holds. Writing table 133 brings back its earlier contents and
    // clears both error words, but keeps the history. Drive 2 is not acknowledged and stays in its
    // fault, with error 9 as bit 8, the lowest bit of the second byte.
    session.Run({
        {Service::kReadTable, 88, {}, 0, {5, 0, 0, 0}},
        {Service::kReadTable, 117, {}, 0, {0x40, 0, 0, 0}},
        {Service::kReadTable, 119, {}, 0, {0, 0x04, 0, 0}},
        {Service::kWriteReadTable, 116, {0}, 0, HistoryEntry(42, 3), 1},
        {Service::kWriteReadTable, 116, {1}, 0, HistoryEntry(7, 1), 1},
        {Service::kWriteReadTable, 116, {2}, 0, {0x77}, 1},
        {Service::kWriteTable, 133, {1}, 0, {}},
        {Service::kReadTable, 88, {}, 0, {0x02, 0x00, 0x01, 0x00}},
        {Service::kReadTable, 117, {}, 0, {0, 0, 0, 0}},
        {Service::kReadTable, 119, {}, 0, {0, 0, 0, 0}},
        {Service::kWriteReadTable, 116, {0}, 0, HistoryEntry(42, 3), 1},
        {Service::kReadTable, 88, {}, 0, {5, 0, 0, 0}, 0, 0, 0, 2},
        {Service::kReadTable, 117, {}, 0, {0, 0x01, 0, 0}, 0, 0, 0, 2},
    });
    EXPECT_EQ(session.Model().TakeEvents(), (std::vector<std::string>{"fault acknowledged @0"}));
    // A second acknowledgement finds nothing to clear; deleting empties the history.
    session.Run({
        {Service::kWriteTable, 133, {1}, 0, {}},
        {Service::kWriteTable, 196, {1}, 31, {}},
        {Service::kWriteReadTable, 116, {0}, 0, {0x77}, 1},
    });
    EXPECT_TRUE(session.Model().TakeEvents().empty());
}

// The self-commissioning scenarios' way: a command written changes what
// later reads answer, a parameter record among them.
TEST(DriveModel, WritesSetOffTheFixturesReactions)
{
    // Table 88 is read twice before the write, yet answers 4, 4 and then 3 after it: "#3" counts
    // from the moment the reaction sets the table, not from the start.
    Session session({}, std::string(kDrive) + "table 121 = 00\ntable 83 = u32:0\ntable 209 = 03\n"
                                              "on write 121: record 9 7 = u16:7 bb\n"
                                              "on write 121: table 88 = u32:4\n"
                                              "on write 121: table 88 #3 = u32:3\n"
                                              "on write 83=u32:13 after 100: table 209 = 00\n");
    session.Run({
        {Service::kReadTable, 88, {}, 0, {0x02, 0x00, 0x01, 0x00}},
        {Service::kReadTable, 88, {}, 0, {0x02, 0x00, 0x01, 0x00}},
        {Service::kWriteReadTable, 9, {7, 0, 5}, 0, Record7(0xAA), 1},
        {Service::kWriteReadTable, 121, {0xAA}, 0, {}, 0},
        {Service::kWriteReadTable, 9, {7, 0, 5}, 0, Record7(0xBB), 1},
        {Service::kReadTable, 88, {}, 0, {4, 0, 0, 0}},
        {Service::kReadTable, 88, {}, 0, {4, 0, 0, 0}},
        {Service::kReadTable, 88, {}, 0, {3, 0, 0, 0}},
        // Another command word, or a read in mode 1, sets off nothing.
        {Service::kWriteReadTable, 83, {12, 0, 0, 0}, 0, {}, 0},
        {Service::kWriteReadTable, 83, {13, 0, 0, 0}, 0, {0, 0, 0, 0}, 1},
        {Service::kWriteReadTable, 83, {13, 0, 0, 0}, 0, {}, 0},
    });
    // The command 13 was written with the clock still at 0, so its reaction is due at exactly 100
    // ms and must not show at 99.
    session.Model().AdvanceTo(99);
    session.Run({{Service::kReadTable, 209, {}, 0, {3}}});
    session.Model().AdvanceTo(100);
    session.Run({
        {Service::kReadTable, 209, {}, 0, {0}},
        // A write of the drive again restarts the reads of the table it sets.
        {Service::kWriteTable, 121, {0xAA}, 0, {}},
        {Service::kReadTable, 88, {}, 0, {4, 0, 0, 0}},
    });
}

// Only the write counted is refused: the record stays as it was, and the
// reaction a taken write sets off does not happen.
TEST(DriveModel, ARefusedWriteOfARecordChangesNothing)
{
    AnswerFaults faults;
    // Refuses the second write of record 7. The refused one counts too, so the third goes through.
    faults.refusedWrites.insert({7, 2});
    Session session(std::move(faults), std::string(kDrive) + "on write 9: table 85 = 77\n");
    std::vector<uint8_t> first = Record7(0xBB);
    first.push_back(5);
    std::vector<uint8_t> second = Record7(0xCC);
    second.push_back(5);
    std::vector<uint8_t> third = Record7(0xDD);
    third.push_back(5);
    // Table 85 is set to 9 after the first write, because that write's reaction has already put 77
    // there and a second one would not be noticed.
    session.Run({
        {Service::kWriteReadTable, 9, first, 0, Record7(0xBB), 0},
        {Service::kWriteTable, 85, {9}, 0, {}},
        {Service::kWriteReadTable, 9, second, 49, {}, 0},
        {Service::kReadTable, 85, {}, 0, {9}},
        {Service::kWriteReadTable, 9, {7, 0, 5}, 0, Record7(0xBB), 1},
        {Service::kWriteReadTable, 9, third, 0, Record7(0xDD), 0},
        {Service::kReadTable, 85, {}, 0, {0x77}},
    });
}

TEST(DriveModel, AnsweredCodeSetsOffNoReaction)
{
    AnswerFaults faults;
    // The forced code takes the place of handling the write, so table 88 must keep its contents
    // although the fixture has a reaction for table 83.
    faults.answerCodes[83] = 3;
    Session session(std::move(faults), std::string(kDrive) + "table 83 = u32:0\n"
                                                            "on write 83: table 88 = u32:3\n");
    session.Run({
        {Service::kWriteReadTable, 83, {12, 0, 0, 0}, 3, {}, 0},
        {Service::kReadTable, 88, {}, 0, {0x02, 0x00, 0x01, 0x00}},
    });
}

// A wave shows in the table's own reads and in the oscilloscope's words, at
// the drive's clock, over the first four bytes only; a table the fixture
// lacks exists through its wave. Every value sent is noted for the log.
TEST(DriveModel, WavesAreSampledByTheDrivesClock)
{
    Fixture fixture = MakeFixture(kDrive);
    // Amplitude and period in milliseconds. Table 85 has five bytes in the fixture, so its last
    // one, 05, must come through beside the wave.
    fixture.drives[0].waves[85] = {2.0, 1000};
    fixture.drives[0].waves[104] = {-8.0, 1000};
    DriveModel model(fixture, {});
    const auto handle = [&model](Service service, uint16_t table, std::vector<uint8_t> payload, uint8_t mode) {
        const std::optional<ziv_link::Answer> answer = model.Handle(MakeRequest(service, table, payload, mode));
        EXPECT_TRUE(answer && answer->result == 0);
        return answer ? std::vector<uint8_t>(answer->Payload().begin(), answer->Payload().end())
                      : std::vector<uint8_t>();
    };
    struct Case {
        uint64_t ms;
        std::vector<uint8_t> table85;
        // Four bytes for each chosen channel, in the order 88, 85, 104.
        std::vector<uint8_t> block;
        std::vector<std::string> events;
    };
    // sin at a quarter period is 1; 2.0f is 0x40000000, -8.0f 0xC1000000.
    const Case cases[] = {
        {250, {0, 0, 0, 0x40, 0x05}, {2, 0, 1, 0, 0, 0, 0, 0x40, 0, 0, 0, 0xC1}, {"wave 85=2", "wave 104=-8"}},
        {1750, {0, 0, 0, 0xC0, 0x05}, {2, 0, 1, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0x41}, {"wave 85=-2", "wave 104=8"}},
        {3000, {0, 0, 0, 0, 0x05}, {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, {"wave 85=0", "wave 104=-0"}},
    };
    // The zero ends the choice at three channels, which makes each block 12 bytes long.
    handle(Service::kWriteReadTable, 1, {88, 85, 104, 0}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // 1750 ms is one and three quarter periods, where the sine is -1 and -8 turns into 8. At
        // 3000 ms the bytes need a sine of exactly 0, so the phase has to be taken within one
        // period; the sine of a rounded 6 pi would leave a tiny remainder. -8 times 0 is -0, hence
        // the lone 80.
        model.AdvanceTo(c.ms);
        EXPECT_EQ(handle(Service::kReadTable, 85, {}, 0), c.table85);
        // Taking the events empties the list, so the block read next is checked against its own
        // two entries.
        EXPECT_EQ(model.TakeEvents(), std::vector<std::string>{c.events[0]});
        EXPECT_EQ(handle(Service::kWriteReadTable, 1, {}, 1), c.block);
        EXPECT_EQ(model.TakeEvents(), c.events);
    }
    EXPECT_EQ(handle(Service::kReadTable, 104, {}, 0), (std::vector<uint8_t>{0, 0, 0, 0x80}));
    EXPECT_EQ(handle(Service::kReadTable, 88, {}, 0), (std::vector<uint8_t>{2, 0, 1, 0}));
    EXPECT_TRUE(model.TakeEvents().size() == 1) << "a table without a wave notes nothing";
}

TEST(DriveModel, AddressesWithoutADriveGetNoAnswer)
{
    DriveModel model(MakeFixture(kDrive), {});
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(Service::kOnline);
    // The comma expression sets the address and then yields the request. Address 1 is answered as
    // well, though the fixture text names no drive there. The cast in the message keeps the number
    // from being printed as a character.
    for (uint8_t bus : {0, 1, 2})
        EXPECT_TRUE(model.Handle((request.busAddress = bus, request))) << int(bus);
    request.busAddress = 3;
    EXPECT_FALSE(model.Handle(request));
}

} // namespace

} // namespace dravik_emu
