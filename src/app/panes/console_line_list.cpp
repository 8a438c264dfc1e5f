/*
 * Feeds a virtual list control from a deque of log lines; the control asks for a row's text and
 * attribute when it needs them. Update appends what is new and cuts rows off the front, or hands
 * over to Fill when the batch is marked as a restart. Both change lines_ first and set the item
 * count after, so the count matches the rows.
 */
#include "app/panes/console_line_list.h"

#include "zk/log/run_log.h"

#include <iterator>

ConsoleLineList::ConsoleLineList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                 wxDefaultValidator, "listCtrl"),
      errorPrefix_(zk::GetConsoleErrorPrefix())
{
    errorAttr_.SetTextColour(wxColour(255, 0, 0));
    AppendColumn(wxString(), wxLIST_FORMAT_LEFT);
    SetColumnWidth(0, 4096);
}

void ConsoleLineList::Update(zk::LogLinesAfter after)
{
    if (after.restart) {
        Fill(std::move(after));
        return;
    }
    const size_t shown = lines_.size();
    logged_ = after.logged;
    lines_.insert(lines_.end(), std::make_move_iterator(after.lines.begin()),
                  std::make_move_iterator(after.lines.end()));
    // Rows the log has dropped go too, so the rows stay the log's lines.
    const std::uint64_t firstRow = logged_ - lines_.size();
    const size_t dropped = after.firstHeld > firstRow ? static_cast<size_t>(after.firstHeld - firstRow) : 0;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (lines_.size() == shown && dropped == 0)
        return;
    SetItemCount(static_cast<long>(lines_.size()));
    // A drop moves every remaining row up, so all are repainted; otherwise just the appended ones
    // are.
    if (dropped > 0)
        Refresh();
    else
        RefreshItems(static_cast<long>(shown), static_cast<long>(lines_.size()) - 1);
}

void ConsoleLineList::Fill(zk::LogLinesAfter after)
{
    logged_ = after.logged;
    lines_.assign(std::make_move_iterator(after.lines.begin()), std::make_move_iterator(after.lines.end()));
    SetItemCount(static_cast<long>(lines_.size()));
    Refresh();
}

bool ConsoleLineList::IsErrorRow(long row) const
{
    // An empty prefix starts every line, which would turn all rows red.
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
