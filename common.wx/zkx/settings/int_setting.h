#pragma once

#include <wx/string.h>

#include <optional>

class wxConfigBase;

namespace zkx {

// A whole number of the settings store within [low, high]; none for a
// missing key, a text that is no number, or a number outside the range.
// Not the toolkit's int read, which cuts a larger number to 32 bits.
std::optional<int> ReadIntSetting(const wxConfigBase& settings, const wxString& key, int low, int high);

} // namespace zkx
