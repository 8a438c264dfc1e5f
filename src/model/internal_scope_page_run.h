#pragma once

#include "zk/scope/scope_raw_data.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace zkx {

// The pages of an internal-recorder transfer that the drive's thread reads
// one after another, each asked for as soon as the one before is answered,
// rather than waiting for the GUI thread to ask for it. Pages wait here, in
// order, until the GUI thread takes them; a run that ends early (an abort, a
// new transfer) is cancelled and its late pages go nowhere. Any thread.
class InternalScopePageRun {
public:
    struct Page {
        uint8_t set = 0;
        uint8_t block = 0;
        bool operator==(const Page&) const = default;
    };

    InternalScopePageRun(uint32_t recordingAddress, std::vector<Page> pages);
    InternalScopePageRun(const InternalScopePageRun&) = delete;
    InternalScopePageRun& operator=(const InternalScopePageRun&) = delete;

    uint32_t RecordingAddress() const { return recordingAddress_; }
    const std::vector<Page>& Pages() const { return pages_; }

    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

    void Deliver(const zk::ScopeDataPage& page);
    // The oldest page not yet taken; none when every delivered page was.
    std::optional<zk::ScopeDataPage> Take();

private:
    const uint32_t recordingAddress_;
    const std::vector<Page> pages_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::deque<zk::ScopeDataPage> arrived_;
};

} // namespace zkx
