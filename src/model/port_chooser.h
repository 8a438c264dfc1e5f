#pragma once

#include "zk/app/app_services.h"

#include <cstdint>
#include <string>

namespace zkx {

// How a tool asks the user for a drive port when its document offers none.
// The window side implements it with the port chooser dialog and keeps the
// last choice as a value of the parent window.
class PortChooser {
public:
    virtual ~PortChooser() = default;

    // Shows the chooser over parent (or none) with portString as the current
    // port; true when the user chose with OK, and portString then holds the
    // choice. familyFilter 0 lets the user pick the family, 1 or 2 fixes it.
    virtual bool ChoosePort(zk::WindowHandle parent, const std::wstring& title, const std::wstring& prompt,
                            std::wstring& portString, int32_t familyFilter, bool tcpExcluded) = 0;
    // The port string last chosen over that window; empty when none.
    virtual std::wstring ReadLastPort(zk::WindowHandle parent) = 0;
    virtual void StoreLastPort(zk::WindowHandle parent, const std::wstring& portString) = 0;
};

} // namespace zkx
