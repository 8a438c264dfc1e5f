#include "app/panes/console_line_list.h"

#include "zk/log/run_log.h"

ConsoleLineList::ConsoleLineList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                 wxDefaultValidator, "listCtrl"),
      errorPrefix_(zk::GetConsoleErrorPrefix())
{
    errorAttr_.SetTextColour(wxColour(255, 0, 0));
    AppendColumn(wxString(), wxLIST_FORMAT_LEFT);
    SetColumnWidth(0, 4096);
}

void ConsoleLineList::Update(std::deque<std::wstring> lines)
{
    const size_t shown = lines_.size();
    const bool onlyGrew = shown >= 2 && shown < lines.size() && lines_.front() == lines.front() &&
                          lines_.back() == lines[shown - 1];
    if (!onlyGrew) {
        Fill(std::move(lines));
        return;
    }
    lines_ = std::move(lines);
    SetItemCount(static_cast<long>(lines_.size()));
    RefreshItems(static_cast<long>(shown), static_cast<long>(lines_.size()) - 1);
}

void ConsoleLineList::Fill(std::deque<std::wstring> lines)
{
    lines_ = std::move(lines);
    SetItemCount(static_cast<long>(lines_.size()));
    Refresh();
}

bool ConsoleLineList::IsErrorRow(long row) const
{
    return row >= 0 && static_cast<size_t>(row) < lines_.size() && !errorPrefix_.empty() &&
           lines_[static_cast<size_t>(row)].starts_with(errorPrefix_);
}

wxString ConsoleLineList::OnGetItemText(long item, long /*column*/) const
{
    if (item < 0 || static_cast<size_t>(item) >= lines_.size())
        return wxString();
    return lines_[static_cast<size_t>(item)];
}

wxItemAttr* ConsoleLineList::OnGetItemAttr(long item) const
{
    return IsErrorRow(item) ? &errorAttr_ : nullptr;
}
