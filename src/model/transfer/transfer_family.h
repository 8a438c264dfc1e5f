#pragma once

// What a parameter transfer needs of a drive family: its threads, the
// requests of each job, and its replies. The family's adapter holds the
// reply target that the transfer installs as the thread's default; it turns
// each reply event into a call of the TransferReplies it is given and, when
// that call answers true, passes the event on to the document's handler.
// GUI thread only.

#include "model/native_id.h"
#include "model/transfer/pre_read_rules.h"
#include "zk/app/app_services.h"
#include "zkx/threads/reply_target.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class InverterComThread;
class wxEvtHandler;

namespace zkx {

class ParameterObjectVector;

// Replies as the transfer takes them. The bool answers say whether the
// reply counted as a success, which the adapter then passes on.
class TransferReplies {
public:
    virtual ~TransferReplies() = default;
    // A connect's result, or a notice of the running link (0 up, 3 lost).
    virtual void OnConnectInfo(std::int32_t state) = 0;
    virtual void OnDisconnectInfo() = 0;
    // firstWord: the first 32-bit word of a successful reply's data.
    virtual bool OnValueReply(NativeID id, std::int32_t result, std::int32_t firstWord) = 0;
    // A parameter, panel record, lookup table, pulse map or name written.
    virtual bool OnWriteReply(NativeID id, std::int32_t result) = 0;
    // The drive's whole parameter list, read with one command.
    virtual bool OnListReply(std::int32_t result) = 0;
    // The default parameter set restored.
    virtual void OnRestoreReply(std::int32_t result) = 0;
};

// What became of a request.
enum class SendStep {
    // Queued; its reply is awaited.
    kSent,
    // No entry is left: the job ends here.
    kNothingToSend,
    // This entry cannot be built or is no entry of its own: it is passed
    // over, not written, and the job goes on with the next one.
    kUnsendable,
    // The thread did not take it (no thread, or its queue was busy).
    kRefused,
};

// A request the thread took is sent; one it did not take, refused.
constexpr SendStep StepOfQueued(bool queued)
{
    return queued ? SendStep::kSent : SendStep::kRefused;
}

class TransferFamily {
public:
    virtual ~TransferFamily() = default;

    // Null unwires; the replies must outlive their wiring.
    virtual void SetReplies(TransferReplies* replies) = 0;
    // The document's handler that successful replies are passed on to; null
    // passes nothing on. It must outlive the adapter or be unset first.
    virtual void SetDocumentHandler(wxEvtHandler* handler) = 0;
    virtual ReplyToken GetReplyToken() const = 0;

    // A thread for the port string, not started; null when none can be made.
    virtual std::shared_ptr<InverterComThread> CreateThread(const std::wstring& portString) = 0;
    virtual bool SendConnect(InverterComThread& thread, const std::wstring& portString) = 0;
    virtual bool SendDisconnect(InverterComThread& thread) = 0;
    // Whether the thread's link was open at its last step; any thread.
    virtual bool IsLinkOpen(const InverterComThread& thread) const = 0;
    // Shows the failed connect to the port; nothing for 0.
    virtual void ReportConnectError(const std::wstring& portString, zk::WindowHandle parent, std::int32_t result) = 0;

    // The family's replies to skip as "not applicable" (the Dravik 40).
    virtual bool IsNotApplicableResult(std::int32_t result) const = 0;
    // The groups a write job sends: the others are passed over.
    virtual bool IsWritableEntry(NativeID id) const = 0;
    // Whether the vector belongs to this family.
    virtual bool IsFamilyVector(const ParameterObjectVector& vector) const = 0;
    // False for a family whose drives have one parameter set: a write then
    // asks the drive nothing before it sends.
    virtual bool HasParameterSetVariants() const { return true; }
    // "M", "MP", …; empty when the thread does not know or is none.
    virtual std::wstring GetDeviceTypeText(const InverterComThread* thread) const = 0;

    virtual SendStep RequestValue(InverterComThread* thread, NativeID id) = 0;
    // The id of the panel record of that index (its low 16 bits); 0 when
    // the family keeps no record there.
    virtual NativeID MmiRecordId(std::uint32_t index) const = 0;
    // The panel record of that index (its low 16 bits).
    virtual SendStep RequestMmiRecord(InverterComThread* thread, std::uint32_t index) = 0;
    // A parameter record, a panel record, the lookup table (kLutId) or the
    // pulse map (kPulseMapId) built from the vector; kUnsendable for an entry
    // that cannot be built and for the other ids of those blocks' groups.
    virtual SendStep SendWrite(InverterComThread* thread, const ParameterObjectVector& vector, NativeID id,
                               std::uint8_t accessLevel, std::int32_t writeMode) = 0;
    virtual SendStep SendName(InverterComThread* thread, NativeID id, const std::wstring& name) = 0;

    // The catalogue of the drive on the thread; driveId receives its id
    // where the family has one.
    virtual TransferVariant GetDriveVariant(const InverterComThread& thread, std::int32_t& driveId) const = 0;
    // A family without these jobs sends nothing.
    // The ids in order on the thread's normal read list, each answered as a
    // value reply.
    virtual SendStep RequestValues(InverterComThread*, const std::vector<NativeID>&) { return SendStep::kRefused; }
    virtual SendStep RequestParameterList(InverterComThread*) { return SendStep::kRefused; }
    // A family whose link reads on by itself: a run of the ids or the panel
    // records from the first on reads each next one as soon as the one
    // before was answered 0 under its own id, with no request between them;
    // any other answer, a new run or StopReadRun ends it. A family without
    // it is asked for each entry.
    virtual bool ReadsOn() const { return false; }
    virtual SendStep RequestValueRun(InverterComThread*, std::span<const NativeID>) { return SendStep::kRefused; }
    // The index's low 16 bits, wrapping as the records' ids do.
    virtual SendStep RequestMmiRun(InverterComThread*, std::uint32_t) { return SendStep::kRefused; }
    virtual void StopReadRun(InverterComThread*) {}
    virtual SendStep RequestRestoreDefaults(InverterComThread*) { return SendStep::kRefused; }
};

} // namespace zkx
