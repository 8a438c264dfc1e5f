#pragma once

#include "zk/app/headless_app_services.h"

#include <string>
#include <string_view>
#include <vector>

// Services for a fuzz target whose inputs are expected to be reported: the
// log lines and message boxes of bad inputs go nowhere.
class FuzzSilentServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
    int ShowMessageBox(zk::WindowHandle, std::wstring_view, const std::vector<std::wstring>*,
                       zk::MessageStyle) override
    {
        return zk::message_id::kClose;
    }
};
