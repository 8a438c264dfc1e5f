#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace zk {

// The in-memory list of logged lines. It never holds more than 10,001 lines
// after an addition: the line that would be the 10,002nd drops the oldest 100,
// so the list is trimmed in batches rather than on every line.
class LogLines {
public:
    static constexpr std::size_t kHighestIndex = 10000;
    static constexpr std::size_t kDropCount = 100;

    void Add(std::wstring line);
    const std::deque<std::wstring>& Lines() const { return lines_; }

private:
    std::deque<std::wstring> lines_;
};

} // namespace zk
