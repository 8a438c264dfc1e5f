/*
 * Works out the least height a list needs for its header, a number of rows and perhaps a
 * horizontal scroll bar, measuring a real row where there is one and estimating otherwise.
 */
#include "zkx/widgets/list_rows_fit.h"

#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace zkx {

namespace {

// The list's own spacing around a row's text, for a list without rows yet.
constexpr int kRowTextSpacing = 6;

int RowHeight(wxListCtrl* list)
{
    wxRect row;
    if (list->GetItemCount() > 0 && list->GetItemRect(0, row))
        return row.height;
    return list->GetCharHeight() + kRowTextSpacing;
}

int HeaderHeight(wxListCtrl* list)
{
    wxRect row;
    // The first row's top, unscrolled, lies right under the header.
    if (list->GetItemCount() > 0 && list->GetTopItem() == 0 && list->GetItemRect(0, row))
        return row.y;
    return wxRendererNative::Get().GetHeaderButtonHeight(list) + 1;
}

int ColumnsWidth(wxListCtrl* list)
{
    int width = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        width += list->GetColumnWidth(column);
    return width;
}

} // namespace

bool FitListToRows(wxListCtrl* list, int rows)
{
    const wxSize frame = list->GetSize() - list->GetClientSize();
    const bool scrollsDown = list->GetItemCount() > rows;
    // Before its first layout a list can be narrower than its least width, so the larger of the
    // two counts.
    int clientWidth = std::max(list->GetMinSize().x, list->GetSize().x) - frame.x;
    // The vertical bar can be what makes the columns too wide: 290 pixels of columns fit in 300,
    // but not in the 283 left beside a 17 pixel bar.
    if (scrollsDown)
        clientWidth -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    int height = frame.y + HeaderHeight(list) + rows * RowHeight(list);
    if (ColumnsWidth(list) > clientWidth)
        height += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, list);
    const wxSize fitted(list->GetMinSize().x, height);
    if (fitted == list->GetMinSize())
        return false;
    list->SetMinSize(fitted);
    return true;
}

} // namespace zkx
