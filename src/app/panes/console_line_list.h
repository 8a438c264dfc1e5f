#pragma once

#include "zk/log/log_lines.h"

#include <wx/listctrl.h>

#include <cstdint>
#include <deque>
#include <string>

// The console's rows: a virtual report list over a copy of the log lines.
// It takes only the lines logged since it last looked, so an update costs
// the same at 10,000 lines as at 10. Lines that begin with the error prefix
// show in red.
class ConsoleLineList : public wxListCtrl {
public:
    explicit ConsoleLineList(wxWindow* parent);

    // Appends the new lines; when the log dropped lines the list still
    // shows, every held line replaces the rows.
    void Update(zk::LogLinesAfter after);
    // Every held line replaces the rows.
    void Fill(zk::LogLinesAfter after);
    // The count to ask the log with for the next update.
    std::uint64_t GetLogged() const { return logged_; }

    const std::deque<std::wstring>& GetLines() const { return lines_; }
    bool IsErrorRow(long row) const;

    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    std::deque<std::wstring> lines_;
    std::uint64_t logged_ = 0;
    std::wstring errorPrefix_;
    mutable wxItemAttr errorAttr_;
};
