// A borrowed Dravik thread that is stuck in a library call when its guard
// lets it go: the guard gives up after its bound and goes, and the thread
// ends later on its own, freeing its library copy on its own worker.

#include "model/document_offline_guard.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "model/fake_family_document_test_support.h"
#include "support/scripted_ziv_driver.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivEntry;

// What became of the connection's library copy.
struct CopyRecord {
    // Number of calls now inside the driver. The counters and flags are atomic because the worker
    // writes them while the test thread reads them.
    std::atomic<int> callsRunning{0};
    std::atomic<bool> freed{false};
    // Fixed once, in the driver's destructor, from the call count at that moment.
    std::atomic<bool> freedDuringCall{false};
    std::atomic<bool> freedOnTestThread{false};
};

// The connection's driver: it stands for a loaded copy of the library,
// freed with the driver, and passes every call to the scripted driver.
class CopyDriver : public ZIV::DEZ_OV {
public:
    CopyDriver(std::shared_ptr<ScriptedZivDriver> to, std::shared_ptr<CopyRecord> record, std::thread::id testThread)
        : to_(std::move(to))
        , record_(std::move(record))
        , testThread_(testThread)
    {
    }
    ~CopyDriver() override
    {
        // A count other than zero here means the library copy went away under a call that was
        // still using it.
        record_->freedDuringCall = record_->callsRunning != 0;
        record_->freedOnTestThread = std::this_thread::get_id() == testThread_;
        // Set last on purpose: once the test sees freed as true, the two flags above already have
        // their final values.
        record_->freed = true;
    }
    uint8_t SetCOMPort(int p, int b) override { return Call([&] { return to_->SetCOMPort(p, b); }); }
    uint8_t SetCOMPortEx(int p, int b, int f) override { return Call([&] { return to_->SetCOMPortEx(p, b, f); }); }
    uint8_t SetTCPPort(int p, const char* h) override { return Call([&] { return to_->SetTCPPort(p, h); }); }
    uint8_t SetTCPPortEx(int p, const char* h, int o) override
    {
        return Call([&] { return to_->SetTCPPortEx(p, h, o); });
    }
    uint8_t SetContrDataFormat(int f) override { return Call([&] { return to_->SetContrDataFormat(f); }); }
    uint8_t SetBusAdr(int m, uint8_t* a) override { return Call([&] { return to_->SetBusAdr(m, a); }); }
    uint8_t Online() override { return Call([&] { return to_->Online(); }); }
    void Offline() override
    {
        // Call needs a uint8_t result and Offline has none, so the lambda returns a 0 that nobody
        // reads.
        Call([&] {
            to_->Offline();
            return uint8_t{0};
        });
    }
    uint8_t Login(char* t) override { return Call([&] { return to_->Login(t); }); }
    uint8_t RD_Table(uint16_t t, uint8_t* l, uint8_t* d) override { return Call([&] { return to_->RD_Table(t, l, d); }); }
    uint8_t WR_Table(uint16_t t, uint8_t l, uint8_t* d) override { return Call([&] { return to_->WR_Table(t, l, d); }); }
    uint8_t RD_Page(uint8_t s, uint32_t a, uint8_t l, uint8_t* d) override
    {
        return Call([&] { return to_->RD_Page(s, a, l, d); });
    }
    uint8_t WR_Page(uint8_t s, uint32_t a, uint8_t l, uint8_t* d) override
    {
        return Call([&] { return to_->WR_Page(s, a, l, d); });
    }
    uint8_t WR_RD_Table(uint16_t t, uint8_t m, uint8_t* l, uint8_t* d) override
    {
        return Call([&] { return to_->WR_RD_Table(t, m, l, d); });
    }
    uint8_t SetDevicePath(int p, const char* path) override { return Call([&] { return to_->SetDevicePath(p, path); }); }
    uint8_t SetTcpServicePort(int p) override { return Call([&] { return to_->SetTcpServicePort(p); }); }

private:
    // Counts the call for as long as the scripted driver takes to answer. While a read is held
    // there, callsRunning stays at 1, which is what the destructor checks for.
    template <typename F>
    uint8_t Call(F call)
    {
        ++record_->callsRunning;
        const uint8_t result = call();
        --record_->callsRunning;
        return result;
    }

    // Shared with the test, so the script and the record stay readable after this driver has been
    // destroyed on the worker.
    std::shared_ptr<ScriptedZivDriver> to_;
    std::shared_ptr<CopyRecord> record_;
    std::thread::id testThread_;
};

TEST(DocumentOfflineGuardThreadTest, AThreadHeldInALibraryCallIsLetGoAndLaterFreesItsCopyAlone)
{
    // The replies for connecting and for the later value request are scripted before any thread
    // starts, so the worker cannot ask for a table that has no answer yet.
    auto driver = std::make_shared<ScriptedZivDriver>();
    std::vector<uint8_t> ident(32, 0);
    ident[28] = 2;
    driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
    driver->Script(ZivEntry::RD_Table, 89, {{0, std::vector<uint8_t>(40, 0), {}}});
    std::vector<uint8_t> features(64, 0);
    features[0] = 3;
    driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
    driver->Script(ZivEntry::RD_Table, 109, {{0, {1, 2, 3, 4}, {}}});
    auto copy = std::make_shared<CopyRecord>();
    const std::thread::id testThread = std::this_thread::get_id();
    auto makeThread = [&]() -> std::shared_ptr<InverterComThread> {
        ZIV::Connection::Services services;
        // Captures by value: the thread may outlive the document, and its driver then still owns
        // its share of the script and the record.
        services.makeDriver = [driver, copy, testThread](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
            return std::make_unique<CopyDriver>(driver, copy, testThread);
        };
        services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
        return std::make_shared<ZIV::DravikComThread>(std::move(services));
    };

    zktest::RecordingDocumentShell shell;
    zktest::FakeFamilyDocument document(shell, makeThread);
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    ASSERT_TRUE(document.StartThread());
    // A weak pointer lets the test watch the thread object without keeping it alive; a shared one
    // would stop it from ever expiring.
    std::weak_ptr<InverterComThread> left = document.SharedComThread();
    auto* dravik = static_cast<ZIV::DravikComThread*>(document.SharedComThread().get());
    // Armed before the requests are posted, so the read of table 109 cannot slip past unheld.
    driver->HoldNext(ZivEntry::RD_Table, 109);
    ASSERT_TRUE(ZIV::PostConnect(dravik, L"serial.ziv:COM3", zkx::kNoReplyTarget));
    // The low part of this id, 0x6D, is 109, the table whose read is held.
    ASSERT_TRUE(ZIV::PostValueRequest(dravik, 0x7006D));
    // Only from here on is the worker known to be inside the library call, which the rest of the
    // test depends on.
    ASSERT_TRUE(driver->WaitUntilHeld(10000));

    // Kept on the heap so that the test chooses when the guard's destructor runs.
    auto guard = std::make_unique<zkx::DocumentOfflineGuard>(nullptr);
    guard->Attach(&document);
    ASSERT_NE(guard->GetComThread(), nullptr);
    // Returns although the call is still held, since the guard's wait for the thread is bounded.
    guard->ReleaseComThread();
    EXPECT_EQ(guard->GetComThread(), nullptr);
    {
        // The block limits this temporary ownership. Held any longer, it would keep the thread
        // object from expiring in the wait further down.
        const std::shared_ptr<InverterComThread> running = left.lock();
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(running->IsRunning());
        // Running and asked to stop at once is the state of a stuck thread: it can act on the
        // request only after the library call returns.
        EXPECT_TRUE(running->IsStopRequested());
        // Late replies from the abandoned thread no longer have the document as their target.
        EXPECT_EQ(running->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
    }
    EXPECT_FALSE(copy->freed);
    // With the reconnect failing, the end of the guard leaves the document without a new thread,
    // as the last check confirms.
    document.reconnectSucceeds = false;
    guard.reset();
    EXPECT_EQ(document.hooks, (std::vector<std::string>{"take", "reconnect"}));

    // Lets the held read return, after which the worker can see the stop request and end.
    driver->Release();
    // Both conditions are needed: the expired pointer shows that the thread object is gone, the
    // flag that the driver's destructor has run.
    ASSERT_TRUE(zktest::WaitUntil([&] { return left.expired() && copy->freed; }));
    EXPECT_FALSE(copy->freedDuringCall);
    EXPECT_FALSE(copy->freedOnTestThread);
    EXPECT_EQ(document.SharedComThread(), nullptr);
}

} // namespace
