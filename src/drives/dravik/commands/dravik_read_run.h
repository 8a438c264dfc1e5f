#pragma once

// The values a thread reads one after the other without waiting for its
// owner between them: listed ids in order, or the panel records from an
// index on, their index wrapping at 16 bits as the records' ids do. The
// owner judges each reply as it would one it asked for.

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ZIV {

class DravikReadRun {
public:
    static DravikReadRun Listed(std::span<const zkx::NativeID> ids);
    static DravikReadRun PanelRecordsFrom(std::uint32_t index);

    // The id to read next; none once the list is done.
    std::optional<zkx::NativeID> Current() const;
    void Advance();

private:
    std::vector<zkx::NativeID> ids_;
    std::size_t position_ = 0;
    // Set for a run of panel records: the next record's index.
    std::optional<std::uint32_t> record_;
};

} // namespace ZIV
