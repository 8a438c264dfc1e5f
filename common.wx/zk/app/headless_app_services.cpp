/*
 * Serves a program without windows by writing messages to standard error as UTF-8 and answering
 * each box itself. Tasks run directly on the asking thread.
 */
#include "zk/app/headless_app_services.h"

#include "zk/language/resources_folder.h"
#include "zk/text_encoding/utf8.h"

#include <cstdio>

namespace zk {
namespace {

void WriteLine(std::wstring_view line)
{
    // The newline joins the text first, so that one fwrite carries the whole line.
    const std::string bytes = WideToUtf8(line) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

} // namespace

bool HeadlessAppServices::SetAccessLevel(int level)
{
    // A refused level leaves the current one unchanged.
    if (!IsSettableAccessLevel(level))
        return false;
    accessLevel_ = level;
    return true;
}

std::wstring HeadlessAppServices::GetDeveloperPath(std::wstring_view fileName) const
{
    return MakeDeveloperPath(std::wstring(fileName));
}

void HeadlessAppServices::LogError(std::wstring_view line)
{
    WriteLine(line);
}

int HeadlessAppServices::ShowMessageBox(WindowHandle, std::wstring_view message,
                                        const std::vector<std::wstring>* details, MessageStyle style)
{
    WriteLine(message);
    if (details) {
        for (const std::wstring& line : *details)
            WriteLine(line);
    }
    return QuietAnswer(StandardLayout(style));
}

void HeadlessAppServices::RunOnGuiThread(std::function<void()> task)
{
    // Held until the task returns, so another thread's task waits here.
    const std::lock_guard lock(taskGuard_);
    task();
}

} // namespace zk
