#pragma once

#include "model/native_id.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

// The id of a "parameter" element: "#" and eight lower-case hexadecimal
// digits ("#00020101").
std::wstring FormatParameterIdText(NativeID id);

// The ids as messages name them: "#" and eight upper-case hexadecimal
// digits each, joined by ", ".
std::wstring JoinParameterIdTexts(const std::vector<NativeID>& ids);

// "#" followed by 1 to 8 hexadecimal digits in any case, optionally behind
// "0x"; anything else (no "#", no digits, a stray character, a ninth digit)
// is none, never a silent 0.
std::optional<NativeID> ParseParameterIdText(std::wstring_view text);

} // namespace zkx
