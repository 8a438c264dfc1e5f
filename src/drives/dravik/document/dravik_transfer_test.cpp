/*
 * Runs whole parameter transfers on a real DravikComThread over a scripted driver and compares
 * what the view, the drive, the document's handler and the logs received. ScriptedDrive answers on
 * the library's side, CountingFamily stands between the transfer and the Dravik family and notes
 * the requests, and the fixture joins them with timers moved by hand. A test sets failures or
 * holds first, calls Borrow if the thread is to be the document's, then Make, then RunToEnd.
 * Replies are posted events, so nothing reaches the transfer until DeliverPending pumps them,
 * which RunToEnd does.
 */
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_transfer_family.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "model/transfer/parameter_transfer.h"
#include "support/manual_transfer_timers.h"
#include "support/recording_app_services.h"
#include "support/recording_document_shell.h"
#include "support/recording_transfer_view.h"
#include "support/scripted_ziv_driver.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZIV {
namespace {

using zktest::DeliverPending;
using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivCall;
using zktest::ZivEntry;
using zkx::NativeID;
using zkx::ParameterTransfer;
using zkx::RetryAnswer;
using zkx::TransferJob;
using zkx::TransferTimerId;
using Strings = std::vector<std::wstring>;

// The logs and error texts expected below name this port by the part after the colon, COM3.
const std::wstring kPort = L"serial.ziv:COM3";
// The family passes over an entry answered with this result, whereas the next one counts as a real
// failure that is retried.
constexpr uint8_t kLoginRequired = 40;
constexpr uint8_t kWriteProtected = 49;

// A drive behind the scripted library: it connects, answers parameter and
// panel records with their own index, fails the indexes it is told to, and
// has as many panel records as it is told.
class ScriptedDrive {
public:
    ScriptedDrive()
    {
        driver_ = std::make_shared<ScriptedZivDriver>();
        // The callback holds a bare pointer to this drive and runs whenever the library is called,
        // so the drive has to outlive the threads that use it. The fixture declares it first,
        // which destroys it last.
        driver_->SetAnswerSource([this](const ZivCall& call) { return Answer(call); });
    }

    Connection::Services Services() const
    {
        Connection::Services services;
        // The shared pointer is captured by copy, so the script stays alive for a driver made
        // later. The drivers made here share one script, and the calls of a borrowed thread and of
        // a transfer's own thread are found in one place.
        services.makeDriver = [driver = driver_](const zkx::DevicePort&) -> std::unique_ptr<DEZ_OV> {
            return zktest::ShareScriptedDriver(driver);
        };
        services.readSettings = [] { return ZivLinkSettings{}; };
        return services;
    }

    ScriptedZivDriver& Driver() { return *driver_; }

    void Fail(uint32_t index, uint8_t result)
    {
        // The link thread asks for answers while the test changes them, so the setters and Answer
        // take the same mutex. A failure set here holds for reads and writes of the index until
        // ClearFailures.
        const std::lock_guard lock(mutex_);
        failures_[index] = result;
    }
    void ClearFailures()
    {
        // Forgets the failures only; the number of panel records, the device kind and a drop still
        // to come are kept.
        const std::lock_guard lock(mutex_);
        failures_.clear();
    }
    void SetMmiRecords(uint32_t count)
    {
        const std::lock_guard lock(mutex_);
        mmiRecords_ = count;
    }
    void SetDeviceKind(uint8_t kind)
    {
        const std::lock_guard lock(mutex_);
        deviceKind_ = kind;
    }
    // The read of this index loses the link once; the drive that answers
    // the reconnect has the next serial number.
    void DropAt(uint32_t index)
    {
        const std::lock_guard lock(mutex_);
        dropAt_ = index;
        // A serial of 0 would leave the identification without a number, so it is raised to 1
        // here. Call this before the thread connects: the first identification then carries
        // 00000001, and the one after the drop 00000002.
        serial_ = std::max(serial_, 1);
    }

    // "read 7" and "write 7" of parameter records, in the order the library
    // got them.
    Strings Requests() const
    {
        Strings lines;
        for (const ZivCall& call : driver_->Calls()) {
            // Only calls on the parameter table that carry at least the two index bytes count;
            // panel records and identification reads are left out.
            if (call.entry != ZivEntry::WR_RD_Table || call.number != 9 || call.bytes.size() < 2)
                continue;
            // The low byte comes first, and the index is the low 10 bits of the word: bytes 0x07
            // 0x20 make 0x2007, and masked with 0x3FF that is 7.
            const uint32_t index = (call.bytes[0] | call.bytes[1] << 8) & 0x3FF;
            // A read sends little more than the index word, while a write sends the record behind
            // it, so the length tells them apart.
            lines.push_back((call.bytes.size() > 3 ? L"write " : L"read ") + std::to_wstring(index));
        }
        return lines;
    }
    size_t Count(ZivEntry entry) const { return driver_->Count(entry); }

private:
    ZivAnswer Answer(const ZivCall& call)
    {
        // Held for the whole answer, because the helpers below read and change the settings
        // without locking themselves.
        const std::lock_guard lock(mutex_);
        switch (call.entry) {
        case ZivEntry::RD_Table:
            return TableAnswer(call.number);
        case ZivEntry::WR_RD_Table:
            return RecordAnswer(call);
        default:
            return {};
        }
    }

    ZivAnswer TableAnswer(uint32_t table) const
    {
        switch (table) {
        case 2: {
            std::vector<uint8_t> identification(32, 0);
            identification[Connection::kDeviceKindOffset] = deviceKind_;
            // Seven zeros and the number make eight characters at bytes 16 to 23, as in 00000002.
            // With serial 0 the bytes stay zero, which is why most logs expected below end in
            // "Connected to Device " with no number.
            if (serial_ > 0) {
                const std::string serial = "0000000" + std::to_string(serial_);
                std::copy(serial.begin(), serial.end(), identification.begin() + 16);
            }
            return {0, identification, {}};
        }
        case 89:
            return {0, std::vector<uint8_t>(40, 0), {}};
        case 230: {
            std::vector<uint8_t> features(64, 0);
            features[0] = 3;
            return {0, features, {}};
        }
        default:
            return {0, {1, 2, 3, 4}, {}};
        }
    }

    // The checks run from the outside in: a call too short for an index, a panel record past the
    // table's end, a lost link, a set failure, and at last a good record. A drop therefore wins
    // over a failure set for the same index.
    ZivAnswer RecordAnswer(const ZivCall& call)
    {
        if (call.bytes.size() < 2)
            return {1, {}, {}};
        const uint16_t word0 = static_cast<uint16_t>(call.bytes[0] | call.bytes[1] << 8);
        const uint32_t index = word0 & 0x3FF;
        // With 40 records the indexes 0 to 39 are answered and 40 gets result 1, which the panel
        // read takes as the end of the table.
        if (call.number == 90 && index >= mmiRecords_)
            return {1, {}, {}};
        // An empty dropAt_ equals no index. It is reset before the offline result goes out, so the
        // repeated read after the reconnect is answered, and the serial is raised first, so the
        // reconnect identifies another drive.
        if (call.number == 9 && dropAt_ == index) {
            dropAt_.reset();
            ++serial_;
            return {kZivOffline, {}, {}};
        }
        if (call.number == 9) {
            const auto failure = failures_.find(index);
            if (failure != failures_.end())
                return {failure->second, {}, {}};
        }
        ZivParameterRecord record;
        for (size_t i = 0; i < record.kSize; ++i)
            record.bytes[i] = static_cast<uint8_t>(0x40 + i);
        // Has to follow the filler loop, which writes every byte of the record: the word asked for
        // goes back in place of the first two, so the reply carries the index it was asked with.
        record.SetWord0(word0);
        return {0, std::vector<uint8_t>(record.bytes, record.bytes + record.kSize), {}};
    }

    std::shared_ptr<ScriptedZivDriver> driver_;
    mutable std::mutex mutex_;
    std::map<uint32_t, uint8_t> failures_;
    uint32_t mmiRecords_ = 0;
    // The device type test accepts a file of type MC/PC for kind 1, and sees kind 2 named MP.
    uint8_t deviceKind_ = 1;
    std::optional<uint32_t> dropAt_;
    // None (0) until a drive change is asked for.
    int serial_ = 0;
};

// The document's handler: counts what the transfer passes on.
class DocumentHandler : public wxEvtHandler {
public:
    DocumentHandler()
    {
        // Replies to reads and to writes land in one list in the order they arrive, so a test can
        // compare the order as well as the ids.
        Bind(DravikEVT_VALUE, [this](DravikValueWxEvent& e) { ids.push_back(e.GetValue().id); });
        Bind(DravikEVT_PARAMETER_SET, [this](DravikParameterSetWxEvent& e) { ids.push_back(e.GetValue().id); });
    }
    std::vector<NativeID> ids;
};

// Records which requests the transfer made, then passes each on.
class CountingFamily : public zkx::TransferFamily {
public:
    explicit CountingFamily(std::unique_ptr<zkx::TransferFamily> inner) : inner_(std::move(inner)) {}

    // Lines are added before the call is passed on, so a request the Dravik family then refuses is
    // listed as well.
    Strings requests;
    int threadsMade = 0;
    // Off: the transfer asks for each entry, as of a family whose link does
    // not read on.
    bool readsOn = false;

    void SetReplies(zkx::TransferReplies* replies) override { inner_->SetReplies(replies); }
    void SetDocumentHandler(wxEvtHandler* handler) override { inner_->SetDocumentHandler(handler); }
    zkx::ReplyToken GetReplyToken() const override { return inner_->GetReplyToken(); }
    std::shared_ptr<InverterComThread> CreateThread(const std::wstring& portString) override
    {
        ++threadsMade;
        return inner_->CreateThread(portString);
    }
    bool SendConnect(InverterComThread& thread, const std::wstring& portString) override
    {
        requests.push_back(L"connect " + portString);
        return inner_->SendConnect(thread, portString);
    }
    bool SendDisconnect(InverterComThread& thread) override
    {
        requests.push_back(L"disconnect");
        return inner_->SendDisconnect(thread);
    }
    bool IsLinkOpen(const InverterComThread& thread) const override { return inner_->IsLinkOpen(thread); }
    void ReportConnectError(const std::wstring& portString, zk::WindowHandle parent, int32_t result) override
    {
        inner_->ReportConnectError(portString, parent, result);
    }
    bool IsNotApplicableResult(int32_t result) const override { return inner_->IsNotApplicableResult(result); }
    bool IsWritableEntry(NativeID id) const override { return inner_->IsWritableEntry(id); }
    bool IsFamilyVector(const zkx::ParameterObjectVector& vector) const override
    {
        return inner_->IsFamilyVector(vector);
    }
    std::wstring GetDeviceTypeText(const InverterComThread* thread) const override
    {
        return inner_->GetDeviceTypeText(thread);
    }
    zkx::SendStep RequestValue(InverterComThread* thread, NativeID id) override
    {
        requests.push_back(L"request " + zktest::RecordingTransferView::Id(id));
        return inner_->RequestValue(thread, id);
    }
    // Both have to agree: with the flag off the transfer uses RequestValue and RequestMmiRecord,
    // with it on the two run requests, provided the wrapped family can read on.
    bool ReadsOn() const override { return readsOn && inner_->ReadsOn(); }
    zkx::SendStep RequestValueRun(InverterComThread* thread, std::span<const NativeID> ids) override
    {
        // Only the first id is noted, so a whole run shows as one line; the list must not be
        // empty.
        requests.push_back(L"run from " + zktest::RecordingTransferView::Id(ids.front()));
        return inner_->RequestValueRun(thread, ids);
    }
    zkx::SendStep RequestMmiRun(InverterComThread* thread, uint32_t index) override
    {
        requests.push_back(L"mmi run from " + std::to_wstring(index));
        return inner_->RequestMmiRun(thread, index);
    }
    void StopReadRun(InverterComThread* thread) override { inner_->StopReadRun(thread); }
    NativeID MmiRecordId(uint32_t index) const override { return inner_->MmiRecordId(index); }
    zkx::SendStep RequestMmiRecord(InverterComThread* thread, uint32_t index) override
    {
        requests.push_back(L"mmi " + std::to_wstring(index));
        return inner_->RequestMmiRecord(thread, index);
    }
    zkx::SendStep SendWrite(InverterComThread* thread, const zkx::ParameterObjectVector& vector, NativeID id,
                            uint8_t accessLevel, int32_t writeMode) override
    {
        requests.push_back(L"write " + zktest::RecordingTransferView::Id(id));
        return inner_->SendWrite(thread, vector, id, accessLevel, writeMode);
    }
    zkx::SendStep SendName(InverterComThread* thread, NativeID id, const std::wstring& name) override
    {
        requests.push_back(L"name " + zktest::RecordingTransferView::Id(id) + L" " + name);
        return inner_->SendName(thread, id, name);
    }
    zkx::TransferVariant GetDriveVariant(const InverterComThread& thread, int32_t& driveId) const override
    {
        return inner_->GetDriveVariant(thread, driveId);
    }

private:
    std::unique_ptr<zkx::TransferFamily> inner_;
};

class DravikTransferTest : public testing::Test {
protected:
    DravikTransferTest()
    {
        family = std::make_unique<CountingFamily>(MakeDravikTransferFamily([this](const std::wstring&) {
            auto thread = std::make_shared<DravikComThread>(drive.Services());
            // Kept as a weak pointer, so that made.expired() can show the transfer let its own
            // thread go. A shared pointer here would keep the thread alive.
            made = thread;
            return thread;
        }));
    }

    // Runs also when an ASSERT left the test early, so a borrowed thread is stopped before the
    // drive it talks to goes away.
    ~DravikTransferTest() override { EndCase(); }

    // Ends the transfer and stops the borrowed thread, so a table's next
    // case starts afresh.
    void EndCase()
    {
        // The transfer goes first, while the thread it borrowed still exists. Then the thread
        // loses its reply target and is stopped and awaited, and last the events still queued are
        // delivered, so that none turns up in the next case.
        transfer.reset();
        if (borrowed) {
            borrowed->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
            borrowed->RequestStop();
            EXPECT_TRUE(borrowed->WaitUntilStopped(200, 50));
            borrowed.reset();
        }
        DeliverPending();
    }

    // A thread the document connected before the transfer borrows it.
    void Borrow()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(kPort));
        borrowed = std::make_shared<DravikComThread>(drive.Services());
        // The connect is queued before the thread starts, so it is waiting when the loop begins.
        // The wait for the link matters too: the transfer is to find a thread that is already
        // connected.
        ASSERT_TRUE(PostConnect(borrowed.get(), kPort, zkx::kNoReplyTarget));
        ASSERT_EQ(borrowed->Start(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(zktest::WaitUntil([&] { return borrowed->IsLinkUp(); }));
        // Uses up the events left from the connect while no transfer exists that could take them
        // for its own.
        DeliverPending();
    }

    void Make(TransferJob job)
    {
        // The choice of constructor follows from whether Borrow ran before: without a borrowed
        // thread the transfer gets the port and has the family make a thread for it.
        if (borrowed)
            transfer = std::make_unique<ParameterTransfer>(view, *family, std::move(job), borrowed.get(),
                                                           timers.MakeTimers());
        else
            transfer = std::make_unique<ParameterTransfer>(view, *family, std::move(job), kPort, timers.MakeTimers());
        transfer->SetDocument(&document, &handler);
    }

    // Delivers replies and lets the close delay pass until the view ended.
    bool RunToEnd()
    {
        // Starts the transfer. Tests that had to start it earlier, to hold a request or to abort,
        // come through here a second time, and their expected requests show that this sends
        // nothing twice.
        transfer->OnIdle();
        return zktest::WaitUntil([&] {
            DeliverPending();
            // The timers stand still unless moved, so a transfer waiting to close would never end.
            // The delay is passed over once its timer runs, which costs no real time.
            if (timers.IsRunning(TransferTimerId::kClose))
                timers.AdvanceMs(ParameterTransfer::kCloseDelayMs);
            return view.ended;
        });
    }

    dravik::DravikParameterObjectVector& Values()
    {
        // Made on first use, so a table test can call values.reset() and have its next case start
        // with an empty list.
        if (!values) {
            values = std::make_unique<dravik::DravikParameterObjectVector>();
        }
        return *values;
    }
    void Put(NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        Values().CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // A parameter with its value and the index its record carries.
    void PutParameter(NativeID id, double value)
    {
        Put(id, L"value", value);
        // The record is built with the index stored here, and the scripted drive reads it back:
        // 0x20007 gives 7, which Requests shows as "write 7". Without it the value alone would not
        // say where it belongs.
        Put(id, L"index", static_cast<uint32_t>(id & 0xFFFF));
    }

    ScriptedDrive drive;
    std::unique_ptr<CountingFamily> family;
    std::weak_ptr<DravikComThread> made;
    std::shared_ptr<DravikComThread> borrowed;
    zktest::RecordingTransferView view;
    zktest::TransferTimerBoard timers;
    zktest::RecordingDocumentShell shell;
    zktest::DravikCoreUnderTest document{shell};
    DocumentHandler handler;
    std::unique_ptr<dravik::DravikParameterObjectVector> values;
    std::unique_ptr<ParameterTransfer> transfer;
};

// The results used throughout are 5100 for a transfer that ended done, 5101 for one that was
// cancelled or left something unwritten, and 5115 for an abort that got no reply. With nothing to
// do, the transfer reports 100 percent and makes no thread at all.
TEST_F(DravikTransferTest, AnEmptyListEndsDoneWithoutMakingAThread)
{
    Make(TransferJob::ReadList({}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.lines, (Strings{L"progress 100", L"result 5100"}));
    EXPECT_EQ(family->threadsMade, 0);
    EXPECT_TRUE(family->requests.empty());
}

TEST_F(DravikTransferTest, AReadOnItsOwnThreadConnectsReadsDisconnectsAndLetsTheThreadGo)
{
    Make(TransferJob::ReadList({0x20007, 0x20008}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    EXPECT_EQ(family->requests, (Strings{L"connect " + kPort, L"request 0x00020007", L"request 0x00020008",
                                         L"disconnect"}));
    // Compared as a prefix only, since the lines after these are checked by kind further down.
    const Strings expectedStart{L"status Connect to Device", L"progress 0", L"status Reading parameters"};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), view.lines.begin()));
    EXPECT_EQ(view.Lines(L"log"), (Strings{L"log COM3: Connected to Device "}));
    // Progress is reported before each entry: 0 of 2 is 0 and 1 of 2 is 50. A read that ends after
    // its last entry adds no line for 100.
    EXPECT_EQ(view.Lines(L"progress"), (Strings{L"progress 0", L"progress 50"}));
    EXPECT_EQ(view.lines.back(), L"result 5100");
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0x20008}));
    EXPECT_EQ(drive.Requests(), (Strings{L"read 7", L"read 8"}));
    EXPECT_EQ(drive.Count(ZivEntry::Offline), 1u);
    EXPECT_TRUE(made.expired());
    // The transfer passes values on to the document as events of their own, so one more delivery
    // makes sure that they have all arrived.
    DeliverPending();
    EXPECT_EQ(handler.ids, (std::vector<NativeID>{0x20007, 0x20008}));
}

// The close waits for its thread to stop, not the whole close delay.
TEST_F(DravikTransferTest, TheCloseEndsOnceItsOwnThreadHasStopped)
{
    Make(TransferJob::ReadList({0x20007}));
    transfer->OnIdle();
    ASSERT_TRUE(zktest::WaitUntil([&] {
        DeliverPending();
        return timers.IsRunning(TransferTimerId::kClose);
    }));
    // The thread may be gone already or merely have stopped; both count. Waiting for it here means
    // that the single millisecond below is enough for the transfer to notice, without the close
    // delay having passed.
    ASSERT_TRUE(zktest::WaitUntil([&] {
        const std::shared_ptr<DravikComThread> thread = made.lock();
        return !thread || !thread->IsRunning();
    }));
    timers.AdvanceMs(1);
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.result, 5100);
}

TEST_F(DravikTransferTest, ABorrowedThreadIsNeitherConnectedNorDisconnectedNorStopped)
{
    Borrow();
    // Taken after Borrow, which goes online itself, so any further connect by the transfer would
    // show as a difference.
    const size_t onlines = drive.Count(ZivEntry::Online);
    Make(TransferJob::ReadList({0x20007}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    EXPECT_EQ(family->requests, (Strings{L"request 0x00020007"}));
    EXPECT_EQ(view.lines.front(), L"status Reading parameters");
    EXPECT_EQ(view.Lines(L"log"), (Strings{L"log COM3: Connected to Device "}));
    // The first progress, 0, reaches the gauge although the gauge starts there.
    EXPECT_EQ(view.Lines(L"progress"), (Strings{L"progress 0"}));
    EXPECT_EQ(drive.Count(ZivEntry::Online), onlines);
    EXPECT_EQ(drive.Count(ZivEntry::Offline), 0u);
    EXPECT_TRUE(borrowed->IsRunning());
    // While it runs, the transfer is the thread's default reply target; at its end it has to put
    // back the target that was there before, here none.
    EXPECT_EQ(borrowed->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
}

TEST_F(DravikTransferTest, AReplyForAnotherIdCountsAsAFailureAndTheSameIdIsAskedAgain)
{
    Borrow();
    // The order makes the foreign reply certain. The transfer exists, so it gets the thread's
    // replies; the read of 0x20005 is then held in the library while OnIdle queues the one for
    // 0x20007. On release the answer for 5 arrives first, at a transfer waiting for 7.
    drive.Driver().HoldNext(ZivEntry::WR_RD_Table, 9);
    Make(TransferJob::ReadList({0x20007}));
    ASSERT_TRUE(PostValueRequest(borrowed.get(), 0x20005));
    ASSERT_TRUE(drive.Driver().WaitUntilHeld(10000));
    transfer->OnIdle();
    drive.Driver().Release();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    EXPECT_EQ(family->requests, (Strings{L"request 0x00020007", L"request 0x00020007"}));
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007}));
    // One wrong reply is below the three retries, so the entry is repeated without a question.
    EXPECT_EQ(view.asks, 0);
}

struct FailureCase {
    const char* name;
    bool batch;
    std::vector<RetryAnswer> answers;
    int result;
    Strings requests;
    int asks;
};

TEST_F(DravikTransferTest, FailuresAreRetriedThriceThenAskedOrInBatchLogged)
{
    // An entry is tried once and then three times more, so the fourth failure is the first to ask.
    // The count does not start anew after an answer: Ignore leads to one request for 0x20009 and
    // Retry to one more for 0x20007, and each of these fails and asks at once. That makes 4 + 1 =
    // 5 requests and 2 questions. In batch nobody is asked, and 4 requests end it.
    const std::vector<FailureCase> cases = {
        {"Ignore moves on and the next entry's first failure asks at once",
         false,
         {RetryAnswer::kIgnore, RetryAnswer::kAbort},
         5101,
         {L"request 0x00020007", L"request 0x00020007", L"request 0x00020007", L"request 0x00020007",
          L"request 0x00020009"},
         2},
        {"Retry asks for the same entry, whose next failure asks at once",
         false,
         {RetryAnswer::kRetry, RetryAnswer::kAbort},
         5101,
         {L"request 0x00020007", L"request 0x00020007", L"request 0x00020007", L"request 0x00020007",
          L"request 0x00020007"},
         2},
        {"in batch the fourth failure is logged and ends the transfer",
         true,
         {},
         5101,
         {L"request 0x00020007", L"request 0x00020007", L"request 0x00020007", L"request 0x00020007"},
         0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        zktest::RecordingAppServices services;
        services.batchMode = c.batch;
        const zk::AppServicesInstallation installation(services);
        // The cases share the fixture, so the requests and the view are cleared here, and the
        // thread is borrowed afresh because EndCase stopped the last one.
        family->requests.clear();
        view = {};
        view.retryAnswers.assign(c.answers.begin(), c.answers.end());
        drive.Fail(7, kWriteProtected);
        drive.Fail(9, kWriteProtected);
        // The label and the dravik_id in the document give the error its "Parameter 1.07 Ramp"; an
        // entry without them is named by its index and question marks, as the next test shows.
        document.Put(0x20007, L"label", std::wstring(L"Ramp"));
        document.Put(0x20007, L"dravik_id", std::wstring(L"1.07"));
        Borrow();
        Make(TransferJob::ReadList({0x20007, 0x20009}));
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, c.result);
        EXPECT_EQ(family->requests, c.requests);
        EXPECT_EQ(view.asks, c.asks);
        const std::wstring text = L"Reading parameter failed!\nE249 Parameter 1.07 Ramp: Address is write protected!";
        if (c.batch) {
            EXPECT_EQ(services.loggedErrors, (Strings{text}));
        } else {
            ASSERT_FALSE(view.Lines(L"ask").empty());
            EXPECT_EQ(view.Lines(L"ask").front(), L"ask " + text);
        }
        EndCase();
    }
}

// The first read of a drive: an entry that keeps failing is passed over
// after its three retries with its error logged, whoever watches, and the
// read ends done with the entry listed as missed.
TEST_F(DravikTransferTest, TheFirstReadPassesAnEntryThatKeepsFailingOverAndEndsDone)
{
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch);
        zktest::RecordingAppServices services;
        services.batchMode = batch;
        zk::AppServicesInstallation installation(services);
        view = zktest::RecordingTransferView();
        handler.ids.clear();
        family->requests.clear();
        drive.Fail(7, 10);
        Borrow();
        TransferJob job = TransferJob::ReadList({0x20007, 0x20008});
        // Changes what the fourth failure does: no question and no end, only a log entry and a
        // place in the missed ids, after which 0x20008 is asked. The result is still 5100,
        // although one entry is missing.
        job.passOverFailures = true;
        Make(std::move(job));
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, 5100);
        EXPECT_EQ(family->requests, (Strings{L"request 0x00020007", L"request 0x00020007", L"request 0x00020007",
                                             L"request 0x00020007", L"request 0x00020008"}));
        EXPECT_EQ(transfer->GetMissedIds(), (std::vector<NativeID>{0x20007}));
        EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20008}));
        EXPECT_EQ(view.asks, 0);
        EXPECT_EQ(services.loggedErrors,
                  (Strings{L"Reading parameter failed!\nE221 Parameter 7 ???: CKS error!"}));
        DeliverPending();
        EXPECT_EQ(handler.ids, (std::vector<NativeID>{0x20008}));
        EndCase();
    }
}

// The link is lost at the second entry and comes back to a drive with
// another serial number: the transfer ends before it takes any of that
// drive's values, and says why.
TEST_F(DravikTransferTest, ALinkThatComesBackToAnotherDriveEndsTheTransfer)
{
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    // Set before Borrow, so the drive first connects as 00000001. The read of index 8 then loses
    // the link and the reconnect meets 00000002. Only 0x20007 was taken by then, and 0x20009 is
    // never handed to the document.
    drive.DropAt(8);
    Borrow();
    Make(TransferJob::ReadList({0x20007, 0x20008, 0x20009}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007}));
    EXPECT_EQ(view.Lines(L"log"), (Strings{L"log COM3: Connected to Device 00000001",
                                           L"log The link to drive 00000001 came back to drive 00000002: the "
                                           L"transfer stops."}));
    DeliverPending();
    EXPECT_EQ(handler.ids, (std::vector<NativeID>{0x20007}));
}

TEST_F(DravikTransferTest, AbortWithARequestPendingEndsCancelledAtItsReply)
{
    Borrow();
    // Holding the first read in the library guarantees that the abort meets a request still open.
    // Abort then only changes the status; the reply to 0x20007 ends the transfer, and 0x20008 is
    // not asked.
    drive.Driver().HoldNext(ZivEntry::WR_RD_Table, 9);
    Make(TransferJob::ReadList({0x20007, 0x20008}));
    transfer->OnIdle();
    ASSERT_TRUE(drive.Driver().WaitUntilHeld(10000));
    transfer->Abort();
    EXPECT_EQ(view.lines.back(), L"status Aborting");
    drive.Driver().Release();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(family->requests, (Strings{L"request 0x00020007"}));
}

TEST_F(DravikTransferTest, AbortWithoutAnyReplyEndsAbortedAfterFiveSeconds)
{
    Borrow();
    drive.Driver().HoldNext(ZivEntry::WR_RD_Table, 9);
    Make(TransferJob::ReadList({0x20007}));
    transfer->OnIdle();
    ASSERT_TRUE(drive.Driver().WaitUntilHeld(10000));
    transfer->Abort();
    // The deadline is checked from both sides: one millisecond short of it the transfer is still
    // waiting for the held reply, and the next one ends it.
    timers.AdvanceMs(ParameterTransfer::kAbortDeadlineMs - 1);
    EXPECT_FALSE(view.ended);
    timers.AdvanceMs(1);
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.result, 5115);
    // The target has to be given back even though a reply is still to come, since that reply would
    // otherwise go to a transfer that has ended.
    EXPECT_EQ(borrowed->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
    drive.Driver().Release();
    // The late reply finds nobody.
    ASSERT_TRUE(zktest::WaitUntil([&] { return borrowed->GetLoopPassCount() > 0 && drive.Requests().size() == 1; }));
    DeliverPending();
    EXPECT_EQ(view.Lines(L"result"), (Strings{L"result 5115"}));
}

TEST_F(DravikTransferTest, AConnectionLostNoticeWhileTransferringChangesNothing)
{
    Borrow();
    drive.Driver().HoldNext(ZivEntry::WR_RD_Table, 9);
    Make(TransferJob::ReadList({0x20007, 0x20008}));
    transfer->OnIdle();
    ASSERT_TRUE(drive.Driver().WaitUntilHeld(10000));
    // Posted straight to the transfer's own token while a read is held, so the notice arrives in
    // the middle of an entry. The transfer goes on waiting for the value and then reads the second
    // entry as usual.
    ASSERT_TRUE(zkx::PostToReplyTarget(family->GetReplyToken(), DravikConnectInfoWxEvent(3)));
    DeliverPending();
    drive.Driver().Release();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0x20008}));
}

TEST_F(DravikTransferTest, SkipRulesOfTheRead)
{
    // A value in the document is what makes 0x20009 known. Result 1 on an unknown entry means that
    // the drive does not have it and is skipped; on a known one it is a failure.
    document.Put(0x20009, L"value", 1.0);
    drive.Fail(7, kLoginRequired);
    drive.Fail(8, 1);
    drive.Fail(10, 30);
    // Known to the document, so its 1 is a failure.
    drive.Fail(9, 1);
    zktest::RecordingAppServices services;
    services.batchMode = true;
    const zk::AppServicesInstallation installation(services);
    Borrow();
    Make(TransferJob::ReadList({0x20007, 0x20008, 0x2000A, 0x20009}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    // The first three are asked once each and skipped, for the results 40, 1 and 30. The known
    // 0x20009 is tried four times and ends the batch run, so there are 3 + 4 = 7 requests and
    // nothing done.
    EXPECT_EQ(family->requests, (Strings{L"request 0x00020007", L"request 0x00020008", L"request 0x0002000A",
                                         L"request 0x00020009", L"request 0x00020009", L"request 0x00020009",
                                         L"request 0x00020009"}));
    EXPECT_TRUE(transfer->GetDoneIds().empty());
}

TEST_F(DravikTransferTest, TheMmiReadEndsAtTheFirstMissingRecordAndSkipsReservedOnes)
{
    struct Case {
        uint32_t records;
        size_t done;
        int lastProgress;
    };
    // Two reserved records are read but not counted as done, so 40 records give 38 and 300 give
    // 298. Progress is measured against 250 records: 40 of them are 40 * 100 / 250 = 16 percent,
    // and 300 stop at 100.
    for (const Case c : {Case{0, 0, 0}, Case{40, 38, 16}, Case{300, 298, 100}}) {
        SCOPED_TRACE(c.records);
        drive.SetMmiRecords(c.records);
        view = {};
        Borrow();
        Make(TransferJob::MmiRead());
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, 5100);
        EXPECT_EQ(transfer->GetDoneIds().size(), c.done);
        EXPECT_EQ(view.Lines(L"progress").back(), L"progress " + std::to_wstring(c.lastProgress));
        const Strings progress = view.Lines(L"progress");
        // Beyond record 250 the value stays at 100, and it must be reported once and not again for
        // each of the records that follow.
        EXPECT_EQ(std::count(progress.begin(), progress.end(), L"progress 100"), c.records >= 250 ? 1 : 0);
        // Index 0x1F, which is 31, is one of the reserved records, so it must be missing from the
        // ids done.
        EXPECT_EQ(std::count(transfer->GetDoneIds().begin(), transfer->GetDoneIds().end(), 0xE001F), 0);
        EndCase();
    }
}

// The link reads every entry without waiting for the transfer to take the
// reply before: all are read before any reply is handled.
TEST_F(DravikTransferTest, TheLinkReadsOnBeforeTheTransferTookTheReplyBefore)
{
    family->readsOn = true;
    Borrow();
    Make(TransferJob::ReadList({0x20007, 0x20008, 0x20009}));
    transfer->OnIdle();
    // No reply is delivered while this waits, so three reads at the drive can only come from the
    // link going on by itself.
    ASSERT_TRUE(zktest::WaitUntil([&] { return drive.Requests().size() == 3; }));
    EXPECT_EQ(drive.Requests(), (Strings{L"read 7", L"read 8", L"read 9"}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    // A single run covers the list; with the flag off there would be a request for each entry.
    EXPECT_EQ(family->requests, (Strings{L"run from 0x00020007"}));
    DeliverPending();
    EXPECT_EQ(handler.ids, (std::vector<NativeID>{0x20007, 0x20008, 0x20009}));
}

// Whether the link reads on or the transfer asks for each entry, the drive
// is asked the same, and the view, the logs, the ids done and missed and the
// values passed on to the document are the same, in the same order.
TEST_F(DravikTransferTest, ALinkThatReadsOnEndsEachReadAsOneAskedEntryByEntry)
{
    struct Case {
        const char* what;
        TransferJob job;
        std::map<uint32_t, uint8_t> failures;
        uint32_t mmiRecords = 0;
        bool batch = false;
        bool borrowed = true;
    };
    // Built apart from the table because passing over failures is set on the job after it is made.
    TransferJob firstRead = TransferJob::ReadList({0x20007, 0x20008, 0x20009});
    firstRead.passOverFailures = true;
    const std::vector<Case> cases = {
        {"every entry answered", TransferJob::ReadList({0x20007, 0x20008, 0x20009}), {}},
        {"on a link of its own", TransferJob::ReadList({0x20007, 0x20008}), {}, 0, false, false},
        {"a first read passing a failing entry over", firstRead, {{8, 10}}},
        {"entries skipped", TransferJob::ReadList({0x20007, 0x20008, 0x20009, 0x2000A}),
         {{7, kLoginRequired}, {8, 1}, {10, 30}}, 0, true},
        {"a failure ending the read in batch", TransferJob::ReadList({0x20007, 0x20008, 0x20009}),
         {{8, kWriteProtected}}, 0, true},
        {"the panel records to the table's end", TransferJob::MmiRead(), {}, 40},
    };
    struct Outcome {
        Strings lines;
        std::vector<std::string> calls;
        std::vector<NativeID> done;
        std::vector<NativeID> missed;
        std::vector<NativeID> passedOn;
        Strings errors;
    };
    // Runs one case from a clean start and returns what it left behind. Everything the cases share
    // is reset here, the drive's failures and panel records included, so the two runs of a case
    // differ only in readsOn.
    const auto run = [&](const Case& c, bool readsOn) {
        zktest::RecordingAppServices services;
        services.batchMode = c.batch;
        const zk::AppServicesInstallation installation(services);
        family->readsOn = readsOn;
        view = {};
        handler.ids.clear();
        drive.ClearFailures();
        for (const auto& [index, result] : c.failures)
            drive.Fail(index, result);
        drive.SetMmiRecords(c.mmiRecords);
        if (c.borrowed)
            Borrow();
        // Cleared after Borrow, so the connect of a borrowed thread is not compared. A transfer on
        // its own link connects later, and those calls are part of the comparison.
        drive.Driver().ClearCalls();
        Make(c.job);
        EXPECT_TRUE(RunToEnd());
        DeliverPending();
        // Copied before EndCase, which destroys the transfer that holds the ids done and missed.
        Outcome outcome{view.lines,          drive.Driver().CallSummaries(), transfer->GetDoneIds(),
                        transfer->GetMissedIds(), handler.ids,             services.loggedErrors};
        EndCase();
        return outcome;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome asked = run(c, false);
        const Outcome readOn = run(c, true);
        // The family's own requests are left out of the comparison on purpose, as they differ by
        // design: one run against one request for each entry.
        EXPECT_EQ(readOn.lines, asked.lines);
        EXPECT_EQ(readOn.calls, asked.calls);
        EXPECT_EQ(readOn.done, asked.done);
        EXPECT_EQ(readOn.missed, asked.missed);
        EXPECT_EQ(readOn.passedOn, asked.passedOn);
        EXPECT_EQ(readOn.errors, asked.errors);
        // Two empty outcomes would be equal as well, so a case has to have passed on a value or
        // logged an error.
        EXPECT_FALSE(asked.passedOn.empty() && asked.errors.empty()) << "the case shows something";
    }
}

TEST_F(DravikTransferTest, AWriteSkipsResult40AndOtherGroupsAndHandsBackWhatWasWritten)
{
    PutParameter(0x20007, 1.5);
    PutParameter(0x20008, 2.5);
    PutParameter(0x20009, 3.5);
    drive.Fail(8, kLoginRequired);
    Borrow();
    // The list mixes the kinds of entry a write meets: 0x50003 is not in a writable group and is
    // passed over without a request, 0x20008 is sent but refused with 40, and only the other two
    // count as written.
    Make(TransferJob::Write({0x20007, 0x50003, 0x20008, 0x20009}, Values(), 3, 0));
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(view.result, 5100);
    EXPECT_EQ(family->requests, (Strings{L"write 0x00020007", L"write 0x00020008", L"write 0x00020009"}));
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0x20009}));
    // With four entries the steps are 0, 25, 50 and 75. The 25 would belong to 0x50003, which is
    // never sent, so it does not appear; the 100 comes at the end.
    EXPECT_EQ(view.Lines(L"progress"), (Strings{L"progress 0", L"progress 50", L"progress 75", L"progress 100"}));
}

TEST_F(DravikTransferTest, AnEntryThatCannotBeSentIsLoggedAndTheWriteGoesOnWithoutEndingDone)
{
    // Single values of the lookup table and the pulse map travel only
    // inside their blocks.
    for (const NativeID single : {NativeID{0x180002}, NativeID{0x190065}, NativeID{0x1C0002}}) {
        SCOPED_TRACE(zktest::RecordingTransferView::Id(single));
        zktest::RecordingAppServices services;
        services.batchMode = true;
        const zk::AppServicesInstallation installation(services);
        values.reset();
        view = {};
        family->requests.clear();
        PutParameter(0x20007, 1.5);
        PutParameter(0x20008, 2.5);
        Put(single, L"value", 7u);
        Borrow();
        // Counted once the thread is connected, so that only requests made by this transfer are
        // looked at below.
        const size_t before = drive.Requests().size();
        Make(TransferJob::Write({0x20007, single, 0x20008}, Values(), 3, 0));
        ASSERT_TRUE(RunToEnd());

        // Both neighbours were written, yet the result is not 5100: an entry that could not be
        // sent must stay visible to the caller.
        EXPECT_EQ(view.result, 5101);
        Strings writes;
        const Strings requests = drive.Requests();
        std::copy_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                     std::back_inserter(writes), [](const std::wstring& line) { return line.rfind(L"write", 0) == 0; });
        EXPECT_EQ(writes, (Strings{L"write 7", L"write 8"}));
        EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0x20008}));
        // The view writes ids as 0x00180002 and the error as #00180002, so the first two
        // characters are exchanged for one.
        const std::wstring error = zktest::RecordingTransferView::Id(single).replace(0, 2, L"#") +
                                   L" cannot be sent and was not written.";
        EXPECT_EQ(services.loggedErrors, (Strings{L"Writing parameter failed!\n" + error}));
        EXPECT_EQ(view.Lines(L"skipped"),
                  (Strings{L"skipped " + zktest::RecordingTransferView::Id(single) + L" " + error}));
        EndCase();
    }
}

TEST_F(DravikTransferTest, ALookupTableWithAValueBeyondTheFloatRangeIsNotSent)
{
    zktest::RecordingAppServices services;
    services.batchMode = true;
    const zk::AppServicesInstallation installation(services);
    PutParameter(0x20007, 1.5);
    Put(0x180001, L"value", 1u);
    // A single float ends near 3.4e38, so 1e39 fits the double held here but not the table. The
    // write asks for 0x180001 only; this entry is found while the block is gathered.
    Put(0x190051, L"value", 1e39);
    Borrow();
    Make(TransferJob::Write({0x180001, 0x20007}, Values(), 3, 0));
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(view.result, 5101);
    // No page may have reached the drive, not even one with the good values. The ordinary
    // parameter after the block is still written.
    EXPECT_EQ(drive.Count(ZivEntry::WR_Page), 0u);
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007}));
    // The first text comes from the Dravik family, which knows the value at fault, and the second
    // from the transfer, which only knows that the block could not be sent.
    EXPECT_EQ(services.loggedErrors,
              (Strings{L"The lookup table was not sent: the value of #00190051 is beyond a single float's range.",
                       L"Writing parameter failed!\n#00180001 cannot be sent and was not written."}));
}

TEST_F(DravikTransferTest, EachIgnoredEntryIsLoggedByNameAndId)
{
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    view.retryAnswers = {RetryAnswer::kIgnore, RetryAnswer::kIgnore};
    drive.Fail(7, kWriteProtected);
    drive.Fail(9, kWriteProtected);
    PutParameter(0x20007, 1.5);
    Put(0x20007, L"label", std::wstring(L"Ramp"));
    Put(0x20007, L"dravik_id", std::wstring(L"1.07"));
    PutParameter(0x20008, 2.5);
    PutParameter(0x20009, 3.5);
    Put(0x20009, L"label", std::wstring(L"Speed"));
    Put(0x20009, L"dravik_id", std::wstring(L"1.09"));
    Borrow();
    Make(TransferJob::Write({0x20007, 0x20008, 0x20009}, Values(), 3, 0));
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(view.asks, 2);
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20008}));
    const Strings logged = view.Lines(L"log");
    // The first log line tells of the connection, so the comparison starts at the second.
    EXPECT_EQ(Strings(logged.begin() + 1, logged.end()),
              (Strings{L"log Ignored, not transferred: Parameter 1.07 Ramp [#00020007]",
                       L"log Ignored, not transferred: Parameter 1.09 Speed [#00020009]"}));
}

struct DeviceTypeCase {
    const char* name;
    uint8_t deviceKind;
    std::wstring fileType;
    int32_t mode;
    bool yes;
    int result;
    int asks;
    size_t writes;
};

TEST_F(DravikTransferTest, TheDeviceTypeCheckOfADownload)
{
    // The list holds the check mode under 0xF0002 and the file's device type under 0x5000C. On a
    // mismatch, modes 0 and 1 ask and go by the answer, mode 2 refuses without asking, and mode 3
    // writes regardless. Matching types go through unasked, with MC/PC accepted for kind 1.
    const std::vector<DeviceTypeCase> cases = {
        {"MC/PC counts as M", 1, L"MC/PC", 0, false, 5100, 0, 1},
        {"same type", 2, L"MP", 1, false, 5100, 0, 1},
        {"E701 declined writes nothing", 2, L"MC/PC", 0, false, 5101, 1, 0},
        {"E701 accepted", 2, L"M", 1, true, 5100, 1, 1},
        {"E700", 2, L"M", 2, false, 5101, 0, 0},
        {"no check in another mode", 2, L"M", 3, false, 5100, 0, 1},
    };
    for (const DeviceTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        zktest::RecordingAppServices services;
        const zk::AppServicesInstallation installation(services);
        values.reset();
        view = {};
        view.yesAnswer = c.yes;
        family->requests.clear();
        drive.SetDeviceKind(c.deviceKind);
        PutParameter(0x20007, 1.5);
        Put(0xF0002, L"value", c.mode);
        Put(0x5000C, L"value", c.fileType);
        Borrow();
        Make(TransferJob::Write({0x20007}, Values(), 3, 0));
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, c.result);
        EXPECT_EQ(view.asks, c.asks);
        EXPECT_EQ(family->requests.size(), c.writes);
        if (c.asks > 0) {
            EXPECT_NE(view.Lines(L"question").front().find(L"File: '" + c.fileType + L"' and frequency inverter: 'MP'"),
                      std::wstring::npos);
        }
        // Only the refusal of mode 2 comes as a message box; the other modes ask through the view
        // or stay silent.
        EXPECT_EQ(services.messageBoxes.size(), c.mode == 2 ? 1u : 0u);
        if (c.result == 5101) {
            EXPECT_TRUE(transfer->GetDoneIds().empty());
        }
        EndCase();
    }
}

TEST_F(DravikTransferTest, UnattendedTheDeviceTypeQuestionCountsAsDeclined)
{
    zktest::RecordingAppServices services;
    // With nobody there to answer, the mismatch of file type M and drive type MP must not wait for
    // a reply. The question goes to the log instead, and nothing is written.
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    drive.SetDeviceKind(2);
    PutParameter(0x20007, 1.5);
    Put(0xF0002, L"value", 0);
    Put(0x5000C, L"value", std::wstring(L"M"));
    Borrow();
    Make(TransferJob::Write({0x20007}, Values(), 3, 0));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(view.asks, 0);
    EXPECT_TRUE(family->requests.empty());
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    // A match at position 0 means that the text starts with E701.
    EXPECT_EQ(services.loggedErrors[0].rfind(L"E701", 0), 0u);
}

TEST_F(DravikTransferTest, LanguageTextsSkipTheirResultsAndLogAnEmptyLabelAsNotWritten)
{
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    Put(0x20007, L"label", std::wstring(L"Rampe"));
    Put(0x20008, L"label", std::wstring(L"Frequenz"));
    Put(0x20009, L"label", std::wstring(L""));
    Put(0x2000A, L"label", std::wstring(L"Nie"));
    // The device name's panel record is reserved; the one after it is not.
    Put(0xE001F, L"label", std::wstring(L"Gerätename"));
    Put(0xE0021, L"label", std::wstring(L"Panelwert"));
    drive.Fail(8, kLoginRequired);
    // Forty records cover the indexes 0x1F (31) and 0x21 (33), so neither panel text fails for
    // want of a record.
    drive.SetMmiRecords(40);
    Borrow();
    Make(TransferJob::LanguageTexts({0x20007, 0xE001F, 0xE0021, 0x20008, 0x20009, 0x2000A}, Values()));
    ASSERT_TRUE(RunToEnd());
    // The empty label of 0x20009 costs the transfer its 5100: it is logged and never requested.
    // The refusal with 40 and the reserved record are merely skipped, so they are among the
    // requests but not among the ids done.
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(family->requests, (Strings{L"name 0x00020007 Rampe", L"name 0x000E001F Gerätename",
                                         L"name 0x000E0021 Panelwert", L"name 0x00020008 Frequenz",
                                         L"name 0x0002000A Nie"}));
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0xE0021, 0x2000A}));
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_NE(services.loggedErrors[0].find(L"[#00020009] cannot be sent and was not written."), std::wstring::npos);
}

TEST_F(DravikTransferTest, AFailedConnectIsReportedAndEndsCancelled)
{
    zktest::RecordingAppServices services;
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    // Without the library's Online entry the connect cannot succeed. The transfer then logs one
    // error, sends neither a read nor a disconnect, and lets its thread go.
    drive.Driver().RemoveEntry(ZivEntry::Online);
    Make(TransferJob::ReadList({0x20007}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(family->requests, (Strings{L"connect " + kPort}));
    EXPECT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_TRUE(made.expired());
}

// A borrowing run whose document had no thread to lend (it is lent to
// another dialog, or lost): no connect on no port, whose failure would name
// no port and an unknown code; the report names the document's port.
TEST_F(DravikTransferTest, LentNoThreadItReportsTheDocumentsDriveNotOnlineWithoutConnecting)
{
    zktest::RecordingAppServices services;
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    document.Connection().SetDevicePort(zkx::DevicePort(kPort));
    // Built here and not through Make, which would take the port when nothing is borrowed. The
    // typed null selects the constructor for a lent thread, and the port in the error then has to
    // come from the document set up above.
    transfer = std::make_unique<ParameterTransfer>(view, *family, TransferJob::ReadList({0x20007}),
                                                   static_cast<InverterComThread*>(nullptr), timers.MakeTimers());
    transfer->SetDocument(&document, &handler);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_EQ(family->threadsMade, 0);
    EXPECT_TRUE(family->requests.empty());
    EXPECT_EQ(services.loggedErrors, (Strings{L"E105 Not online 'COM3'!"}));
}

TEST_F(DravikTransferTest, AnotherFamilysListIsNotWrittenUntilThatFamilyIsThere)
{
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    // A vector of the base type holds the same id and value but fails the family's type check, so
    // the transfer stops with one error before any request.
    zkx::ParameterObjectVector other;
    other.CreateAndSet(0x20007, L"value", 1.5, zk::PropertySetMode::kCreateOrStore, nullptr);
    Borrow();
    Make(TransferJob::Write({0x20007}, other, 3, 0));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_TRUE(family->requests.empty());
    EXPECT_EQ(services.loggedErrors.size(), 1u);
}

TEST_F(DravikTransferTest, DestroyedBeforeItEndedItLeavesTheBorrowedThreadsReplies)
{
    Borrow();
    Make(TransferJob::ReadList({0x20007}));
    // The transfer takes over the replies when it is made, before OnIdle has started anything. Its
    // destructor therefore has to restore the target even if it never ran, or the thread would go
    // on posting to a target nobody serves.
    EXPECT_EQ(borrowed->GetDefaultReplyTarget(), family->GetReplyToken());
    transfer.reset();
    EXPECT_EQ(borrowed->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
}

} // namespace

} // namespace ZIV
