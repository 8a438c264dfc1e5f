/*
 * Checks that the helpers pick the drive family by the thread's class and refuse everything else.
 * A stand-alone thread class that counts its queued commands shows that a refused request leaves
 * no trace, while unstarted threads of both families accept all three requests. No drive is
 * needed.
 */
#include "documents/com_thread_helpers.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/link/solvane_drive_support.h"

#include <gtest/gtest.h>

namespace {

// A thread of neither family.
class OtherThread : public InverterComThread {
public:
    int Connect(const std::wstring&) override { return 0; }
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return {}; }

    size_t QueuedCount() { return queued_; }
    // Counts and then passes the command on to the base, so a command sent here by mistake would
    // show up in the count.
    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t timeoutMs) override
    {
        ++queued_;
        return InverterComThread::QueueCommand(std::move(command), timeoutMs);
    }

private:
    // Only satisfies the interface; a Solvane connection must not make the thread pass for a
    // Solvane thread.
    Solvane::Connection connection_;
    size_t queued_ = 0;
};

TEST(ComThreadHelpersTest, CommandsGoToThreadsOfEitherFamilyOnly)
{
    EXPECT_FALSE(SendConnect(nullptr, L"serial.ziv:COM3"));
    EXPECT_FALSE(SendDisconnect(nullptr));
    EXPECT_FALSE(RequestValueNormal(nullptr, 0x20001));

    OtherThread other;
    EXPECT_FALSE(SendConnect(&other, L"serial.ziv:COM3"));
    EXPECT_FALSE(SendDisconnect(&other));
    EXPECT_FALSE(RequestValueNormal(&other, 0x20001));
    // False alone could also mean a hand-over that timed out; the count shows that none was tried.
    EXPECT_EQ(other.QueuedCount(), 0u);

    // Neither thread is started: the commands only wait in their queues.
    ZIV::DravikComThread dravik;
    EXPECT_TRUE(SendConnect(&dravik, L"serial.ziv:COM3"));
    EXPECT_TRUE(SendDisconnect(&dravik));
    EXPECT_TRUE(RequestValueNormal(&dravik, 0x20001));
    Solvane::SolvaneComThread solvane;
    EXPECT_TRUE(SendConnect(&solvane, L"serial.drivesupport:COM3"));
    EXPECT_TRUE(SendDisconnect(&solvane));
    EXPECT_TRUE(RequestValueNormal(&solvane, 0x20001));
}

TEST(ComThreadHelpersTest, ADriveSupportPortNeverMakesADravikThread)
{
    // A Solvane thread when a copy of the drive-support library is free,
    // else none.
    const std::shared_ptr<InverterComThread> thread = CreateComThread(L"serial.drivesupport:COM3");
    // Also holds for a null thread, since the cast of null gives null.
    EXPECT_EQ(dynamic_cast<ZIV::DravikComThread*>(thread.get()), nullptr);
    // Compares the two answers and not a fixed one, so the test fits machines with and without a
    // free copy of the library.
    EXPECT_EQ(dynamic_cast<Solvane::SolvaneComThread*>(thread.get()) != nullptr, Solvane::IsDriveSupportAvailable());
}

} // namespace
