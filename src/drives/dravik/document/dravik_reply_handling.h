#pragma once

#include "drives/dravik/document/dravik_read_failure_reports.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/write_token.h"
#include "model/native_id.h"

#include <cstdint>
#include <memory>
#include <string>

class wxTimer;
namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace dravik {

class DravikDocumentCore;

// The replies of a Dravik document's thread: value replies decode by group
// and finish the initial read, failed reads are reported, write replies
// answer the pending writes of the ids concerned that wait for the write
// with the reply's token. Owned by the document; GUI thread only.
class DravikReplyHandling {
public:
    explicit DravikReplyHandling(DravikDocumentCore& document);
    ~DravikReplyHandling();

    void OnValueReply(const ZIV::ZivValueBuffer& value);
    void OnParameterSetReply(const ZIV::ZivValueBuffer& value, zkx::WriteToken token);
    void OnSetpointReply(int32_t result, zkx::WriteToken token);
    void OnRemoteOnOffReply(int32_t result, zkx::WriteToken token);

    // What ends the first read besides the panel records: the PC-side
    // objects, overlays and formulas, and the ready state.
    void CompleteDocument();
    void ReportFailedRead(zkx::NativeID id, int32_t result, bool connected);
    // A new connection reports every failure again.
    void ClearReadFailures() { readFailures_.Clear(); }

private:
    void FinishInitialRead();
    void OnFailedRead(zkx::NativeID id, int32_t result);
    std::wstring FailedReadText(zkx::NativeID id, int32_t result) const;
    // Decodes by the group's row, then follows its rule.
    void DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector);
    void FollowUpValue(ZIV::FollowUp rule, zkx::NativeID id, uint32_t previous,
                       zkx::ModifiedOrCreatedCollector& collector);
    void UpdateDependentsOfAll(const zkx::ModifiedOrCreatedCollector& collector);
    void AfterParameterRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    void AfterUnsignedValue(zkx::NativeID id, uint32_t previous);
    void ApplyWrittenRecord(const ZIV::ZivValueBuffer& value);
    void AnswerWrite(zkx::NativeID id, zkx::WriteToken token, int32_t result);
    // Runs 100 ms after a write of kDriveTypeId on a drive that keeps drive-type
    // flags; the reply goes to the document.
    void RequestDriveTypeFlagsAgain();

    DravikDocumentCore& document_;
    ReadFailureReports readFailures_;
    std::unique_ptr<wxTimer> driveTypeFlagsTimer_;
};

} // namespace dravik
