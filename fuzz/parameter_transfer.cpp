// Any sequence of replies, connect answers, notices, box answers, Abort and
// timer expiries ends a parameter transfer exactly once with 5100, 5101 or
// 5115, and nothing is ever requested beyond the job's list, the pre-read
// of a Solvane write included, whatever values it brings.
//
// Input: job kind, list length, flags (own thread, batch run, Yes to the
// device-type question, the list's catalogue), then two bytes per event.

#include "model/connection.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/parameter_object_vector.h"
#include "model/transfer/parameter_transfer.h"
#include "zk/app/headless_app_services.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using zkx::NativeID;
using zkx::SendStep;

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class Services : public zk::HeadlessAppServices {
public:
    bool batch = false;
    bool IsBatchMode() const override { return batch; }
    void LogError(std::wstring_view) override {}
};

// A list of either catalogue, as the flags choose.
class FuzzVariantKind : public zkx::ParameterVectorKind {
public:
    zkx::TransferVariant variant = zkx::TransferVariant::kDravik;
    bool IsZivVector() const override { return variant == zkx::TransferVariant::kDravik; }
    bool IsSolvaneStandardVector() const override { return variant == zkx::TransferVariant::kSolvaneStandard; }
    bool IsSolvaneEVector() const override { return variant == zkx::TransferVariant::kSolvaneE; }
};

class FuzzVariantVector : public zkx::InverterParameterObjectVector {
public:
    // The base class is built before variantKind, so its constructor may keep this address but
    // must not call through it. The variant is filled in later, before the transfer is made.
    FuzzVariantVector() : InverterParameterObjectVector({.kind = &variantKind}) {}

    FuzzVariantKind variantKind;
};

class IdleConnection : public zkx::Connection {
public:
    int Open() override { return 0; }
    int Connect() override { return 0; }
    int Close() override { return 0; }
    int Poll() override { return 0; }
};

// A worker that ends as soon as it starts.
class IdleThread : public InverterComThread {
public:
    int Connect(const std::wstring&) override { return 0; }
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return L"fuzz"; }

protected:
    void Loop() override {}

private:
    IdleConnection connection_;
};

// Takes every request, checks it lies within the list and remembers it; the
// fuzzer's events play the replies.
class CheckingFamily : public zkx::TransferFamily {
public:
    explicit CheckingFamily(const std::vector<NativeID>& ids) : ids_(ids) {}

    zkx::TransferReplies* replies = nullptr;
    bool linkOpen = false;
    // While set, each send or request is refused, but its id is still checked and remembered.
    // Later reply events can thus answer a request that did not go out.
    bool refuse = false;
    NativeID lastRequest = 0;
    std::uint32_t lastMmiIndex = 0;

    void SetReplies(zkx::TransferReplies* wired) override { replies = wired; }
    void SetDocumentHandler(wxEvtHandler*) override {}
    zkx::ReplyToken GetReplyToken() const override { return 7; }
    std::shared_ptr<InverterComThread> CreateThread(const std::wstring&) override
    {
        auto thread = std::make_shared<IdleThread>();
        // A weak pointer, so the family does not keep the worker alive after its owner lets go of
        // it.
        made_ = thread;
        return thread;
    }
    // Lets a started worker end before the transfer waits for it in steps
    // of 50 ms, which would slow every run down.
    void LetWorkerEnd() const
    {
        // Holding the locked pointer keeps the thread object alive during the wait, which is short
        // because Loop() is empty. With the borrowed thread nothing was made here, so lock() gives
        // null and the call returns at once.
        if (const std::shared_ptr<InverterComThread> thread = made_.lock())
            while (thread->IsRunning())
                std::this_thread::yield();
    }
    bool SendConnect(InverterComThread&, const std::wstring&) override { return !refuse; }
    bool SendDisconnect(InverterComThread&) override { return !refuse; }
    bool IsLinkOpen(const InverterComThread&) const override { return linkOpen; }
    void ReportConnectError(const std::wstring&, zk::WindowHandle, int32_t) override {}
    bool IsNotApplicableResult(int32_t result) const override { return result == 40; }
    // Entries numbered from 0x20000 are in group 2 and count as writable; those from 0x50000 are
    // not, so a list of three or more entries mixes both.
    bool IsWritableEntry(NativeID id) const override { return zkx::NativeIdGroup(id) == 2; }
    bool IsFamilyVector(const zkx::ParameterObjectVector&) const override { return true; }
    std::wstring GetDeviceTypeText(const InverterComThread*) const override { return L"MP"; }
    SendStep RequestValue(InverterComThread*, NativeID id) override { return Take(id); }
    NativeID MmiRecordId(std::uint32_t index) const override { return zkx::MakeNativeId(zkx::kMmiGroup, index); }
    SendStep RequestMmiRecord(InverterComThread*, std::uint32_t index) override
    {
        lastMmiIndex = index;
        return refuse ? SendStep::kRefused : SendStep::kSent;
    }
    SendStep SendWrite(InverterComThread*, const zkx::ParameterObjectVector&, NativeID id, std::uint8_t,
                       std::int32_t) override
    {
        return Take(id);
    }
    SendStep SendName(InverterComThread*, NativeID id, const std::wstring& name) override
    {
        // The fifth entry of a full list has an empty label, so a job that sends names must pass
        // over it.
        if (name.empty())
            Fail("an empty name was sent");
        return Take(id);
    }
    zkx::TransferVariant driveVariant = zkx::TransferVariant::kDravik;
    zkx::TransferVariant GetDriveVariant(const InverterComThread&, int32_t& driveId) const override
    {
        driveId = 2;
        return driveVariant;
    }
    SendStep RequestValues(InverterComThread*, const std::vector<NativeID>& ids) override
    {
        // The list must end with 0x1000B, whose reply event 10 can deliver. Only the first id is
        // remembered, so the ordinary reply events answer that one or the id after it.
        if (ids.empty() || ids.back() != 0x1000B)
            Fail("a pre-read without its end marker");
        lastRequest = ids.front();
        return refuse ? SendStep::kRefused : SendStep::kSent;
    }
    SendStep RequestParameterList(InverterComThread*) override { return refuse ? SendStep::kRefused : SendStep::kSent; }
    SendStep RequestRestoreDefaults(InverterComThread*) override
    {
        return refuse ? SendStep::kRefused : SendStep::kSent;
    }

private:
    SendStep Take(NativeID id)
    {
        // The check comes before the refusal, so an id outside the list fails the run even when
        // the request would have been turned down.
        if (std::find(ids_.begin(), ids_.end(), id) == ids_.end())
            Fail("a request beyond the list");
        lastRequest = id;
        return refuse ? SendStep::kRefused : SendStep::kSent;
    }

    // A reference, so the vector must outlive the family and keep its contents while the transfer
    // runs.
    const std::vector<NativeID>& ids_;
    std::weak_ptr<InverterComThread> made_;
};

class EndingView : public zkx::TransferView {
public:
    const std::uint8_t* answers = nullptr;
    size_t answerCount = 0;
    size_t nextAnswer = 0;
    bool yes = false;
    int ends = 0;
    int result = 0;

    zk::WindowHandle GetWindow() const override { return nullptr; }
    void SetStatusText(const std::wstring&) override {}
    void SetProgress(int percent) override
    {
        if (percent < 0 || percent > 100)
            Fail("progress outside the gauge");
    }
    void PulseGauge() override {}
    void LogLine(const std::wstring&) override {}
    zkx::RetryAnswer AskRetry(const std::wstring&) override
    {
        // Answers come from the same bytes as the events, read with a separate position, so one
        // byte may serve as both. Once they are used up the answer is 0; a byte of 5 gives 2.
        const std::uint8_t answer = nextAnswer < answerCount ? answers[nextAnswer++] : 0;
        return static_cast<zkx::RetryAnswer>(answer % 3);
    }
    bool AskYesNo(const std::wstring&, const std::wstring&) override { return yes; }
    void EndTransfer(int code) override
    {
        // Counts instead of failing on the second call, so the check after the closing calls sees
        // too few ends as well as too many.
        ++ends;
        result = code;
    }
};

class FuzzTimers : public zkx::TransferTimers {
public:
    // One slot for each timer. Starting a timer again replaces its callback, and the delay is
    // ignored: nothing expires until Fire is called.
    std::function<void()> pending[zkx::kTransferTimerCount];
    void StartOnce(zkx::TransferTimerId id, std::uint32_t, std::function<void()> onExpiry) override
    {
        pending[static_cast<int>(id)] = std::move(onExpiry);
    }
    void Stop(zkx::TransferTimerId id) override { pending[static_cast<int>(id)] = nullptr; }
    void Fire(int which)
    {
        std::function<void()> onExpiry = std::move(pending[which]);
        // The slot is emptied before the callback runs, so a callback that starts the same timer
        // again keeps its new entry. The explicit null is needed because a moved-from
        // std::function may hold anything.
        pending[which] = nullptr;
        if (onExpiry)
            onExpiry();
    }
};

// Zero takes three of the thirteen places, so it comes up more often than any other result and
// transfers get further before an error.
constexpr int32_t kResults[] = {0, 0, 0, 1, 3, 7, 8, 30, 40, 49, 4203, 4204, 4206};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    Services services;
    const zk::AppServicesInstallation installation(services);
    // One byte carries three choices: 0x87 is 135, which gives kind 135 % 6 = 3, variant 22 % 4 =
    // 2 and, from its top bit, a drive of another variant.
    const auto kind = static_cast<zkx::TransferJobKind>(data[0] % 6);
    // The list's catalogue, and whether the drive on the link agrees.
    const auto variant = static_cast<zkx::TransferVariant>(data[0] / 6 % 4);
    const bool otherDrive = (data[0] & 0x80) != 0;
    const size_t count = data[1] % 6;
    const std::uint8_t flags = data[2];
    services.batch = (flags & 2) != 0;
    data += 3;
    size -= 3;

    FuzzVariantVector vector;
    vector.variantKind.variant = variant;
    std::vector<NativeID> ids;
    for (size_t i = 0; i < count; ++i) {
        // Every third entry lies outside the writable group.
        const NativeID id = (i % 3 == 2 ? 0x50000 : 0x20000) + static_cast<NativeID>(i);
        ids.push_back(id);
        vector.CreateAndSet(id, L"label", zk::VariantValue(std::wstring(i == 4 ? L"" : L"Name")),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // These two entries are in the vector but not in ids, so the transfer may look at them, while
    // a single request for either would fail in Take. Flags 0x28 store 2 in the first.
    if (flags & 8) {
        vector.CreateAndSet(0xF0002, L"value", zk::VariantValue(static_cast<int32_t>(flags >> 4 & 3)),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.CreateAndSet(0x5000C, L"value", zk::VariantValue(std::wstring(L"M")),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    zkx::TransferJob job{kind, ids, &vector, 3, 0};
    // Three kinds bring their own id list from a factory and drop the one built above, which is
    // why the permitted ids below are copied from job.ids and not from ids.
    if (kind == zkx::TransferJobKind::kMmiRead)
        job = zkx::TransferJob::MmiRead();
    if (kind == zkx::TransferJobKind::kParameterList)
        job = zkx::TransferJob::ParameterList();
    if (kind == zkx::TransferJobKind::kResetParameterSet)
        job = zkx::TransferJob::ResetParameterSet();
    // Copied before the job is moved into the transfer. The family refers to this vector, so the
    // extra ids have to be added before the family is built.
    std::vector<NativeID> listed = job.ids;
    for (const NativeID readFirst : {0x2000E, 0x20025, 0x20072, 0x200F0, 0x20276, 0x1000B})
        listed.push_back(readFirst);

    CheckingFamily family(listed);
    // If the list is itself of the kSolvaneE variant, the top bit changes nothing and both sides
    // still agree.
    family.driveVariant = otherDrive ? zkx::TransferVariant::kSolvaneE : variant;
    EndingView view;
    view.yes = (flags & 4) != 0;
    view.answers = data;
    view.answerCount = size;
    auto timers = std::make_unique<FuzzTimers>();
    // The transfer takes over the timers, so this pointer is good only as long as the transfer
    // lives. The events and the closing calls therefore share a block with it.
    FuzzTimers* clock = timers.get();
    IdleThread borrowed;
    {
        std::unique_ptr<zkx::ParameterTransfer> transfer;
        if (flags & 1)
            transfer = std::make_unique<zkx::ParameterTransfer>(view, family, std::move(job), L"serial.ziv:COM3",
                                                                std::move(timers));
        else
            transfer = std::make_unique<zkx::ParameterTransfer>(view, family, std::move(job), &borrowed,
                                                                std::move(timers));
        // A left-over single byte is ignored. The loop stops at the first end, so no further event
        // is played to a finished transfer.
        for (size_t at = 0; at + 1 < size && view.ends == 0; at += 2) {
            const std::uint8_t what = data[at];
            // The second byte serves several uses at once: 0x85 is 133, which picks kResults[133 %
            // 13 = 3], that is 1, asks for the id after the last request through bit 7, and gives
            // the value -123.
            const int32_t result = kResults[data[at + 1] % std::size(kResults)];
            // The id asked for, the next one, or the panel record asked for.
            NativeID id = data[at + 1] & 0x80 ? family.lastRequest + 1 : family.lastRequest;
            // Panel records are requested by index, which leaves lastRequest alone, so the id is
            // rebuilt from that index and bit 7 has no say in it.
            if (kind == zkx::TransferJobKind::kMmiRead)
                id = 0xE0000 + family.lastMmiIndex;
            // The pre-read's values come from the input too.
            const int32_t word = static_cast<int8_t>(data[at + 1]);
            // Value replies hold two of the twelve numbers and so come up twice as often as a
            // plain write reply, which is left with 9.
            switch (what % 12) {
            case 0:
                transfer->OnIdle();
                family.LetWorkerEnd();
                break;
            case 1:
                family.linkOpen = result == 0;
                break;
            case 2:
                transfer->Abort();
                break;
            case 3:
                clock->Fire(data[at + 1] % 3);
                break;
            case 4:
                family.refuse = (data[at + 1] & 0x40) != 0;
                break;
            case 5:
                family.replies->OnConnectInfo(result);
                break;
            case 6:
                family.replies->OnDisconnectInfo();
                break;
            case 7:
            case 8:
                family.replies->OnValueReply(id, result, word);
                break;
            case 10:
                // The mask reduces the result to 0 or 1: 4203 becomes 1 and 40 becomes 0. An odd
                // second byte answers the end marker instead of the remembered id.
                family.replies->OnValueReply(data[at + 1] & 1 ? 0x1000B : id, result & 1, word);
                break;
            case 11:
                if (data[at + 1] & 1)
                    family.replies->OnListReply(result);
                else
                    family.replies->OnRestoreReply(result);
                break;
            default:
                family.replies->OnWriteReply(id, result);
                break;
            }
        }
        // Whatever happened, Abort and its deadline end it.
        transfer->OnIdle();
        family.LetWorkerEnd();
        // These calls run even if an event already ended the transfer, so they also check that a
        // late Abort or expiry does not end it a second time.
        transfer->Abort();
        clock->Fire(0);
        clock->Fire(1);
        clock->Fire(2);
        if (view.ends != 1)
            Fail("the transfer did not end exactly once");
        if (view.result != 5100 && view.result != 5101 && view.result != 5115)
            Fail("an unknown result");
    }
    return 0;
}
