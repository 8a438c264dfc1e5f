/*
 * Takes each log line through one path, Write, which under a single lock records it in the list
 * and sends it to the console and the file, then calls the observer with the lock released. The
 * file opens with the first line logged while a console is attached and a file is kept, and
 * WriteExitLine ends it. The free functions forward to one shared instance, apart from
 * GetConsoleErrorPrefix, which reads a text.
 */
#include "zk/log/run_log.h"

#include "zk/app/app_services.h"

#include "zk/log/locale_narrow.h"
#include "zk/log/log_file_name.h"
#include "zk/log/log_texts.h"
#include "zk/platform/console.h"
#include "zk/text_encoding/utf8.h"

#include <ctime>

namespace zk {
namespace {

// strftime returns 0 when the result does not fit, which gives an empty string here. The %c form
// follows the current C locale.
std::string LocalDateAndTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, "%c", &local);
    return std::string(text, length);
}

} // namespace

RunLog::RunLog(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Closes a file that WriteExitLine has not closed, without adding an exit line.
RunLog::~RunLog()
{
    if (file_)
        std::fclose(file_);
}

bool RunLog::AttachConsole()
{
    const bool attached = platform::StandardStreamsOpen();
    SetConsoleAttached(attached);
    return attached;
}

void RunLog::SetConsoleAttached(bool attached)
{
    const std::lock_guard lock(guard_);
    consoleAttached_ = attached;
}

void RunLog::SetFileKept(bool kept)
{
    const std::lock_guard lock(guard_);
    fileKept_ = kept;
}

bool RunLog::IsConsoleAttached() const
{
    const std::lock_guard lock(guard_);
    return consoleAttached_;
}

void RunLog::SetLineObserver(std::function<void()> observer)
{
    const std::lock_guard lock(guard_);
    observer_ = std::move(observer);
}

std::deque<std::wstring> RunLog::Lines() const
{
    const std::lock_guard lock(guard_);
    return lines_.Lines();
}

LogLinesAfter RunLog::LinesAfter(std::uint64_t seen) const
{
    const std::lock_guard lock(guard_);
    return lines_.LinesAfter(seen);
}

bool RunLog::RunFailed() const
{
    const std::lock_guard lock(guard_);
    return runFailed_;
}

void RunLog::Message(const std::wstring& text)
{
    Write(text, false);
}

void RunLog::Error(const std::wstring& text)
{
    Write(text, true);
}

void RunLog::MarkRunFailed()
{
    const std::lock_guard lock(guard_);
    runFailed_ = true;
}

void RunLog::Write(const std::wstring& text, bool isError)
{
    // A copy taken under the lock, so another thread can replace observer_ while this one is being
    // called.
    std::function<void()> observer;
    {
        // One line at a time from first to last output, so every output
        // has the lines in the same order.
        const std::lock_guard lock(guard_);
        runFailed_ = runFailed_ || isError;
        lines_.Add(text);
        observer = observer_;
        // Linux has no debugger output channel: without a console the list
        // is the only place the line goes.
        if (consoleAttached_) {
            if (fileKept_)
                OpenFileOnce();
            const std::string line = ToLocaleNarrow(text) + '\n';
            // The -w switch silences the console only; the file below gets the line all the same.
            if (!CurrentAppServices().IsWarningsOnly())
                platform::WriteToConsole(isError ? platform::ConsoleStream::kError : platform::ConsoleStream::kOutput,
                                         line);
            if (file_) {
                std::fwrite(line.data(), 1, line.size(), file_);
                std::fflush(file_);
            }
        }
    }
    // Outside the lock: the observer may read the lines.
    if (observer)
        observer();
}

// Called from Write with guard_ held and the new line already in lines_. It reads lines_ directly,
// because Lines() would lock guard_ a second time.
void RunLog::OpenFileOnce()
{
    if (fileTried_)
        return;
    // Set before the attempt, so a folder that cannot be written costs one try and not one for
    // every line.
    fileTried_ = true;
    const std::filesystem::path path = folder_ / WideToUtf8(MakeLogFileName(CurrentAppServices().GetBatchInterface()));
    file_ = std::fopen(path.c_str(), "wbe");
    if (!file_)
        return;
    const std::string header = LocalDateAndTime() + '\n';
    std::fwrite(header.data(), 1, header.size(), file_);
    // Lines from before the run knew it keeps a file (start-up reads the
    // command line late) still belong in it; the newest is the caller's.
    const std::deque<std::wstring>& held = lines_.Lines();
    for (std::size_t i = 0; i + 1 < held.size(); ++i) {
        const std::string line = ToLocaleNarrow(held[i]) + '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
    }
}

void RunLog::WriteExitLine()
{
    const std::lock_guard lock(guard_);
    if (!consoleAttached_)
        return;
    if (file_) {
        const char* exitLine = runFailed_ ? "Return (1)" : "Return (0)";
        std::fputs(exitLine, file_);
        std::fclose(file_);
        file_ = nullptr;
    }
    // Until a console is attached again, later lines reach only the list and a second call returns
    // at the top.
    consoleAttached_ = false;
}

RunLog& TheRunLog()
{
    static RunLog log;
    return log;
}

void LogMessage(const std::wstring& text)
{
    TheRunLog().Message(text);
}

void LogError(const std::wstring& text)
{
    TheRunLog().Error(text);
}

void WriteExitLine()
{
    TheRunLog().WriteExitLine();
}

std::deque<std::wstring> GetLogLines()
{
    return TheRunLog().Lines();
}

LogLinesAfter GetLogLinesAfter(std::uint64_t seen)
{
    return TheRunLog().LinesAfter(seen);
}

std::wstring GetConsoleErrorPrefix()
{
    return zkx::texts::command_line::Error.GetText();
}

} // namespace zk
