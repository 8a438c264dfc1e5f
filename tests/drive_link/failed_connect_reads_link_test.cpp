// Reads handed to a Dravik thread before its connect, through a real copy of
// the library to dravik-emu on a socat line: when the connect fails, each
// read is answered offline, none is left waiting and none tries the line
// again on its own.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/emulator_on_com3.h"
#include "support/temp_folder.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring kPort = L"serial.ziv:COM3";
// The ids must differ: the test waits until a map keyed by id has as many entries as this list.
const std::vector<zkx::NativeID> kReads = {0x20000, 0x20001, 0x70065};

// The owner's window: the result of each value read and of each connect.
class Owner : public wxEvtHandler {
public:
    Owner()
    {
        // Both handlers only record, and a second answer for the same id would replace the first.
        Bind(ZIV::DravikEVT_VALUE,
             [this](ZIV::DravikValueWxEvent& e) { reads[e.GetValue().id] = e.GetValue().result; });
        Bind(ZIV::DravikEVT_CONNECT_INFO,
             [this](ZIV::DravikConnectInfoWxEvent& e) { connects.push_back(e.GetState()); });
    }
    zkx::ReplyToken Token() const { return target_.GetToken(); }

    std::map<zkx::NativeID, int32_t> reads;
    std::vector<int32_t> connects;

private:
    zkx::ReplyTarget target_{*this};
};

TEST(FailedConnectReadsLink, ReadsQueuedBehindAFailedConnectAreAnsweredOffline)
{
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        bool switchedOn;
    };
    // The stall counts make the connect fail at two different steps: 1 lets Online through, 2 the
    // login as well. The last case has no drive to answer at all.
    const Case cases[] = {
        {"a drive that answers Online and then nothing", {"--stall-after", "1"}, true},
        {"a drive that stops answering after the login", {"--stall-after", "2"}, true},
        {"no drive on the line", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zktest::TempFolder folder("zktest-failed-connect");
        zktest::EmulatorOnCom3 drive(folder.Path(), DRAVIK_EMU, FIXTURES "/m-3.90.fixture", c.faults);
        if (!c.switchedOn)
            drive.Stop();
        Owner owner;
        const std::shared_ptr<ZIV::DravikComThread> thread = ZIV::CreateDravikComThread();
        ASSERT_TRUE(thread);
        // Set before anything is posted, since neither the connect nor the reads name the owner as
        // their target.
        thread->ExchangeDefaultReplyTarget(owner.Token());
        // The connect and all reads are queued before Start, so the reads are certain to be
        // waiting behind the connect when it fails. With the thread already running, the connect
        // could be over before the last read was posted.
        ASSERT_TRUE(ZIV::PostConnect(thread.get(), kPort, zkx::kNoReplyTarget));
        for (const zkx::NativeID id : kReads)
            ASSERT_TRUE(ZIV::PostValueRequest(thread.get(), id));
        ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);

        // Each poll delivers pending events first, as the owner's records fill only when its
        // handlers run. A read left waiting lets the 30 seconds run out; EXPECT then still lets
        // the thread be stopped below.
        EXPECT_TRUE(zktest::WaitUntil(
            [&] {
                zktest::DeliverPending();
                return owner.reads.size() == kReads.size() && !owner.connects.empty();
            },
            std::chrono::seconds(30)));
        // The thread stops before the owner's token is withdrawn, and the last events are
        // delivered while the owner still exists.
        thread->RequestStop();
        EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
        zktest::DeliverPending();

        ASSERT_FALSE(owner.connects.empty());
        EXPECT_NE(owner.connects.front(), ZIV::kZivOk);
        // Looking up a missing id with [] would insert a 0, so an unanswered read is compared as
        // -1 instead.
        for (const zkx::NativeID id : kReads)
            EXPECT_EQ(owner.reads.count(id) ? owner.reads[id] : -1, ZIV::kZivOffline) << zktest::Hex(id);
    }
}

} // namespace
