#pragma once

#include <wx/string.h>

namespace zkx {

// The wildcard text of a file dialog, filter by filter: the description
// with the pattern in brackets, "|", the pattern; filters joined by "|".
class WildcardBuilder {
public:
    void Add(const wxString& description, const wxString& pattern);
    // "All files (*)|*", in the current language.
    void AddAllFiles();
    const wxString& GetWildcard() const { return wildcard_; }

private:
    wxString wildcard_;
};

} // namespace zkx
