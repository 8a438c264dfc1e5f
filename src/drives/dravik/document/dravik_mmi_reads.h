#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace dravik {

class DravikDocumentCore;

// The chain of operating-panel (MMI) record reads that follows the first
// read of a drive: the link reads one record after the other by itself
// while each comes with 0, so no round trip through the GUI thread holds up
// the line, and the chain follows the records as they come until the table
// ends. Owned by the document; GUI thread only.
class DravikMmiReads {
public:
    explicit DravikMmiReads(DravikDocumentCore& document) : document_(document) {}

    // Starts the chain at record 0; none for the simulator, and nothing
    // while a chain runs on an unbroken link.
    void ReadMmiData();
    // The link went down or came back while the chain ran: its next reply
    // will not come, so the chain starts again from record 0.
    void RestartInterrupted();
    // The record the chain waits for; -1 when none runs.
    int32_t GetMmiReadIndex() const { return mmiReadIndex_; }
    bool IsAwaitedMmiRecord(zkx::NativeID id) const;
    // A record that came: the chain moves on when it was the awaited one.
    void AfterMmiRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    // An awaited panel record that failed: the table's end ends the chain,
    // a skipped record moves it on, any other failure asks again and then
    // skips the record with its error reported, so the chain always ends.
    void OnFailedMmiRecord(zkx::NativeID id, int32_t result, bool connected);

private:
    void EndMmiRead();
    // The link goes on by itself after a record that came with 0; else the
    // chain asks it to read from the next record on.
    void RequestNextMmiRecord(bool linkReadsOn);
    void ReadRecordsFrom(uint32_t index);

    DravikDocumentCore& document_;
    int32_t mmiReadIndex_ = -1;
    // How often the awaited panel record was asked again.
    int mmiRetries_ = 0;
    bool mmiInterrupted_ = false;
};

} // namespace dravik
