/*
 * Keeps one process-wide pointer to the installed services and routes error reports and questions
 * through it. Each report is logged first; a quiet run then stops there or answers by itself, and
 * otherwise a box is shown. Reports from other threads are handed to the GUI thread as tasks that
 * own copies of their texts.
 */
#include "zk/app/app_services.h"

#include "zk/app/headless_app_services.h"

#include <atomic>
#include <utility>

namespace zk {
namespace {

// Local statics exist from the first call on, even one made during static initialisation. The
// headless services are built first because the pointer starts out at them.
std::atomic<AppServices*>& Installed()
{
    static HeadlessAppServices headless;
    static std::atomic<AppServices*> installed{&headless};
    return installed;
}

// A box asked for from another thread shows later, when the window may be
// gone: it gets no parent.
WindowHandle ParentFor(const AppServices& services, WindowHandle parent)
{
    return services.IsGuiThread() ? parent : nullptr;
}

void LogWithDetails(AppServices& services, std::wstring_view message, const std::vector<std::wstring>* details)
{
    services.LogError(message);
    if (details) {
        for (const std::wstring& line : *details)
            services.LogError(line);
    }
}

} // namespace

AppServices& CurrentAppServices()
{
    return *Installed().load();
}

// The exchange installs the new services and fetches the old ones in one step. Installations must
// end in reverse order, or an older pointer would overwrite a newer one.
AppServicesInstallation::AppServicesInstallation(AppServices& services) : previous_(Installed().exchange(&services))
{
}

AppServicesInstallation::~AppServicesInstallation()
{
    Installed() = previous_;
}

void RunOnGuiThreadSoon(std::function<void()> task)
{
    AppServices& services = CurrentAppServices();
    if (services.IsGuiThread())
        task();
    else
        services.RunOnGuiThread(std::move(task));
}

void ReportError(WindowHandle parent, std::wstring_view message)
{
    AppServices& services = CurrentAppServices();
    // Logged before the quiet check, so a quiet run still records the failure.
    services.LogError(message);
    if (services.IsQuiet())
        return;
    // The view may end before a posted task runs, hence the copy into a string. The task looks the
    // services up again and uses those installed when it runs.
    RunOnGuiThreadSoon([parent = ParentFor(services, parent), text = std::wstring(message)] {
        CurrentAppServices().ShowMessageBox(parent, text, nullptr, message_style::kError);
    });
}

void AskMessageBox(WindowHandle parent, std::wstring message, std::vector<std::wstring> details, MessageStyle style,
                   std::function<void(int)> onAnswer)
{
    AppServices& services = CurrentAppServices();
    LogWithDetails(services, message, &details);
    if (services.IsQuiet()) {
        // Even the quiet answer goes through the GUI thread, so onAnswer can rely on running
        // there.
        if (onAnswer)
            RunOnGuiThreadSoon([onAnswer = std::move(onAnswer), answer = QuietAnswer(StandardLayout(style))] {
                onAnswer(answer);
            });
        return;
    }
    RunOnGuiThreadSoon([=, parent = ParentFor(services, parent), message = std::move(message),
                        details = std::move(details), onAnswer = std::move(onAnswer)] {
        // An empty list is passed as null, the form that means no details.
        const int answer =
            CurrentAppServices().ShowMessageBox(parent, message, details.empty() ? nullptr : &details, style);
        if (onAnswer)
            onAnswer(answer);
    });
}

int ShowMessageBox(WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                   MessageStyle style)
{
    AppServices& services = CurrentAppServices();
    LogWithDetails(services, message, details);
    // The answer is returned directly, without a switch of thread.
    if (services.IsQuiet())
        return QuietAnswer(StandardLayout(style));
    return services.ShowMessageBox(parent, message, details, style);
}

} // namespace zk
