#pragma once

#include "zk/app/app_services.h"

#include <string>
#include <string_view>

namespace drives {

// The text of a failed connect to the port string's drive; the result is
// one of either family's link results. A serial port that will not open
// because another program holds it gets a second line saying so.
std::wstring FormatConnectError(std::wstring_view portString, int code);
// Reports a failed connect to the port string's drive through the program's
// error report: the serial form names the port and its address, the TCP form
// the host. Nothing for result 0.
void ReportConnectError(std::wstring_view portString, zk::WindowHandle parent, int code);

} // namespace drives
