#include "zk/log/log_lines.h"

namespace zk {

void LogLines::Add(std::wstring line)
{
    lines_.push_back(std::move(line));
    if (lines_.size() - 1 > kHighestIndex)
        lines_.erase(lines_.begin(), lines_.begin() + kDropCount);
}

} // namespace zk
