#pragma once

#include "model/native_id.h"
#include "zk/app/app_services.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace dravik {

// What the user learns of reads the drive refused: each id's failure with a
// result is logged once, and the box comes only with the first failure of
// each result, since a drive may refuse every record of a table, or a polled
// value on every poll. A batch run only logs. GUI thread only.
class ReadFailureReports {
public:
    // A new connection reports everything again.
    void Clear();
    void Report(zk::WindowHandle parent, zkx::NativeID id, int32_t result, const std::wstring& text);

private:
    std::set<std::pair<zkx::NativeID, int32_t>> logged_;
    std::set<int32_t> shown_;
};

} // namespace dravik
