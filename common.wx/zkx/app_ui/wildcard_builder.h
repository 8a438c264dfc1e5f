#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

namespace zkx {

// The wildcard text of a file dialog, filter by filter: the description
// with the patterns in brackets, "|", the patterns; patterns "*.ext" joined
// by ";", filters joined by "|". Each filter keeps a type value, so the
// filter index the dialog reports tells the caller what to write.
class WildcardBuilder {
public:
    void Add(const wxString& description, const wxString& extension, int type);
    void Add(const wxString& description, const wxString& extension1, const wxString& extension2);
    void Add(const wxString& description, const wxString& extension1, const wxString& extension2,
             const wxString& extension3);
    // One pattern per extension in list order, type 0; false, and nothing
    // added, for an empty list.
    bool AddList(const wxString& description, const wxArrayString& extensions);

    // "All files (*)|*": on Linux "*.*" would hide files without a point.
    void AddAllFiles();
    void AddExcelTabCsv();
    void AddCsv();
    void AddTxt();
    void AddXml();
    // BMP, TIFF, GIF, PNG and JPEG, typed with the bitmap type itself; false,
    // and nothing added, for any other type.
    bool AddImageType(wxBitmapType type);

    const wxString& GetWildcard() const { return wildcard_; }
    int GetCount() const { return static_cast<int>(types_.size()); }
    // The type of the filter the dialog reports; PNG for an index it cannot
    // have reported.
    int GetTypeAt(int index) const;

private:
    void AddPatterns(const wxString& description, const wxString& patterns, int type);

    wxString wildcard_;
    std::vector<int> types_;
};

} // namespace zkx
