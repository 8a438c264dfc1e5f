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

RunLog::RunLog(std::filesystem::path folder) : m_folder(std::move(folder)) {}

RunLog::~RunLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool RunLog::AttachConsole()
{
    m_consoleAttached = platform::StandardStreamsOpen();
    return m_consoleAttached;
}

void RunLog::Message(const std::wstring& text)
{
    Write(text, false);
}

void RunLog::Error(const std::wstring& text)
{
    m_runFailed = true;
    Write(text, true);
}

void RunLog::Write(const std::wstring& text, bool isError)
{
    m_lines.Add(text);
    if (m_observer)
        m_observer();
    // Linux has no debugger output channel: without a console the list is
    // the only place the line goes.
    if (!m_consoleAttached)
        return;
    OpenFileOnce();
    const std::string line = ToLocaleNarrow(text) + '\n';
    if (!CurrentAppServices().IsWarningsOnly())
        platform::WriteToConsole(isError ? platform::ConsoleStream::kError : platform::ConsoleStream::kOutput, line);
    if (m_file) {
        std::fwrite(line.data(), 1, line.size(), m_file);
        std::fflush(m_file);
    }
}

void RunLog::OpenFileOnce()
{
    if (m_fileTried)
        return;
    m_fileTried = true;
    const std::filesystem::path path = m_folder / WideToUtf8(MakeLogFileName(CurrentAppServices().GetBatchInterface()));
    m_file = std::fopen(path.c_str(), "wbe");
    if (!m_file)
        return;
    const std::string header = LocalDateAndTime() + '\n';
    std::fwrite(header.data(), 1, header.size(), m_file);
}

void RunLog::WriteExitLine()
{
    if (!m_consoleAttached)
        return;
    if (m_file) {
        const char* exitLine = m_runFailed ? "Return (1)" : "Return (0)";
        std::fputs(exitLine, m_file);
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_consoleAttached = false;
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

const std::deque<std::wstring>& GetLogLines()
{
    return TheRunLog().Lines();
}

const std::wstring& GetConsoleErrorPrefix()
{
    return zkx::texts::command_line::Error.GetText();
}

} // namespace zk
