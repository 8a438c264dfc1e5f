/*
 * Passes refused reads through two sets, first by id and result together, then by result alone.
 */
#include "drives/dravik/document/dravik_read_failure_reports.h"

namespace dravik {

void ReadFailureReports::Clear()
{
    logged_.clear();
    shown_.clear();
}

void ReadFailureReports::Report(zk::WindowHandle parent, zkx::NativeID id, int32_t result, const std::wstring& text)
{
    if (!logged_.emplace(id, result).second)
        return;
    zk::AppServices& services = zk::CurrentAppServices();
    // The insert runs in batch mode too, so the result counts as shown from then on.
    if (shown_.insert(result).second && !services.IsBatchMode())
        zk::ReportError(parent, text);
    else
        services.LogError(text);
}

} // namespace dravik
