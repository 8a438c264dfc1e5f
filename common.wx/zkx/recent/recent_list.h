#pragma once

#include <wx/string.h>

#include <vector>

class wxConfigBase;

namespace zkx {

// A most-recently-used list of strings kept in the settings store under a
// path: "Number" holds the maximum (10 when missing), "Entry1", "Entry2", ...
// the entries, newest first.
class RecentList {
public:
    explicit RecentList(const wxString& path, wxConfigBase* config = nullptr);

    // Puts the entry first, drops its other copies, trims to the maximum and
    // writes the list back.
    void Add(const wxString& entry);
    // Deletes the path's group from the store and empties the list.
    void Clear();

    const std::vector<wxString>& GetEntries() const { return entries_; }
    long GetMaximum() const { return maximum_; }

private:
    wxConfigBase* Config() const;
    void Write();

    wxString path_;
    wxConfigBase* config_;
    long maximum_ = 10;
    std::vector<wxString> entries_;
};

} // namespace zkx
