/*
 * Implements a task bar item with a header button and a list of entries that are painted straight
 * onto the panel instead of being child windows. An empty sizer item keeps the room for the
 * entries and is shown only while the group is open. Each change of entries runs through
 * EntriesChanged to FitAndLayoutParent, which measures, lays out and then stores a click area per
 * entry; painting and mouse handling both read those areas. Header clicks go through the owning
 * TaskBar, which keeps at most one item open, and results leave as posted menu commands.
 */
#include "zkx/taskbar/task_bar_item_group.h"

#include "zkx/controls/draw_helpers.h"
#include "zkx/controls/gradient_button.h"
#include "zkx/taskbar/task_bar.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace zkx {

namespace {

constexpr int kHeaderWidth = 100;
// Room around a picture and around a text inside their cells.
constexpr int kEntryBorder = 5;
// Room around the label and the entries in the best width.
constexpr int kBestWidthMargin = 20;

void SetHeaderColours(wxGradientButton& header)
{
    header.normalTopStart_ = wxColour(248, 248, 248);
    header.normalTopEnd_ = wxColour(222, 225, 228);
    header.normalBottomStart_ = wxColour(199, 203, 209);
    header.normalBottomEnd_ = wxColour(220, 223, 226);
    header.pressedTop_ = wxColour(200, 200, 200);
    header.pressedBottom_ = wxColour(200, 200, 200);
    header.SetForegroundColour(wxColour(55, 60, 67));
    header.SetBackgroundColour(wxColour(200, 200, 200));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItemGroup, TaskBarItem);

// The mouse entry catches every mouse event of the panel, the wheel included, so OnMouse must skip
// what it does not use.
wxBEGIN_EVENT_TABLE(TaskBarItemGroup, TaskBarItem)
    EVT_BUTTON(wxGradientButton::kId, TaskBarItemGroup::OnHeaderButton)
    EVT_MOUSE_EVENTS(TaskBarItemGroup::OnMouse)
    EVT_PAINT(TaskBarItemGroup::OnPaint)
wxEND_EVENT_TABLE()

TaskBarItemGroup::TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&, long,
                                   const wxString& name)
    : TaskBarItem(parent, id, wxDefaultPosition, wxDefaultSize, 0, name)
{
    // Only the width is fixed; -1 leaves the height to the button. The position, size and style
    // passed to the constructor are not used.
    header_ = new wxGradientButton(this, wxGradientButton::kId, name, wxDefaultPosition, wxSize(kHeaderWidth, -1));
    SetHeaderColours(*header_);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header_, 0, wxEXPAND);
    // A spacer with no size of its own. FitAndLayoutParent gives it the size of the entry grid,
    // and while hidden it takes no room in the column.
    entryArea_ = column->Add(0, 0, 0, wxEXPAND);
    entryArea_->Show(false);
    SetSizer(column);
    FitAndLayoutParent();
}

void TaskBarItemGroup::SetLabel(const wxString& label)
{
    header_->SetLabel(label);
}

wxString TaskBarItemGroup::GetLabel() const
{
    return header_->GetLabel();
}

bool TaskBarItemGroup::Expand()
{
    // Set before the fit, which measures the entries and places their click areas only for an open
    // group.
    expanded_ = true;
    entryArea_->Show(true);
    FitAndLayoutParent();
    pressedEntry_ = kNoEntry;
    // Opening and closing post the same command, the group's own id. It is queued, so its handler
    // runs after the task bar has recorded which item is open.
    PostMenuCommand(GetParent(), GetId());
    return true;
}

// expanded_ stays true until the end, so the fit still reaches its Refresh and the panel is
// repainted without the entries. The posted command is handled later and finds the group closed.
void TaskBarItemGroup::Collapse()
{
    entryArea_->Show(false);
    FitAndLayoutParent();
    PostMenuCommand(GetParent(), GetId());
    pressedEntry_ = kNoEntry;
    expanded_ = false;
}

// Returns the id it was given, not a position, while the setters, getters and RemoveEntry take a
// position. The default size marks the text as not yet measured.
int TaskBarItemGroup::AddEntry(wxWindowID id, const wxString& text, const wxBitmap& picture)
{
    entries_.push_back({id, text, picture, wxDefaultSize, wxRect()});
    EntriesChanged();
    return id;
}

void TaskBarItemGroup::SetEntryText(int index, const wxString& text)
{
    if (!IsValidIndex(index))
        return;
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.text_ = text;
    // Drops the cached measurement; without this MeasureTexts would keep the size of the old text.
    entry.textSize_ = wxDefaultSize;
    EntriesChanged();
}

void TaskBarItemGroup::SetEntryBitmap(int index, const wxBitmap& picture)
{
    if (!IsValidIndex(index))
        return;
    entries_[static_cast<std::size_t>(index)].picture_ = picture;
    EntriesChanged();
}

void TaskBarItemGroup::SetEntryId(int index, wxWindowID id)
{
    // The id affects no size, so no new layout is needed.
    if (IsValidIndex(index))
        entries_[static_cast<std::size_t>(index)].id_ = id;
}

bool TaskBarItemGroup::RemoveEntry(int index)
{
    if (!IsValidIndex(index))
        return false;
    entries_.erase(entries_.begin() + index);
    EntriesChanged();
    return true;
}

// Ends one level of a nested batch of changes. From depth 2 the first call only lowers the count
// and the second does a single fit, and only if something changed. A call at depth 0 does nothing.
void TaskBarItemGroup::EndEntryChanges()
{
    if (changeDepth_ > 0 && --changeDepth_ == 0 && layoutPending_) {
        layoutPending_ = false;
        FitAndLayoutParent();
    }
}

void TaskBarItemGroup::EntriesChanged()
{
    // Needed even inside a batch: a best size kept from before would otherwise be out of date
    // until the batch ends.
    InvalidateBestSize();
    if (changeDepth_ > 0)
        layoutPending_ = true;
    else
        FitAndLayoutParent();
}

bool TaskBarItemGroup::HasEntry(wxWindowID id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id_ == id; });
}

wxString TaskBarItemGroup::GetEntryText(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].text_ : wxString();
}

wxBitmap TaskBarItemGroup::GetEntryBitmap(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].picture_ : wxNullBitmap;
}

wxRect TaskBarItemGroup::GetEntryClickArea(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].clickArea_ : wxRect();
}

wxSize TaskBarItemGroup::PictureSize(const Entry& entry)
{
    return entry.picture_.IsOk() ? entry.picture_.GetSize() : wxSize();
}

// Measures only texts still marked with the default size, so repeated calls are cheap. It is const
// because the best size query needs it; the sizes act as a cache.
void TaskBarItemGroup::MeasureTexts() const
{
    for (const Entry& entry : entries_) {
        if (entry.textSize_ == wxDefaultSize)
            entry.textSize_ = GetTextSize(this, entry.text_);
    }
}

// Counts the entries whether or not the group is open, and adds no border to their heights, so it
// differs from EntryGridSize, which sizes the real layout.
wxSize TaskBarItemGroup::DoGetBestSize() const
{
    MeasureTexts();
    const wxSize label = GetTextSize(this, header_->GetLabel());
    wxSize best(label.x + kBestWidthMargin, label.y);
    for (const Entry& entry : entries_) {
        const wxSize picture = PictureSize(entry);
        best.x = std::max(best.x, entry.textSize_.x + picture.x + kBestWidthMargin);
        best.y += std::max(entry.textSize_.y, picture.y);
    }
    return best;
}

// Pictures and texts form two columns, each as wide as its widest member, with a border on both
// sides of each. One entry with a 16x16 picture and a 60x13 text gives 16 + 60 + 20 = 96 wide and
// 16 + 10 = 26 high.
wxSize TaskBarItemGroup::EntryGridSize() const
{
    if (entries_.empty())
        return wxSize(0, 0);
    MeasureTexts();
    int pictureWidth = 0;
    int textWidth = 0;
    int height = 0;
    for (const Entry& entry : entries_) {
        const wxSize picture = PictureSize(entry);
        pictureWidth = std::max(pictureWidth, picture.x);
        textWidth = std::max(textWidth, entry.textSize_.x);
        height += std::max(picture.y, entry.textSize_.y) + 2 * kEntryBorder;
    }
    return wxSize(pictureWidth + textWidth + 4 * kEntryBorder, height);
}

void TaskBarItemGroup::FitAndLayoutParent()
{
    // Only an open group needs the sizes of its entries.
    if (expanded_)
        entryArea_->SetMinSize(EntryGridSize());
    // The sizer's content, not the best size, decides the room the group takes.
    GetSizer()->SetSizeHints(this);
    // Works from the inside out: the bar's sizer reads the minimum size just set on this group,
    // and the bar's parent in turn reads that of the bar.
    Layout();
    if (auto* bar = dynamic_cast<TaskBar*>(GetParent())) {
        bar->GetSizer()->SetSizeHints(bar);
        if (bar->GetParent())
            bar->GetParent()->Layout();
    } else if (GetParent()) {
        GetParent()->Layout();
    }
    // Entries added or removed while open move the cells the clicks go by.
    if (expanded_) {
        UpdateClickAreas();
        Refresh();
    }
}

// Call only after EntryGridSize and the layout: it relies on measured texts, on the minimum width
// set from the grid and on the final position of the area. The row height formula must stay the
// same as in EntryGridSize, or the rows would not fill the reserved room exactly.
void TaskBarItemGroup::UpdateClickAreas()
{
    int pictureWidth = 0;
    for (const Entry& entry : entries_)
        pictureWidth = std::max(pictureWidth, PictureSize(entry).x);
    pictureColumn_ = pictureWidth + 2 * kEntryBorder;
    const wxPoint origin = entryArea_->GetPosition();
    const int width = entryArea_->GetMinSize().x;
    int top = origin.y;
    for (Entry& entry : entries_) {
        const int height = std::max(PictureSize(entry).y, entry.textSize_.y) + 2 * kEntryBorder;
        entry.clickArea_ = wxRect(origin.x, top, width, height);
        top += height;
    }
}

// Gives kNoEntry for a point outside all rows, such as one to the right of the grid's width. Areas
// are empty until the group is first opened, so nothing is hit before that.
wxWindowID TaskBarItemGroup::EntryAt(const wxPoint& point) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&point](const Entry& e) { return e.clickArea_.Contains(point); });
    return found == entries_.end() ? kNoEntry : found->id_;
}

// Posted and not processed at once, so the caller finishes its state changes before a handler
// runs. As a command event it climbs from the target to the windows above it.
void TaskBarItemGroup::PostMenuCommand(wxWindow* target, wxWindowID id) const
{
    if (!target)
        return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(target);
    wxPostEvent(target, command);
}

void TaskBarItemGroup::OnHeaderButton(wxCommandEvent&)
{
    // Goes through the bar instead of calling Expand directly, so that the bar closes the other
    // open item and keeps its record of the open one. Under any other parent the header does
    // nothing.
    auto* bar = dynamic_cast<TaskBar*>(GetParent());
    if (!bar)
        return;
    if (expanded_)
        bar->CollapseItem(GetItemHandle());
    else
        bar->ExpandItem(GetItemHandle());
}

void TaskBarItemGroup::OnMouse(wxMouseEvent& event)
{
    // The wheel goes on to the window around the bar, which scrolls.
    if (!IsEnabled() || (event.Moving() && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) ||
        event.GetEventType() == wxEVT_MOUSEWHEEL) {
        event.Skip();
        return;
    }
    if (event.LeftDown()) {
        pressedEntry_ = EntryAt(event.GetPosition());
    } else if (event.LeftUp()) {
        const wxWindowID entry = EntryAt(event.GetPosition());
        // A click counts only if press and release hit the same entry id; sliding to another entry
        // or leaving the panel in between cancels it.
        if (entry != kNoEntry && entry == pressedEntry_)
            PostMenuCommand(GetParent(), entry);
    } else if (event.Leaving()) {
        pressedEntry_ = kNoEntry;
    }
}

// Each entry as a picture and a text widget showed it: the picture at the
// top left of its cell, the text left-aligned and centred in the height of
// the row, in the colours of a static text.
void TaskBarItemGroup::OnPaint(wxPaintEvent&)
{
    // Created even when nothing is drawn, since a paint handler must make a paint DC for the
    // damaged region to be marked as done.
    wxPaintDC dc(this);
    if (!expanded_)
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? wxStaticText::GetClassDefaultAttributes().colFg
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxRect damaged = GetUpdateRegion().GetBox();
    for (const Entry& entry : entries_) {
        const wxRect& row = entry.clickArea_;
        if (!row.Intersects(damaged))
            continue;
        if (entry.picture_.IsOk()) {
            const wxBitmap picture = IsEnabled() ? entry.picture_ : entry.picture_.ConvertToDisabled();
            dc.DrawBitmap(picture, row.x + kEntryBorder, row.y + kEntryBorder, true);
        }
        // All texts start at the same x, past the widest picture. With the 16x16 picture and 60x13
        // text, the column is 26 wide, so the text starts 31 from the left and (26 - 13) / 2 = 6
        // from the top of its row.
        dc.DrawText(entry.text_, row.x + pictureColumn_ + kEntryBorder, row.y + (row.height - entry.textSize_.y) / 2);
    }
}

} // namespace zkx
