#include "zk/app/software_errors.h"

#include "zk/app/app_services.h"
#include "zk/message/message_box_texts.h"
#include "zk/text_encoding/utf8.h"

#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace zk {
namespace {

// The first report of each cause: place and value.
bool FirstReportOf(const char* sourceFile, int line, long long value)
{
    static std::mutex guard;
    static std::set<std::tuple<std::string, int, long long>> reported;
    const std::lock_guard lock(guard);
    return reported.emplace(sourceFile, line, value).second;
}

void Show(std::wstring text)
{
    AskMessageBox(nullptr, std::move(text), {}, message_style::kError);
}

} // namespace

void ReportInternalError(const char* sourceFile, int line)
{
    Show(zkx::texts::application::SwInternal.Format2(Utf8ToWide(sourceFile), std::to_wstring(line)));
}

void ReportUnexpectedCase(long long value, const char* sourceFile, int line, ReportRepeat repeat)
{
    const bool first = repeat == ReportRepeat::kEveryTime || FirstReportOf(sourceFile, line, value);
    if (!first && repeat == ReportRepeat::kOncePerCause)
        return;
    std::wstring text = zkx::texts::application::SwDefaultCase.Format3(std::to_wstring(value), Utf8ToWide(sourceFile),
                                                                        std::to_wstring(line));
    // A batch run has nobody to answer a box, and a decoder may hit the case
    // on every poll: the log holds the report.
    AppServices& services = CurrentAppServices();
    if (services.IsBatchMode() || !first) {
        services.LogError(text);
        return;
    }
    Show(std::move(text));
}

} // namespace zk
