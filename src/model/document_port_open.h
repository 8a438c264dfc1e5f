#pragma once

#include <string>

namespace zkx {

class InverterDocumentCore;

// Opens a device document on a port string: the port's display name as the
// title, no file name, state 4, then the connect; state 5 once it is queued.
// False, the state staying 4, when no thread could run.
bool OpenDocumentPort(InverterDocumentCore& document, const std::wstring& portString);

} // namespace zkx
