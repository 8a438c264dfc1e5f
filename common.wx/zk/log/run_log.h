#pragma once

#include "zk/log/log_lines.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace zk {

// The log of a run: every line goes to the in-memory list and, when the run
// has a console, to the console (unless warnings only) and to the log file
// "Log-<interface>.txt", created in its folder at the first line. The switch
// -w and the interface come from the application services. Errors mark the
// run as failed, which the exit line reports. Any thread may log: each line
// is written whole, and the lines of one thread keep their order everywhere.
class RunLog {
public:
    explicit RunLog(std::filesystem::path folder = {});
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog();

    // Answers whether the run now has a console.
    bool AttachConsole();
    // Whether a console run writes its log file (the default); a run that
    // does no console work keeps its lines on the console and in the list.
    // A file kept from a later line on starts with the lines held so far.
    void SetFileKept(bool kept);
    void SetConsoleAttached(bool attached);
    bool IsConsoleAttached() const;

    // Called after every new line, on the thread that logged it and after
    // the line is in, so console panes can have the list reread on theirs.
    void SetLineObserver(std::function<void()> observer);

    void Message(const std::wstring& text);
    void Error(const std::wstring& text);
    // The exit line reads "Return (1)" without a line of its own.
    void MarkRunFailed();
    // Appends "Return (0)" or "Return (1)" to the log file, without a line
    // end, and closes it; the console never shows it.
    void WriteExitLine();

    // A copy: other threads may be adding lines.
    std::deque<std::wstring> Lines() const;
    // A copy of only the lines after the first `seen` of the run.
    LogLinesAfter LinesAfter(std::uint64_t seen) const;
    bool RunFailed() const;

private:
    void Write(const std::wstring& text, bool isError);
    void OpenFileOnce();

    mutable std::mutex guard_;
    std::filesystem::path folder_;
    bool consoleAttached_ = false;
    bool fileKept_ = true;
    bool runFailed_ = false;
    bool fileTried_ = false;
    std::FILE* file_ = nullptr;
    std::function<void()> observer_;
    LogLines lines_;
};

// The program's one run log, in the working directory.
RunLog& TheRunLog();

void LogMessage(const std::wstring& text);
void LogError(const std::wstring& text);
void WriteExitLine();
std::deque<std::wstring> GetLogLines();
LogLinesAfter GetLogLinesAfter(std::uint64_t seen);
// The wording that marks error lines ("Error: "); console panes show such lines in red.
std::wstring GetConsoleErrorPrefix();

} // namespace zk
