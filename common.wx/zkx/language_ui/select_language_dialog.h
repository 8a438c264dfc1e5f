#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace zkx {

// Offers the language columns of the entries; on OK stores the chosen code
// and answers whether it differs from the one stored before. Loads nothing:
// the caller reloads the texts when the answer is true.
bool SelectLanguageDialog(wxWindow* parent, const std::vector<std::wstring>& entries,
                          const std::wstring& currentCode);

} // namespace zkx
