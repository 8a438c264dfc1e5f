/*
 * Tests the simulated driver on three levels: called directly with a buffer, holding a document's
 * records, and behind a communication thread whose replies arrive as wx events. Most tests own a
 * simulator on a manual clock with a fixed seed and give the driver a wait that does nothing, so
 * the values repeat and no time is lost. Tests with a document fill a parameter vector first and
 * then hand it over with ExchangeWithVector. Tests that look at replies must deliver the pending
 * events before they check anything.
 */
#include "drives/dravik/simulator/ziv_dez_ov_simulation.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_read_value_command.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "model/device_port.h"
#include "support/manual_clock.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using dravik::DravikRecordDecoder;
using dravik::DravikSimulator;
using ZIV::DEZ_OV_Simulation;
using ZIV::ZivBuffer;
using Bytes = std::vector<uint8_t>;

// Written as a number, so a change of the header's constant makes the tests fail.
constexpr uint8_t kNotServed = 41;

// A driver on its own simulator whose reads do not wait.
class SimulatedDriverTest : public testing::Test {
protected:
    SimulatedDriverTest() { simulator.Reset(); }

    struct Answer {
        uint8_t result;
        Bytes bytes;
    };

    // The answer holds as many bytes as the driver put in the length, so its size checks the
    // reported length too.
    Answer Read(uint16_t table)
    {
        ZivBuffer buffer;
        const uint8_t result = driver.RD_Table(table, &buffer.length, buffer.data);
        return {result, Bytes(buffer.data, buffer.data + buffer.length)};
    }

    // Request and answer share one buffer, as on the real call. When the driver leaves the buffer
    // alone, the answer's bytes are therefore the request itself: that is how an echo shows, and
    // also what a refused query leaves behind.
    Answer Transfer(uint16_t table, uint8_t mode, const Bytes& request)
    {
        ZivBuffer buffer;
        buffer.length = static_cast<uint8_t>(request.size());
        std::copy(request.begin(), request.end(), buffer.data);
        const uint8_t result = driver.WR_RD_Table(table, mode, &buffer.length, buffer.data);
        return {result, Bytes(buffer.data, buffer.data + buffer.length)};
    }

    // Takes the bytes by value because WR_Table wants a pointer to data it may change.
    uint8_t Write(uint16_t table, Bytes bytes)
    {
        return driver.WR_Table(table, static_cast<uint8_t>(bytes.size()), bytes.data());
    }

    // The order of these members matters: the simulator is built from the clock and the driver
    // keeps a reference to the simulator, so each must be built after what it uses and destroyed
    // before it.
    zktest::ManualClock clock;
    DravikSimulator simulator{clock, 7};
    DEZ_OV_Simulation driver{simulator, [] {}};
};

TEST_F(SimulatedDriverTest, TableReadsAnswerByTable)
{
    // Each case is the table, the result code and the reply's length in bytes. One value takes 4
    // bytes; tables 85 and 115 answer whole blocks of 28 and 24.
    const struct {
        uint16_t table;
        uint8_t result;
        size_t length;
    } cases[] = {
        {73, 0, 4},  {74, 0, 4},  {75, 0, 4},  {76, 0, 4},  {77, 0, 4},  {78, 0, 4},   {96, 0, 4},
        {97, 0, 4},  {98, 0, 4},  {100, 0, 4}, {101, 0, 4}, {102, 0, 4}, {104, 0, 4},  {106, 0, 4},
        {107, 0, 4}, {228, 0, 4}, {229, 0, 4}, {150, 0, 4}, {151, 0, 4}, {198, 0, 4},  {184, 0, 4},
        {166, 0, 4}, {170, 0, 4}, {137, 0, 4}, {140, 0, 4}, {88, 0, 4},  {85, 0, 28},  {115, 0, 24},
        {117, 0, 4}, {118, 0, 4}, {119, 0, 4}, {141, 0, 4},
        // Without a document every further table reads one value of 0.
        {99, 0, 4}, {2, 0, 4}, {9, 0, 4}, {230, 0, 4},
    };
    for (const auto& c : cases) {
        const Answer answer = Read(c.table);
        EXPECT_EQ(answer.result, c.result) << c.table;
        EXPECT_EQ(answer.bytes.size(), c.length) << c.table;
    }
    EXPECT_EQ(Read(85).bytes, Bytes(28, 0));
    for (uint16_t table : {117, 118, 119, 141, 99})
        EXPECT_EQ(Read(table).bytes, Bytes(4, 0)) << table;
    const Answer temperature = Read(76);
    // Any reading from 22.59 to 22.81 passes.
    EXPECT_NEAR(drives::LoadFloat(temperature.bytes.data()), 22.7, 0.11);

    simulator.SetRemote(true);
    simulator.SetRun(true);
    // Remote and run together make state 3, which goes out as a dword with its low byte first.
    EXPECT_EQ(Read(88).bytes, (Bytes{3, 0, 0, 0}));
}

// Mode 1 asks and mode 0 sends. Modes 2 and 5 are neither, so they are refused whatever the table,
// while a query is refused only for a table it has no answer for.
TEST_F(SimulatedDriverTest, QueriesAndExchanges)
{
    // An entry of the error history: empty, whichever is asked.
    Answer answer = Transfer(116, 1, {5});
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.bytes, Bytes(64, 0));

    for (uint16_t table : {2, 153})
        EXPECT_EQ(Transfer(table, 1, {5}).result, kNotServed) << table;
    EXPECT_EQ(Transfer(1, 2, {}).result, kNotServed);
    EXPECT_EQ(Transfer(9, 5, {}).result, kNotServed);

    // The scope block follows the selected channels: it is empty until the exchange below selects
    // some, and then the same query gives 8 bytes with a float in the last four.
    EXPECT_EQ(Transfer(1, 1, {}).bytes.size(), 0u) << "no channels yet";
    EXPECT_EQ(Transfer(1, 0, {135, 73, 0, 0, 0, 0}).result, 0);
    answer = Transfer(1, 1, {});
    EXPECT_EQ(answer.result, 0);
    ASSERT_EQ(answer.bytes.size(), 8u);
    EXPECT_EQ(drives::LoadFloat(&answer.bytes[4]), 0.0f);

    // The bytes make the mask 0x20, low byte first. With it set, the 1.5 written at offset 8 of
    // block A shows as 4.0 in the first float of table 115, which proves that both writes reached
    // the simulator.
    EXPECT_EQ(Transfer(153, 0, {0x20, 0, 0, 0}).result, 0);
    std::array<uint8_t, 24> blockA{};
    drives::StoreFloat(&blockA[8], 1.5f);
    EXPECT_EQ(Write(154, Bytes(blockA.begin(), blockA.end())), 0);
    answer = Read(115);
    EXPECT_EQ(drives::LoadFloat(answer.bytes.data()), 4.0f);
    // Two bytes are no whole dword, so the mask is refused and not read past its end.
    EXPECT_EQ(Transfer(153, 0, {0x20, 0}).result, ZIV::kZivInvalidDataLength);

    // An exchange with a table the driver has no use for succeeds and changes nothing.
    EXPECT_EQ(Transfer(200, 0, {1, 2}).result, 0);
}

TEST_F(SimulatedDriverTest, WritesAndPages)
{
    simulator.SetRemote(true);
    simulator.SetRun(true);
    Bytes setpoint(4);
    drives::StoreFloat(setpoint.data(), 40);
    EXPECT_EQ(Write(108, setpoint), 0);
    // The setpoint of 40 reads back as 20.0 in table 78, with no tick in between.
    EXPECT_EQ(simulator.GetSimulatedValue(78), 20.0f);
    EXPECT_EQ(Write(108, {1, 2}), ZIV::kZivInvalidDataLength);
    // The lengths lie on the edge: 23 bytes are one short of block A and 11 one short of block B,
    // while exactly 12 are taken.
    EXPECT_EQ(Write(154, Bytes(23)), ZIV::kZivInvalidDataLength);
    EXPECT_EQ(Write(155, Bytes(11)), ZIV::kZivInvalidDataLength);
    EXPECT_EQ(Write(155, Bytes(12)), 0);
    // A plain write to the parameter table is accepted and dropped; records are stored only
    // through the exchange of WR_RD_Table.
    EXPECT_EQ(Write(9, Bytes(61)), 0);

    uint8_t page[64];
    // A fill other than zero shows whether the refused read left the page alone; a page of zeros
    // could not be told from an answer.
    std::memset(page, 0xA5, sizeof page);
    EXPECT_EQ(driver.RD_Page(0, 0x1000, 64, page), kNotServed);
    EXPECT_EQ(driver.WR_Page(0, 0x1000, 64, page), 0);
    EXPECT_EQ(page[0], 0xA5);
    // The page write reported success, yet the simulated value is the one from before it.
    EXPECT_EQ(simulator.GetSimulatedValue(78), 20.0f);
}

// A parameter or panel record as a drive sends it.
ZIV::ZivParameterRecord MakeRecord(uint32_t index, const wchar_t* name, float value)
{
    ZIV::ZivParameterRecord record;
    // The index takes the low ten bits and the flag sits just above them: index 1 gives 0x0401 and
    // 257 gives 0x0501. An index of 1024 or more would run into the flag.
    record.SetWord0(static_cast<uint16_t>(1u << 10 | index));
    record.bytes[2] = 0x12;
    record.bytes[3] = 4;
    record.SetFirstText(name);
    record.SetSecondText(name);
    record.SetUnitText(L"Hz");
    record.SetLimitLow(0);
    record.SetLimitHigh(400);
    record.SetValue2(value);
    record.SetValue(value);
    return record;
}

// Unlike MakeRecord, this leaves the bits above the index clear and stores limit and values as
// whole numbers. Writing them as floats would give other bytes, and the comparisons here are byte
// for byte.
ZIV::ZivParameterRecord MakePanelRecord(uint32_t index, uint32_t value)
{
    ZIV::ZivParameterRecord record;
    record.SetWord0(static_cast<uint16_t>(index));
    record.bytes[2] = 0x11;
    record.SetFirstText(L"Kontrast");
    record.SetSecondText(L"Contrast");
    record.SetDwordAt(ZIV::ZivParameterRecord::kLimitHighOffset, 100);
    record.SetDwordAt(ZIV::ZivParameterRecord::kValue2Offset, value);
    record.SetDwordAt(ZIV::ZivParameterRecord::kValueOffset, value);
    return record;
}

// Takes all kSize bytes, so a comparison also covers fields that a decoder might pass over.
Bytes RecordBytes(const ZIV::ZivParameterRecord& record)
{
    return Bytes(record.bytes, record.bytes + record.kSize);
}

// The drive of a document that holds two parameters and a panel record.
class SimulatedDocumentDriveTest : public SimulatedDriverTest {
protected:
    // The base class has already reset the simulator. The records go into the vector first and
    // ExchangeWithVector comes last, since it is the step that brings them to the simulator.
    SimulatedDocumentDriveTest()
    {
        DravikRecordDecoder(vector).ApplyParameterRecord(MakeRecord(1, L"Max. frequency", 50), nullptr);
        DravikRecordDecoder(vector).ApplyParameterRecord(MakeRecord(257, L"Language", 1), nullptr);
        DravikRecordDecoder(vector).ApplyMmiRecord(MakePanelRecord(0, 50), nullptr);
        simulator.ExchangeWithVector(vector);
    }

    Answer ReadRecord(uint16_t table, uint16_t index)
    {
        // The index goes low byte first, so 257 becomes 1, 1. The third byte travels along but
        // takes no part in finding the record.
        return Transfer(table, 1, {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), 5});
    }

    dravik::DravikParameterObjectVector vector;
};

TEST_F(SimulatedDocumentDriveTest, RecordsAnswerAsTheDocumentHoldsThem)
{
    const struct {
        uint16_t table;
        uint16_t index;
        uint8_t result;
        Bytes bytes;
    } cases[] = {
        {9, 1, 0, RecordBytes(MakeRecord(1, L"Max. frequency", 50))},
        {9, 257, 0, RecordBytes(MakeRecord(257, L"Language", 1))},
        // The index is ten bits of the request's first word.
        {9, 0xFC01, 0, RecordBytes(MakeRecord(1, L"Max. frequency", 50))},
        // An index the drive lacks: the read passes over it.
        {9, 2, ZIV::kZivSimulatorNoSuchRecord, {}},
        {90, 0, 0, RecordBytes(MakePanelRecord(0, 50))},
        // Past the last panel record the drive answers an empty one.
        {90, 1, 0, [] {
             ZIV::ZivParameterRecord end;
             end.ClearPanelRecord();
             return RecordBytes(end);
         }()},
    };
    for (const auto& c : cases) {
        const Answer answer = ReadRecord(c.table, c.index);
        EXPECT_EQ(answer.result, c.result) << c.table << " " << c.index;
        // The bytes are compared only on success: a refused query does not touch the buffer, which
        // then still holds the request.
        if (c.result == 0) {
            EXPECT_EQ(answer.bytes, c.bytes) << c.table << " " << c.index;
        }
    }
    // The index is a word, so a request of one byte is turned down before it is read.
    EXPECT_EQ(Transfer(9, 1, {1}).result, ZIV::kZivInvalidDataLength) << "no whole index";
}

TEST_F(SimulatedDocumentDriveTest, AWrittenRecordIsWhatLaterReadsAnswer)
{
    Bytes request = RecordBytes(MakeRecord(1, L"Max. frequency", 60));
    // One byte follows the record, as in a request that carries an access level. The echo must
    // contain it, while the later read must give the record without it.
    request.push_back(2);
    const Answer written = Transfer(9, 0, request);
    EXPECT_EQ(written.result, 0);
    EXPECT_EQ(written.bytes, request) << "the drive echoes what it took";
    EXPECT_EQ(ReadRecord(9, 1).bytes, RecordBytes(MakeRecord(1, L"Max. frequency", 60)));

    // A new index becomes a record of the drive.
    EXPECT_EQ(Transfer(90, 0, RecordBytes(MakePanelRecord(7, 3))).result, 0);
    EXPECT_EQ(ReadRecord(90, 7).bytes, RecordBytes(MakePanelRecord(7, 3)));
    // 59 bytes are less than one record, so nothing is stored.
    EXPECT_EQ(Transfer(9, 0, Bytes(59)).result, ZIV::kZivInvalidDataLength);

    // A document opened later brings its own records.
    dravik::DravikParameterObjectVector other;
    // The new document is empty, so the parameter written above must be gone and not merged into
    // it.
    simulator.ExchangeWithVector(other);
    EXPECT_EQ(ReadRecord(9, 1).result, ZIV::kZivSimulatorNoSuchRecord);
}

// The page a drive's network address is read from holds the document's
// address; a document without one a drive could have sent gets the
// emulator's default drive's.
TEST_F(SimulatedDocumentDriveTest, TheAddressPageHoldsTheDocumentsAddress)
{
    const Bytes standIn{0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0, 0};
    // An address counts only as six pairs of hex digits, in either case, joined by colons. Five
    // pairs, a letter beyond F, dashes, a trailing colon and an empty text all lead to the
    // default. The six bytes are followed by two zeros to fill the 8 that are read.
    const struct {
        const wchar_t* text;
        Bytes page;
    } cases[] = {
        {L"12:34:56:78:9A:bc", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0}},
        {L"FF:FF:FF:FF:FF:FF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {L"", standIn},
        {L"12:34:56:78:9A", standIn},
        {L"12:34:56:78:9A:BG", standIn},
        {L"12-34-56-78-9A-BC", standIn},
        {L"12:34:56:78:9A:BC:", standIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        // kCreateOrStore creates the property on the first pass and overwrites it on the later
        // ones; the simulator gets the new text from the exchange that follows.
        vector.CreateAndSet(0x1D0001, L"value", std::wstring(c.text), zk::PropertySetMode::kCreateOrStore, nullptr);
        simulator.ExchangeWithVector(vector);
        // Filled with 0xA5 so that the two zeros at the end must come from the driver.
        Bytes page(8, 0xA5);
        EXPECT_EQ(driver.RD_Page(1, 0x1000180, static_cast<uint8_t>(page.size()), page.data()), 0);
        EXPECT_EQ(page, c.page);
    }
}

// The arguments are plausible but have no effect; what counts is that each call reports success
// with no library behind it.
TEST_F(SimulatedDriverTest, TheLinkCallsSucceedWithoutALibrary)
{
    EXPECT_FALSE(driver.HasLibrary());
    uint8_t address = 1;
    char login[] = "x";
    EXPECT_EQ(driver.SetCOMPort(1, 38400), 0);
    EXPECT_EQ(driver.SetCOMPortEx(1, 38400, 0), 0);
    EXPECT_EQ(driver.SetContrDataFormat(0), 0);
    EXPECT_EQ(driver.SetBusAdr(1, &address), 0);
    EXPECT_EQ(driver.Online(), 0);
    EXPECT_EQ(driver.Login(login), 0);
    driver.Offline();
}

// The wait of a read holds nothing: the GUI thread ticks meanwhile.
TEST(SimulatedDriverWait, TheReadWaitHoldsNoLock)
{
    zktest::ManualClock clock;
    DravikSimulator simulator(clock, 1);
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool released = false;
    // The driver's wait parks the reader thread here until the test releases it, which holds the
    // read open for as long as the test needs.
    DEZ_OV_Simulation driver(simulator, [&] {
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    // The reader thread writes both of these, so the test looks at them only after join.
    ZivBuffer buffer;
    uint8_t result = 0xFF;
    std::thread reader([&] { result = driver.RD_Table(88, &buffer.length, buffer.data); });
    {
        std::unique_lock lock(mutex);
        // The predicate covers the case that the reader got to its wait before this thread began
        // to listen, when the notification alone would be missed.
        changed.wait(lock, [&] { return waiting; });
    }
    clock.AdvanceMs(2000);
    // The reader is still inside its wait. If RD_Table held the simulator's lock across it, this
    // tick would block and the test would hang.
    simulator.OnTick(clock.Monotonic());
    EXPECT_EQ(simulator.GetState(), 2u);
    {
        // The flag changes under the mutex, so the waiting thread cannot miss it between its check
        // and its sleep.
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    reader.join();
    EXPECT_EQ(result, 0);
    // State 2 came about only during the wait, so a driver that fetched the value first would
    // answer an older one.
    EXPECT_EQ(drives::LoadDword(buffer.data), 2u) << "read after the wait";
}

// Uses the default constructor, hence the process's simulator and a real sleep. Only the lower
// bound of 20 ms is checked, because a sleep may last longer than asked on a busy machine.
TEST(SimulatedDriverWait, TheProcessDriverWaitsLikeADrive)
{
    DEZ_OV_Simulation driver;
    ZivBuffer buffer;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.RD_Table(99, &buffer.length, buffer.data), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(DEZ_OV_Simulation::kReadWaitMs));
}

// Timer ticks on this thread and reads of a communication thread at once.
TEST(SimulatorThreads, TicksAndReadsAtOnce)
{
    zktest::ManualClock clock;
    DravikSimulator simulator(clock, 3);
    simulator.Reset();
    // Both are shared between the threads without a lock, so they must be atomic.
    std::atomic<bool> done{false};
    std::atomic<int> passes{0};
    std::thread reader([&] {
        DEZ_OV_Simulation driver(simulator, [] {});
        ZivBuffer buffer;
        while (!done) {
            for (uint16_t table : {73, 75, 88, 101, 115})
                driver.RD_Table(table, &buffer.length, buffer.data);
            // The buffer serves for every call and each one may change the length, so it is set
            // anew before each request.
            buffer.length = 2;
            buffer.data[0] = 135;
            buffer.data[1] = 74;
            driver.WR_RD_Table(1, 0, &buffer.length, buffer.data);
            driver.WR_RD_Table(1, 1, &buffer.length, buffer.data);
            buffer.length = 4;
            drives::StoreFloat(buffer.data, 60);
            driver.WR_Table(108, buffer.length, buffer.data);
            ++passes;
        }
    });
    // Ticks go on until the reader has run through its reads many times.
    for (int tick = 0; tick < 600 || passes < 200; ++tick) {
        clock.AdvanceMs(DravikSimulator::kTickMs);
        simulator.OnTick(clock.Monotonic());
        // The run starts at tick 300, so reads meet both a standing and a running drive. The loop
        // makes at least 600 ticks, so this point is always reached.
        if (tick == 300) {
            simulator.SetRemote(true);
            simulator.SetRun(true);
        }
        // The value is of no interest; the call competes with the reader, which is setting the
        // scope channels.
        simulator.GetScopeValue(135);
    }
    done = true;
    // After join nothing else touches the simulator, so the last tick and the checks below give
    // the same result however the threads ran.
    reader.join();
    clock.AdvanceMs(DravikSimulator::kTickMs);
    simulator.OnTick(clock.Monotonic());
    EXPECT_EQ(simulator.GetState(), 3u);
    // The reader's last setpoint was 60, which table 78 answers as 30.0, just as 40 gave 20.0
    // above.
    EXPECT_EQ(simulator.GetSimulatedValue(78), 30.0f);
}

// Delivers what workers queued, as the GUI thread's idle time does.
void DeliverPending()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app->HasPendingEvents())
        app->ProcessPendingEvents();
}

// Writes each reply as one line of text in the order of arrival, so a test can compare a whole
// conversation at once.
class ReplyLines : public wxEvtHandler {
public:
    ReplyLines()
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO,
             [this](ZIV::DravikConnectInfoWxEvent& e) { lines.push_back("connect-info " + std::to_string(e.GetState())); });
        Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& e) {
            // A 32-bit id takes at most 11 characters with the 0x and the terminator.
            char id[16];
            std::snprintf(id, sizeof id, "0x%X", e.GetValue().id);
            lines.push_back(std::string("value ") + id + " result=" + std::to_string(e.GetValue().result));
        });
    }
    zkx::ReplyToken Token() const { return target_.GetToken(); }
    // Events are delivered on each try, because lines grows only when this thread handles them;
    // sleeping alone would wait in vain.
    bool WaitForLines(size_t count)
    {
        return zktest::WaitUntil([&] {
            DeliverPending();
            return lines.size() >= count;
        });
    }

    std::vector<std::string> lines;

private:
    // Declared after lines, so it is destroyed first and no reply finds its target while the
    // members go away.
    zkx::ReplyTarget target_{*this};
};

// A thread on the port a simulator document makes talks to the process's
// simulator; what it does not have fails that read alone and keeps the link.
TEST(SimulatorComThread, ConnectsAndReadsWithoutALibrary)
{
    // Counted before the thread exists and compared at the end: an equal number shows that the
    // connection kept no library copy from the pool.
    const size_t unused = ZIV::GetZivLibraryCopyPool().CountUnused();
    ReplyLines owner;
    auto thread = ZIV::CreateSimulatorComThread();
    ASSERT_TRUE(thread);
    // The reply target and the connect request are in place before Start, so the first event
    // already has somewhere to go.
    thread->ExchangeDefaultReplyTarget(owner.Token());
    const zkx::DevicePort port(zkx::DevicePort::Simulator, L"", L"", L"", L"");
    ASSERT_TRUE(ZIV::PostConnect(thread.get(), port.ToString(), zkx::kNoReplyTarget));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(1));
    EXPECT_EQ(owner.lines[0], "connect-info 0");

    // Each request waits for its reply before the next is posted, which fixes the order of the
    // lines.
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x60049));
    ASSERT_TRUE(owner.WaitForLines(2));
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x20005));
    ASSERT_TRUE(owner.WaitForLines(3));
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x10000));
    ASSERT_TRUE(owner.WaitForLines(4));
    // The second read fails with 30, the code for a parameter the drive lacks. The third still
    // succeeds, which shows that the link survived.
    EXPECT_EQ(owner.lines, (std::vector<std::string>{"connect-info 0", "value 0x60049 result=0",
                                                      "value 0x20005 result=30", "value 0x10000 result=0"}));
    EXPECT_EQ(ZIV::GetZivLibraryCopyPool().CountUnused(), unused);

    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
    // Delivers what the thread queued while stopping, as long as the owner is still there to
    // receive it.
    DeliverPending();
}


// A value read over the simulated driver, decoded as the document decodes
// its reply, gives the very float the simulator answered. A twin simulator
// on the same clock and seed tells what that answer is; the noisy tables
// give floats with every mantissa bit in use.
TEST(SimulatorValueReads, EachValueDecodesToTheSimulatorsAnswer)
{
    zktest::ManualClock clock;
    DravikSimulator simulator(clock, 5);
    DravikSimulator twin(clock, 5);
    simulator.Reset();
    twin.Reset();
    ZIV::Connection::Services services;
    // Replaces the driver the connection would make itself, so the thread talks to this test's
    // simulator and its reads do not sleep.
    services.makeDriver = [&](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
        return std::make_unique<DEZ_OV_Simulation>(simulator, [] {});
    };
    // The thread is never started: Connect and Run are called directly on the test's own thread,
    // so each reply is queued by the time Run returns.
    const auto thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
    std::vector<ZIV::ZivValueBuffer> replies;
    wxEvtHandler owner;
    owner.Bind(ZIV::DravikEVT_VALUE, [&](ZIV::DravikValueWxEvent& e) { replies.push_back(e.GetValue()); });
    const zkx::ReplyTarget target(owner);
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    const std::wstring port = zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L"").ToString();
    ASSERT_EQ(thread->Connect(port), ZIV::kZivOk);

    dravik::DravikParameterObjectVector vector;
    for (int pass = 0; pass < 3; ++pass) {
        for (const uint16_t table : {73, 74, 75, 76, 77, 78, 96, 97, 98, 100, 101, 102, 104, 106, 107}) {
            // Actual values and simulation values read the same tables.
            for (const zkx::NativeID group : {0x60000u, 0x220000u}) {
                const zkx::NativeID id = group | table;
                SCOPED_TRACE(testing::Message() << std::hex << id);
                // The twin is asked once for each read over the driver, in the same order. An
                // extra read on one side could put the two noise sequences out of step.
                const float answer = twin.GetSimulatedValue(table);
                ZIV::DravikReadValueCommand read(id);
                read.Run(thread.get());
                DeliverPending();
                // Exactly one reply per read; the list is cleared at the end of each turn so that
                // this holds for the next.
                ASSERT_EQ(replies.size(), 1u);
                EXPECT_EQ(replies[0].result, ZIV::kZivOk);
                const std::span<const uint8_t> data(replies[0].data, ZIV::ZivValueBuffer::kDataSize);
                EXPECT_TRUE(dravik::ApplyValueReply(vector, id, data, {}, nullptr));
                // Every float converts to double without loss, so the comparison can be exact. The
                // fallback of -1 would show a value that was not decoded.
                EXPECT_EQ(vector.GetDouble(id, L"value", -1), double{answer});
                replies.clear();
            }
        }
        clock.AdvanceMs(1000);
    }
}

// The tables a drive's whole read asks for that the simulator does not
// compute answer the values of its document: read over the simulated driver
// and decoded as the document decodes its replies, each value comes back as
// the document held it.
class SimulatorDocumentReads : public testing::Test {
protected:
    SimulatorDocumentReads()
    {
        simulator.Reset();
        ZIV::Connection::Services services;
        services.makeDriver = [this](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
            return std::make_unique<DEZ_OV_Simulation>(simulator, [] {});
        };
        thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
        owner.Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& e) { replies.push_back(e.GetValue()); });
        thread->ExchangeDefaultReplyTarget(target.GetToken());
    }

    // The reply to reading id, decoded into a vector of its own.
    ZIV::ZivValueBuffer Read(zkx::NativeID id, dravik::DravikParameterObjectVector& into,
                             const dravik::ValueReplyContext& context)
    {
        // Runs the read on the calling thread; the reply still comes as an event and is in replies
        // only after DeliverPending.
        ZIV::DravikReadValueCommand(id).Run(thread.get());
        DeliverPending();
        EXPECT_EQ(replies.size(), 1u);
        // A failed expectation does not end the test, so an empty list gives a default reply
        // instead of reading its missing first element.
        const ZIV::ZivValueBuffer reply = replies.empty() ? ZIV::ZivValueBuffer{} : replies.front();
        replies.clear();
        EXPECT_EQ(reply.result, ZIV::kZivOk) << std::hex << id;
        // The decoder needs the form the reply arrived in, so it is set on a copy and the caller's
        // context stays fit for other reads.
        dravik::ValueReplyContext withForm = context;
        withForm.form = reply.layout;
        EXPECT_TRUE(dravik::ApplyValueReply(into, reply.id, std::span(reply.data, ZIV::ZivValueBuffer::kDataSize),
                                            withForm, nullptr))
            << std::hex << id;
        return reply;
    }

    // Changes only the document; the simulator answers from it after the test has called
    // ExchangeWithVector.
    void Put(zkx::NativeID id, const zk::VariantValue& value, std::wstring_view key = L"value")
    {
        document.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    zktest::ManualClock clock;
    // Declared before the thread, whose driver refers to it, so the thread's connection is gone
    // before the simulator is.
    DravikSimulator simulator{clock, 9};
    dravik::DravikParameterObjectVector document;
    std::shared_ptr<ZIV::DravikComThread> thread;
    std::vector<ZIV::ZivValueBuffer> replies;
    wxEvtHandler owner;
    const zkx::ReplyTarget target{owner};
};

TEST_F(SimulatorDocumentReads, EachTableDecodesToTheDocumentsValues)
{
    // Each id is a group with the number of the value in its low part, and the reads below ask for
    // a group as a whole or for a single id. The fractions, such as 4.5 and 1.25, are exact in
    // binary and so survive a trip through a float unchanged.
    Put(0x30001, true);
    Put(0x30002, false);
    Put(0x30004, true);
    Put(0x3000F, true);
    Put(0x30005, true);
    Put(0x30007, true);
    Put(0x30009, uint32_t{37});
    Put(0x30021, 4.5);
    Put(0x30022, 1.25);
    Put(0x30023, 12.5);
    Put(0x30024, 3.0);
    Put(0x80001, true);
    Put(0x80002, false);
    Put(0x80004, true);
    Put(0xA0001, 400.0);
    Put(0xA0002, 565.0);
    Put(0xA0003, 24.0);
    Put(0x50001, std::wstring(L"01.10"));
    Put(0x50002, std::wstring(L"b3.90"));
    Put(0x50003, std::wstring(L"02.05"));
    Put(0x50004, std::wstring(L"12"));
    Put(0x50005, std::wstring(L"20260115"));
    Put(0x50006, std::wstring(L"SY12345678901"));
    Put(0x5000C, std::wstring(L"MP"));
    Put(0x50008, uint32_t{2026});
    Put(0x50009, uint32_t{7});
    Put(0xC0001, std::wstring(L"03.90"));
    Put(0xC0002, std::wstring(L"01.25"));
    Put(0xC0003, std::wstring(L"02.12"));
    Put(0x150011, true);
    Put(0x150012, true);
    // Counters are kept under count and not under value. Only two of them are set, and the last
    // loop of this test relies on the others being absent.
    Put(0x130002, uint32_t{3}, L"count");
    Put(0x13003F, uint32_t{12}, L"count");
    Put(0x6008B, 58.0);
    Put(0x60090, 8.0, L"unscaled_value");
    Put(0x70098, uint32_t{11});
    // A negative number, which would come back as a large positive one if its sign were lost on
    // the way.
    Put(0x24006D, int32_t{-3});
    Put(0x1400D1, uint32_t{2});
    simulator.ExchangeWithVector(document);
    ASSERT_EQ(thread->Connect(zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L"").ToString()),
              ZIV::kZivOk);

    // A board and features under which every decoder takes its whole table.
    dravik::ValueReplyContext context;
    context.board = 9;
    context.features.bytes[0] = 0x20;
    context.features.bytes[5] = 0x60;
    // Differs from the other context in the board alone, and serves the one group that is read
    // with it, 0x150000.
    dravik::ValueReplyContext safeTorqueOff = context;
    safeTorqueOff.board = 3;
    const struct {
        zkx::NativeID id;
        const dravik::ValueReplyContext& context;
        std::vector<zkx::NativeID> values;
    } cases[] = {
        {0x30000, context, {0x30001, 0x30002, 0x30004, 0x3000F, 0x30005, 0x30007, 0x30009, 0x30021, 0x30022, 0x30023, 0x30024}},
        {0x80000, context, {0x80001, 0x80002, 0x80004}},
        {0xA0000, context, {0xA0001, 0xA0002, 0xA0003}},
        {0x50000, context, {0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x50006, 0x5000C, 0x50008, 0x50009}},
        {0xC0000, context, {0xC0001, 0xC0002, 0xC0003}},
        {0x150000, safeTorqueOff, {0x150011, 0x150012}},
        {0x6008B, context, {0x6008B}},
        {0x70098, context, {0x70098}},
        {0x24006D, context, {0x24006D}},
        {0x1400D1, context, {0x1400D1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        // A new vector for each case, so a value can only come from the read at hand.
        dravik::DravikParameterObjectVector read;
        Read(c.id, read, c.context);
        for (const zkx::NativeID id : c.values)
            EXPECT_EQ(read.GetValue(id, L"value", {}), document.GetValue(id, L"value", {})) << std::hex << id;
    }

    dravik::DravikParameterObjectVector scaled;
    Read(0x60090, scaled, context);
    EXPECT_EQ(scaled.GetDouble(0x60090, L"unscaled_value", -1), 8.0) << "the raw number the document scales";

    dravik::DravikParameterObjectVector counters;
    Read(0x130000, counters, context);
    // All 63 counters are checked. For one the document lacks, the document's side gives 0 while
    // the read side would give 99, so the drive must really have answered it as 0.
    for (zkx::NativeID id = 0x130001; id <= 0x13003F; ++id)
        EXPECT_EQ(counters.GetULong(id, L"count", 99), document.GetULong(id, L"count", 0)) << std::hex << id;
}

TEST_F(SimulatorDocumentReads, TheComputedValuesComeBeforeTheDocuments)
{
    // The low parts of these ids are tables 73 and 88, which the simulator computes itself. The
    // document's 42 and 9 are there only to show up if the order of the lookups were wrong.
    Put(0x60049, 42.0);
    Put(0x70058, uint32_t{9});
    simulator.ExchangeWithVector(document);
    ASSERT_EQ(thread->Connect(zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L"").ToString()),
              ZIV::kZivOk);
    dravik::DravikParameterObjectVector read;
    Read(0x60049, read, {});
    EXPECT_EQ(read.GetDouble(0x60049, L"value", -1), 0.0) << "the drive stands still";
    Read(0x70058, read, {});
    // The fallback of 99 sets an answered 0 apart from a value that was never decoded.
    EXPECT_EQ(read.GetULong(0x70058, L"value", 99), 0u) << "the state after the reset";
}

} // namespace
