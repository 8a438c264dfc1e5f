#pragma once

#include <string>

namespace app {

// Whether the docking manager can load a stored pane text: "key=value"
// parts joined by ";", every key one it knows. It stops with an assertion
// on any other, so a hand-edited settings file must not reach it.
bool IsReadablePaneInfoText(const std::wstring& text);

} // namespace app
