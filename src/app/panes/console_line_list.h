#pragma once

#include <wx/listctrl.h>

#include <deque>
#include <string>

// The console's rows: a virtual report list over a copy of the log lines,
// so an update costs the same at 10,000 lines as at 10. Lines that begin
// with the error prefix show in red.
class ConsoleLineList : public wxListCtrl {
public:
    explicit ConsoleLineList(wxWindow* parent);

    // Appends what follows the rows shown when the log only grew behind
    // them; any other change (lines dropped at the front, fewer lines)
    // shows the whole log again.
    void Update(std::deque<std::wstring> lines);
    void Fill(std::deque<std::wstring> lines);

    const std::deque<std::wstring>& GetLines() const { return lines_; }
    bool IsErrorRow(long row) const;

    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    std::deque<std::wstring> lines_;
    std::wstring errorPrefix_;
    mutable wxItemAttr errorAttr_;
};
