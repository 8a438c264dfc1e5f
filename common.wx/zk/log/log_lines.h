#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace zk {

// What a reader gets when it asks for the lines it has not seen yet.
struct LogLinesAfter {
    // Lines logged in the whole run: the count to ask with next time.
    std::uint64_t logged = 0;
    // The run's number of the oldest line still held: a reader that shows
    // older ones drops them too.
    std::uint64_t firstHeld = 0;
    // The list no longer holds every line after the reader's count (old
    // lines were dropped): `lines` then holds every line still held.
    bool restart = false;
    std::vector<std::wstring> lines;
};

// The in-memory list of logged lines. It never holds more than 10,001 lines
// after an addition: the line that would be the 10,002nd drops the oldest 100,
// so the list is trimmed in batches rather than on every line.
class LogLines {
public:
    static constexpr std::size_t kHighestIndex = 10000;
    static constexpr std::size_t kDropCount = 100;

    void Add(std::wstring line);
    const std::deque<std::wstring>& Lines() const { return lines_; }
    // Only the lines after the first `seen` of the run, so a reader that
    // follows the log pays for the new lines, not for the whole list.
    LogLinesAfter LinesAfter(std::uint64_t seen) const;

private:
    std::deque<std::wstring> lines_;
    std::uint64_t logged_ = 0;
};

} // namespace zk
