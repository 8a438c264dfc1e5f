#pragma once

// Application services for tests: switches and names as the test sets them,
// every logged error and every message box kept for checking. Tasks for the
// GUI thread wait until the test runs them on the thread that made the
// services, which plays the GUI thread.

#include "zk/app/app_services.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zktest {

class RecordingAppServices : public zk::AppServices {
public:
    struct MessageBox {
        zk::WindowHandle parent;
        std::wstring message;
        std::vector<std::wstring> details;
        zk::MessageStyle style;
        bool onGuiThread;
    };

    // Set before other threads run.
    bool warningsOnly = false;
    bool quiet = false;
    bool batchMode = false;
    std::wstring batchInterface = L"serial.ziv:";
    std::wstring displayName = L"Inverter";
    std::wstring developerFolder = L"/developer";
    // The button id each box answers.
    int answer = zk::message_id::kClose;

    // Read once the threads that log have ended.
    std::vector<std::wstring> loggedErrors;
    std::vector<MessageBox> messageBoxes;
    std::vector<int> storedAccessLevels;

    bool IsWarningsOnly() const override { return warningsOnly; }
    bool IsQuiet() const override { return quiet; }
    bool IsBatchMode() const override { return batchMode; }
    std::wstring GetBatchInterface() const override { return batchInterface; }
    std::wstring GetDisplayName() const override { return displayName; }

    int GetAccessLevel() const override
    {
        const std::lock_guard lock(guard_);
        return accessLevel_;
    }
    bool SetAccessLevel(int level) override
    {
        if (!zk::IsSettableAccessLevel(level))
            return false;
        const std::lock_guard lock(guard_);
        accessLevel_ = level;
        storedAccessLevels.push_back(level);
        return true;
    }
    std::wstring GetDeveloperPath(std::wstring_view fileName) const override
    {
        return developerFolder + L"/" + std::wstring(fileName);
    }

    void LogError(std::wstring_view line) override
    {
        const std::lock_guard lock(guard_);
        loggedErrors.emplace_back(line);
    }
    int ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                       zk::MessageStyle style) override
    {
        const std::lock_guard lock(guard_);
        messageBoxes.push_back(
            {parent, std::wstring(message), details ? *details : std::vector<std::wstring>(), style, IsGuiThread()});
        return answer;
    }

    bool IsGuiThread() const override { return std::this_thread::get_id() == guiThread_; }
    void RunOnGuiThread(std::function<void()> task) override
    {
        const std::lock_guard lock(guard_);
        posted_.push_back(std::move(task));
    }

    // Runs the tasks posted so far, and those they post, on the calling
    // thread; answers how many ran.
    std::size_t RunPostedTasks()
    {
        std::size_t count = 0;
        for (;;) {
            std::vector<std::function<void()>> tasks;
            {
                const std::lock_guard lock(guard_);
                tasks.swap(posted_);
            }
            if (tasks.empty())
                return count;
            for (auto& task : tasks)
                task();
            count += tasks.size();
        }
    }

private:
    mutable std::mutex guard_;
    const std::thread::id guiThread_ = std::this_thread::get_id();
    int accessLevel_ = zk::kStartAccessLevel;
    std::vector<std::function<void()>> posted_;
};

} // namespace zktest
