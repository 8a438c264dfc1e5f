/*
 * Checks the driver that answers a drive's table, page and link calls from a simulator, first
 * alone and then under a communication thread. The fixture tests call the driver directly and
 * compare result codes, lengths and bytes. The wait and thread tests run reads and simulator ticks
 * at the same time, so what they share is one simulator and one hand-moved clock. The last two
 * tests go through the whole path: a request reaches the communication thread object, the driver
 * answers, and the reply comes back as a wx event that has to be pumped on the test's own thread.
 */
#include "drives/dravik/ziv_dez_ov_simulation.h"

#include "drives/dravik/dravik_com_thread.h"
#include "drives/dravik/dravik_post_helpers.h"
#include "drives/dravik/dravik_read_value_command.h"
#include "drives/dravik/dravik_reply_events.h"
#include "drives/dravik/dravik_simulator.h"
#include "drives/dravik/dravik_value_reply_dispatch.h"
#include "drives/dravik/ziv_buffer.h"
#include "drives/dravik/ziv_byte_order.h"
#include "drives/dravik/ziv_result.h"
#include "drives/dravik/ziv_value_buffer.h"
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

using dravik::DravikSimulator;
using ZIV::DEZ_OV_Simulation;
using ZIV::ZivBuffer;
using Bytes = std::vector<uint8_t>;

// The result for a table or mode the driver does not answer. The communication thread test sees
// the same number as text, in "result=41".
constexpr uint8_t kNotServed = 41;

// A driver on its own simulator whose reads do not wait.
class SimulatedDriverTest : public testing::Test {
protected:
    SimulatedDriverTest() { simulator.Reset(); }

    struct Answer {
        uint8_t result;
        Bytes bytes;
    };

    // The length the driver leaves in the buffer decides how many bytes are returned, so a refused
    // read shows up as an empty answer.
    Answer Read(uint16_t table)
    {
        ZivBuffer buffer;
        const uint8_t result = driver.RD_Table(table, &buffer.length, buffer.data);
        return {result, Bytes(buffer.data, buffer.data + buffer.length)};
    }

    // The length goes both ways: it holds the request's size before the call and the answer's size
    // after it. A call that leaves the buffer alone therefore returns the request itself. The copy
    // has no bounds check, so a request must fit the buffer, and its size must fit in eight bits.
    Answer Transfer(uint16_t table, uint8_t mode, const Bytes& request)
    {
        ZivBuffer buffer;
        buffer.length = static_cast<uint8_t>(request.size());
        std::copy(request.begin(), request.end(), buffer.data);
        const uint8_t result = driver.WR_RD_Table(table, mode, &buffer.length, buffer.data);
        return {result, Bytes(buffer.data, buffer.data + buffer.length)};
    }

    // Takes the bytes by value, so the driver gets a writable pointer and the caller's vector
    // stays as it was.
    uint8_t Write(uint16_t table, Bytes bytes)
    {
        return driver.WR_Table(table, static_cast<uint8_t>(bytes.size()), bytes.data());
    }

    // The order of these three matters: the simulator is built on the clock and the driver on the
    // simulator, and they are destroyed in reverse.
    zktest::ManualClock clock;
    DravikSimulator simulator{clock, 7};
    DEZ_OV_Simulation driver{simulator, [] {}};
};

TEST_F(SimulatedDriverTest, TableReadsAnswerByTable)
{
    // Table, expected result, expected byte count. Most tables hold one 4-byte value, while 85 and
    // 115 hold blocks of 28 and 24 bytes.
    const struct {
        uint16_t table;
        uint8_t result;
        size_t length;
    } cases[] = {
        {73, 0, 4},  {74, 0, 4},  {75, 0, 4},  {76, 0, 4},  {77, 0, 4},  {78, 0, 4},   {96, 0, 4},
        {97, 0, 4},  {98, 0, 4},  {100, 0, 4}, {101, 0, 4}, {102, 0, 4}, {104, 0, 4},  {106, 0, 4},
        {107, 0, 4}, {88, 0, 4},  {85, 0, 28}, {115, 0, 24}, {117, 0, 4}, {118, 0, 4}, {119, 0, 4},
        {141, 0, 4}, {99, kNotServed, 0}, {2, kNotServed, 0}, {9, kNotServed, 0}, {230, kNotServed, 0},
    };
    for (const auto& c : cases) {
        const Answer answer = Read(c.table);
        EXPECT_EQ(answer.result, c.result) << c.table;
        EXPECT_EQ(answer.bytes.size(), c.length) << c.table;
    }
    EXPECT_EQ(Read(85).bytes, Bytes(28, 0));
    for (uint16_t table : {117, 118, 119, 141})
        EXPECT_EQ(Read(table).bytes, Bytes(4, 0)) << table;
    const Answer temperature = Read(76);
    EXPECT_NEAR(ZIV::LoadFloat(temperature.bytes.data()), 22.7, 0.11);

    // Table 88 carries the simulator's state as a little-endian dword, so state 3 reads as the
    // bytes 3, 0, 0, 0.
    simulator.SetRemote(true);
    simulator.SetRun(true);
    EXPECT_EQ(Read(88).bytes, (Bytes{3, 0, 0, 0}));
}

TEST_F(SimulatedDriverTest, QueriesAndExchanges)
{
    // A query of 116 answers without data: the request byte stays.
    Answer answer = Transfer(116, 1, {5});
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.bytes, Bytes{5});

    // Mode 1 is a query and mode 0 an exchange, and a table may serve just one of them: 153 is
    // refused here but accepts an exchange below.
    for (uint16_t table : {9, 90, 2, 153})
        EXPECT_EQ(Transfer(table, 1, {5}).result, kNotServed) << table;
    // Table 1 serves modes 0 and 1, so this refusal is due to the mode and not to the table.
    EXPECT_EQ(Transfer(1, 2, {}).result, kNotServed);
    EXPECT_EQ(Transfer(9, 5, {}).result, kNotServed);

    EXPECT_EQ(Transfer(1, 1, {}).bytes.size(), 0u) << "no channels yet";
    // The exchange sets up a channel. The same query that gave no bytes before it now gives 8,
    // with a float in the last four.
    EXPECT_EQ(Transfer(1, 0, {135, 73, 0, 0, 0, 0}).result, 0);
    answer = Transfer(1, 1, {});
    EXPECT_EQ(answer.result, 0);
    ASSERT_EQ(answer.bytes.size(), 8u);
    EXPECT_EQ(ZIV::LoadFloat(&answer.bytes[4]), 0.0f);

    EXPECT_EQ(Transfer(153, 0, {0x20, 0, 0, 0}).result, 0);
    std::array<uint8_t, 24> blockA{};
    // The 1.5 at offset 8 of the written block shows in the first float of table 115, which then
    // reads 4.0.
    ZIV::StoreFloat(&blockA[8], 1.5f);
    EXPECT_EQ(Write(154, Bytes(blockA.begin(), blockA.end())), 0);
    answer = Read(115);
    EXPECT_EQ(ZIV::LoadFloat(answer.bytes.data()), 4.0f);
    EXPECT_EQ(Transfer(153, 0, {0x20, 0}).result, ZIV::kZivInvalidDataLength);

    // Unlike a query, an exchange with a table that has no special handling here still answers 0.
    EXPECT_EQ(Transfer(200, 0, {1, 2}).result, 0);
}

TEST_F(SimulatedDriverTest, WritesAndPages)
{
    simulator.SetRemote(true);
    simulator.SetRun(true);
    Bytes setpoint(4);
    ZIV::StoreFloat(setpoint.data(), 40);
    EXPECT_EQ(Write(108, setpoint), 0);
    // The value in table 78 is half the setpoint, 40 giving 20, and it is there at once, without a
    // tick.
    EXPECT_EQ(simulator.GetSimulatedValue(78), 20.0f);
    EXPECT_EQ(Write(108, {1, 2}), ZIV::kZivInvalidDataLength);
    // One byte less than the full block is refused: 154 takes 24 bytes and 155 takes 12.
    EXPECT_EQ(Write(154, Bytes(23)), ZIV::kZivInvalidDataLength);
    EXPECT_EQ(Write(155, Bytes(11)), ZIV::kZivInvalidDataLength);
    EXPECT_EQ(Write(155, Bytes(12)), 0);
    EXPECT_EQ(Write(9, Bytes(61)), 0);

    uint8_t page[64];
    // The fill pattern would show a refused page read that still wrote to the start of the
    // caller's memory.
    std::memset(page, 0xA5, sizeof page);
    EXPECT_EQ(driver.RD_Page(0, 0x1000, 64, page), kNotServed);
    EXPECT_EQ(driver.WR_Page(0, 0x1000, 64, page), 0);
    EXPECT_EQ(page[0], 0xA5);
    EXPECT_EQ(simulator.GetSimulatedValue(78), 20.0f);
}

TEST_F(SimulatedDriverTest, TheLinkCallsSucceedWithoutALibrary)
{
    EXPECT_FALSE(driver.HasLibrary());
    uint8_t address = 1;
    // An array and not a literal, because the login call is handed a writable char pointer.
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
    // This wait stands in for the driver's own. It reports that the read has arrived, then blocks
    // until the test lets it go.
    DEZ_OV_Simulation driver(simulator, [&] {
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    ZivBuffer buffer;
    uint8_t result = 0xFF;
    std::thread reader([&] { result = driver.RD_Table(88, &buffer.length, buffer.data); });
    {
        std::unique_lock lock(mutex);
        // Without this the tick below could run before the read had begun, and the test would
        // prove nothing.
        changed.wait(lock, [&] { return waiting; });
    }
    // If the read held the simulator's lock while waiting, this tick would block for good, as the
    // release comes only afterwards.
    clock.AdvanceMs(2000);
    simulator.OnTick(clock.Monotonic());
    EXPECT_EQ(simulator.GetState(), 2u);
    {
        // Set under the mutex, so the reader cannot miss the wake-up between testing the flag and
        // going to sleep.
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ZIV::LoadDword(buffer.data), 2u) << "read after the wait";
}

TEST(SimulatedDriverWait, TheProcessDriverWaitsLikeADrive)
{
    DEZ_OV_Simulation driver;
    ZivBuffer buffer;
    const auto start = std::chrono::steady_clock::now();
    // A refused table has to take the full wait too. Only the lower bound is checked, since a busy
    // machine may add any delay.
    EXPECT_EQ(driver.RD_Table(99, &buffer.length, buffer.data), kNotServed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(DEZ_OV_Simulation::kReadWaitMs));
}

// Timer ticks on this thread and reads of a communication thread at once.
TEST(SimulatorThreads, TicksAndReadsAtOnce)
{
    zktest::ManualClock clock;
    DravikSimulator simulator(clock, 3);
    simulator.Reset();
    std::atomic<bool> done{false};
    std::atomic<int> passes{0};
    std::thread reader([&] {
        DEZ_OV_Simulation driver(simulator, [] {});
        ZivBuffer buffer;
        while (!done) {
            for (uint16_t table : {73, 75, 88, 101, 115})
                driver.RD_Table(table, &buffer.length, buffer.data);
            // Each call may overwrite the length, so it is set again before every request that
            // depends on it. The last read above, of table 115, leaves 24 there.
            buffer.length = 2;
            buffer.data[0] = 135;
            buffer.data[1] = 74;
            driver.WR_RD_Table(1, 0, &buffer.length, buffer.data);
            driver.WR_RD_Table(1, 1, &buffer.length, buffer.data);
            buffer.length = 4;
            ZIV::StoreFloat(buffer.data, 60);
            driver.WR_Table(108, buffer.length, buffer.data);
            ++passes;
        }
    });
    // Ticks go on until the reader has run through its reads many times.
    for (int tick = 0; tick < 600 || passes < 200; ++tick) {
        clock.AdvanceMs(DravikSimulator::kTickMs);
        simulator.OnTick(clock.Monotonic());
        if (tick == 300) {
            simulator.SetRemote(true);
            simulator.SetRun(true);
        }
        simulator.GetScopeValue(135);
    }
    // The reader finishes its current pass before it sees this. After the join no setpoint write
    // can start another ramp, so the final state is fixed: a setpoint of 60 settles at 30.
    done = true;
    reader.join();
    // Each setpoint write starts a ramp in state 3; the next tick settles it.
    clock.AdvanceMs(DravikSimulator::kTickMs);
    simulator.OnTick(clock.Monotonic());
    EXPECT_EQ(simulator.GetState(), 7u);
    EXPECT_EQ(simulator.GetSimulatedValue(78), 30.0f);
}

// Delivers what workers queued, as the GUI thread's idle time does.
void DeliverPending()
{
    // Needs a wx application object, as GetInstance gives null without one. The loop also delivers
    // events that a handler queues while it runs.
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app->HasPendingEvents())
        app->ProcessPendingEvents();
}

// Turns replies into text lines in order of arrival. The handlers run inside DeliverPending on the
// test's thread, so the list needs no lock.
class ReplyLines : public wxEvtHandler {
public:
    ReplyLines()
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO,
             [this](ZIV::DravikConnectInfoWxEvent& e) { lines.push_back("connect-info " + std::to_string(e.GetState())); });
        Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& e) {
            char id[16];
            std::snprintf(id, sizeof id, "0x%X", e.GetValue().id);
            lines.push_back(std::string("value ") + id + " result=" + std::to_string(e.GetValue().result));
        });
    }
    zkx::ReplyToken Token() const { return target_.GetToken(); }
    bool WaitForLines(size_t count)
    {
        // Events are pumped on each try, because a queued reply reaches the list only when this
        // thread processes it. More lines than asked for also end the wait, so callers compare the
        // contents themselves.
        return zktest::WaitUntil([&] {
            DeliverPending();
            return lines.size() >= count;
        });
    }

    std::vector<std::string> lines;

private:
    zkx::ReplyTarget target_{*this};
};

// A thread on the port a simulator document makes talks to the process's
// simulator; what it does not serve fails that read alone and keeps the link.
TEST(SimulatorComThread, ConnectsAndReadsWithoutALibrary)
{
    const size_t unused = ZIV::GetZivLibraryCopyPool().CountUnused();
    ReplyLines owner;
    auto thread = ZIV::CreateSimulatorComThread();
    ASSERT_TRUE(thread);
    thread->ExchangeDefaultReplyTarget(owner.Token());
    const zkx::DevicePort port(zkx::DevicePort::Simulator, L"", L"", L"", L"");
    // Posted before the thread starts, so it waits in the queue. It names no reply target, and the
    // answer reaches the owner through the default one set above.
    ASSERT_TRUE(ZIV::PostConnect(thread.get(), port.ToString(), zkx::kNoReplyTarget));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(owner.WaitForLines(1));
    EXPECT_EQ(owner.lines[0], "connect-info 0");

    // One request at a time, each answered before the next, which fixes the order of the lines.
    // The success after the 41 shows that the link outlived the refused read.
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x60049));
    ASSERT_TRUE(owner.WaitForLines(2));
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x20005));
    ASSERT_TRUE(owner.WaitForLines(3));
    ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), 0x10000));
    ASSERT_TRUE(owner.WaitForLines(4));
    EXPECT_EQ(owner.lines, (std::vector<std::string>{"connect-info 0", "value 0x60049 result=0",
                                                      "value 0x20005 result=41", "value 0x10000 result=0"}));
    // An equal count shows that the simulator connection kept no library copy from the pool.
    EXPECT_EQ(ZIV::GetZivLibraryCopyPool().CountUnused(), unused);

    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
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
    // Holds the simulator by reference, so the simulator must outlive the thread object, which it
    // does by being declared earlier.
    services.makeDriver = [&](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
        return std::make_unique<DEZ_OV_Simulation>(simulator, [] {});
    };
    // Never started as a thread: the connect and the read commands are called directly, so
    // everything here runs on the test's thread.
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
                // The group sits above the low 16 bits and the table within them: 0x60000 with
                // table 73 gives 0x60049.
                const zkx::NativeID id = group | table;
                SCOPED_TRACE(testing::Message() << std::hex << id);
                // The twin is asked once for each read, in the same order. An extra call on either
                // side could put the two noise sequences out of step.
                const float answer = twin.GetSimulatedValue(table);
                ZIV::DravikReadValueCommand read(id);
                read.Run(thread.get());
                DeliverPending();
                ASSERT_EQ(replies.size(), 1u);
                EXPECT_EQ(replies[0].result, ZIV::kZivOk);
                const std::span<const uint8_t> data(replies[0].data, ZIV::ZivValueBuffer::kDataSize);
                EXPECT_TRUE(dravik::ApplyValueReply(vector, id, data, {}, nullptr));
                // A float converts to double without loss, so exact equality holds only if no bit
                // changed on the way.
                EXPECT_EQ(vector.GetDouble(id, L"value", -1), double{answer});
                replies.clear();
            }
        }
        // One step moves both simulators, since they share the clock, and each pass compares
        // values at a new time.
        clock.AdvanceMs(1000);
    }
}

} // namespace
