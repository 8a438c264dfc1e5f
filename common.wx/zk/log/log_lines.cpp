#include "zk/log/log_lines.h"

namespace zk {

void LogLines::Add(std::wstring line)
{
    lines_.push_back(std::move(line));
    ++logged_;
    if (lines_.size() - 1 > kHighestIndex)
        lines_.erase(lines_.begin(), lines_.begin() + kDropCount);
}

LogLinesAfter LogLines::LinesAfter(std::uint64_t seen) const
{
    LogLinesAfter after;
    after.logged = logged_;
    after.firstHeld = logged_ - lines_.size();
    // A count beyond the run's comes from another log: start over as well.
    after.restart = seen < after.firstHeld || seen > logged_;
    const auto from =
        after.restart ? lines_.begin() : lines_.begin() + static_cast<std::ptrdiff_t>(seen - after.firstHeld);
    after.lines.assign(from, lines_.end());
    return after;
}

} // namespace zk
