#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zk {

// What the language dialog offers: the language names of the entries in
// order, with the last entry whose code is the current one preselected.
struct LanguageChoices {
    std::vector<std::wstring> names;
    std::vector<std::wstring> codes;
    std::optional<std::size_t> preselected;
};

LanguageChoices MakeLanguageChoices(const std::vector<std::wstring>& entries, const std::wstring& currentCode);

} // namespace zk
