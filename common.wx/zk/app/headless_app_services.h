#pragma once

#include "zk/app/app_services.h"

#include <atomic>
#include <mutex>

namespace zk {

// The services of a run without windows (the probe, a tool, the default
// before the program installs its own): quiet, errors and message boxes on
// standard error, the access level kept for the run only, and tasks for the
// GUI thread run at once, one at a time, on the thread that asks.
class HeadlessAppServices : public AppServices {
public:
    bool IsWarningsOnly() const override { return false; }
    bool IsQuiet() const override { return true; }
    bool IsBatchMode() const override { return false; }
    std::wstring GetBatchInterface() const override { return L"serial.ziv:"; }
    std::wstring GetDisplayName() const override { return L"Inverter"; }

    int GetAccessLevel() const override { return accessLevel_; }
    bool SetAccessLevel(int level) override;
    std::wstring GetDeveloperPath(std::wstring_view fileName) const override;

    void LogError(std::wstring_view line) override;
    // Writes the message and its details; answers what Escape would.
    int ShowMessageBox(WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                       MessageStyle style) override;

    // There is no GUI thread.
    bool IsGuiThread() const override { return false; }
    void RunOnGuiThread(std::function<void()> task) override;

private:
    std::atomic<int> accessLevel_{kStartAccessLevel};
    // Recursive: a task may hand on further tasks.
    std::recursive_mutex taskGuard_;
};

} // namespace zk
