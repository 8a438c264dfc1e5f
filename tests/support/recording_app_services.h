#pragma once

// Application services for tests: switches and names as the test sets them,
// every logged error and every message box kept for checking.

#include "zk/app/app_services.h"

#include <string>
#include <vector>

namespace zktest {

class RecordingAppServices : public zk::AppServices {
public:
    struct MessageBox {
        zk::WindowHandle parent;
        std::wstring message;
        uint32_t style;
    };

    bool warningsOnly = false;
    bool quiet = false;
    std::wstring batchInterface = L"serial.ziv:";
    std::wstring displayName = L"Inverter";
    // The button id each box answers.
    int answer = zk::message_id::kClose;

    std::vector<std::wstring> loggedErrors;
    std::vector<MessageBox> messageBoxes;

    bool IsWarningsOnly() const override { return warningsOnly; }
    bool IsQuiet() const override { return quiet; }
    std::wstring GetBatchInterface() const override { return batchInterface; }
    std::wstring GetDisplayName() const override { return displayName; }
    void LogError(std::wstring_view line) override { loggedErrors.emplace_back(line); }
    int ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, uint32_t style) override
    {
        messageBoxes.push_back({parent, std::wstring(message), style});
        return answer;
    }
};

} // namespace zktest
