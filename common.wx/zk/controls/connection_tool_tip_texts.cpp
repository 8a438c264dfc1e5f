/*
 * Four status bar tool tip texts, defined as global objects that share one domain string.
 */
#include "zk/controls/connection_tool_tip_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx::texts::connection_tool_tip {

constexpr wchar_t kDomain[] = L"ConnectionToolTip";

ResTextStatus NoDevice(kDomain, L"no device", L"No device");
ResTextStatus Disconnected(kDomain, L"disconnected", L"Device disconnected");
ResTextStatus Connected(kDomain, L"connected", L"Device connected");
ResTextStatus Active(kDomain, L"active", L"Device connected (active)");

} // namespace zkx::texts::connection_tool_tip

// A call to this empty function makes a linker take this object file, texts included, from a
// static library.
void zkx::LinkConnectionToolTipTexts() {}
