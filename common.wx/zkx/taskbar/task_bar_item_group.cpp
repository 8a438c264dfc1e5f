#include "zkx/taskbar/task_bar_item_group.h"

#include "zkx/controls/draw_helpers.h"
#include "zkx/controls/gradient_button.h"
#include "zkx/taskbar/task_bar.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

namespace zkx {

namespace {

constexpr int kHeaderWidth = 100;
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

wxBEGIN_EVENT_TABLE(TaskBarItemGroup, TaskBarItem)
    EVT_BUTTON(wxGradientButton::kId, TaskBarItemGroup::OnHeaderButton)
    EVT_MOUSE_EVENTS(TaskBarItemGroup::OnMouse)
wxEND_EVENT_TABLE()

TaskBarItemGroup::TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&, long,
                                   const wxString& name)
    : TaskBarItem(parent, id, wxDefaultPosition, wxDefaultSize, 0, name)
{
    header_ = new wxGradientButton(this, wxGradientButton::kId, name, wxDefaultPosition, wxSize(kHeaderWidth, -1));
    SetHeaderColours(*header_);
    entryGrid_ = new wxFlexGridSizer(2, 0, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header_, 0, wxEXPAND);
    column->Add(entryGrid_, 0, wxEXPAND);
    SetSizer(column);
    column->Hide(entryGrid_);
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
    expanded_ = true;
    GetSizer()->Show(entryGrid_);
    FitAndLayoutParent();
    pressedEntry_ = kNoEntry;
    PostMenuCommand(GetParent(), GetId());
    return true;
}

void TaskBarItemGroup::Collapse()
{
    GetSizer()->Hide(entryGrid_);
    FitAndLayoutParent();
    PostMenuCommand(GetParent(), GetId());
    pressedEntry_ = kNoEntry;
    expanded_ = false;
}

int TaskBarItemGroup::AddEntry(wxWindowID id, const wxString& text, const wxBitmap& picture)
{
    auto* bitmap = new wxStaticBitmap(this, id, picture, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    auto* label = new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    for (wxWindow* widget : {static_cast<wxWindow*>(bitmap), static_cast<wxWindow*>(label)}) {
        widget->Bind(wxEVT_LEFT_DOWN, &TaskBarItemGroup::OnEntryMouse, this);
        widget->Bind(wxEVT_LEFT_UP, &TaskBarItemGroup::OnEntryMouse, this);
    }
    entries_.push_back({id, bitmap, label, wxRect()});
    entryGrid_->Add(bitmap, 0, wxALL, kEntryBorder);
    entryGrid_->Add(label, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, kEntryBorder);
    if (!expanded_)
        GetSizer()->Hide(entryGrid_);
    EntriesChanged();
    return id;
}

void TaskBarItemGroup::SetEntryText(int index, const wxString& text)
{
    if (IsValidIndex(index))
        entries_[static_cast<std::size_t>(index)].text_->SetLabel(text);
}

void TaskBarItemGroup::SetEntryBitmap(int index, const wxBitmap& picture)
{
    if (IsValidIndex(index))
        entries_[static_cast<std::size_t>(index)].picture_->SetBitmap(picture);
}

void TaskBarItemGroup::SetEntryId(int index, wxWindowID id)
{
    if (!IsValidIndex(index))
        return;
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.id_ = id;
    entry.picture_->SetId(id);
    entry.text_->SetId(id);
}

bool TaskBarItemGroup::RemoveEntry(int index)
{
    if (!IsValidIndex(index))
        return false;
    const Entry entry = entries_[static_cast<std::size_t>(index)];
    entryGrid_->Detach(entry.picture_);
    entryGrid_->Detach(entry.text_);
    entry.picture_->Destroy();
    entry.text_->Destroy();
    entries_.erase(entries_.begin() + index);
    if (!expanded_)
        GetSizer()->Hide(entryGrid_);
    EntriesChanged();
    return true;
}

void TaskBarItemGroup::EndEntryChanges()
{
    if (changeDepth_ > 0 && --changeDepth_ == 0 && layoutPending_) {
        layoutPending_ = false;
        FitAndLayoutParent();
    }
}

void TaskBarItemGroup::EntriesChanged()
{
    if (changeDepth_ > 0)
        layoutPending_ = true;
    else
        FitAndLayoutParent();
}

bool TaskBarItemGroup::HasEntry(wxWindowID id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id_ == id; });
}

wxStaticText* TaskBarItemGroup::GetEntryText(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].text_ : nullptr;
}

wxStaticBitmap* TaskBarItemGroup::GetEntryPicture(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].picture_ : nullptr;
}

wxRect TaskBarItemGroup::GetEntryClickArea(int index) const
{
    return IsValidIndex(index) ? entries_[static_cast<std::size_t>(index)].clickArea_ : wxRect();
}

wxSize TaskBarItemGroup::DoGetBestSize() const
{
    const wxSize label = GetTextSize(this, header_->GetLabel());
    wxSize best(label.x + kBestWidthMargin, label.y);
    for (const Entry& entry : entries_) {
        const wxSize text = GetTextSize(this, entry.text_->GetLabel());
        const wxSize picture = entry.picture_->GetBitmap().IsOk() ? entry.picture_->GetBitmap().GetSize() : wxSize();
        best.x = std::max(best.x, text.x + picture.x + kBestWidthMargin);
        best.y += std::max(text.y, picture.y);
    }
    return best;
}

void TaskBarItemGroup::FitAndLayoutParent()
{
    // The sizer's content, not the best size, decides the room the group takes.
    GetSizer()->SetSizeHints(this);
    Layout();
    if (auto* bar = dynamic_cast<TaskBar*>(GetParent())) {
        bar->GetSizer()->SetSizeHints(bar);
        if (bar->GetParent())
            bar->GetParent()->Layout();
    } else if (GetParent()) {
        GetParent()->Layout();
    }
    // Entries added or removed while open move the cells the clicks go by.
    if (expanded_)
        UpdateClickAreas();
}

void TaskBarItemGroup::UpdateClickAreas()
{
    for (Entry& entry : entries_) {
        wxSizerItem* picture = entryGrid_->GetItem(entry.picture_);
        wxSizerItem* text = entryGrid_->GetItem(entry.text_);
        if (!picture || !text)
            continue;
        const wxRect first = picture->GetRect().Inflate(kEntryBorder);
        const wxRect last = text->GetRect().Inflate(kEntryBorder);
        entry.clickArea_ = wxRect(first.GetTopLeft(), last.GetBottomRight());
    }
}

wxWindowID TaskBarItemGroup::EntryAt(const wxPoint& point) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&point](const Entry& e) { return e.clickArea_.Contains(point); });
    return found == entries_.end() ? kNoEntry : found->id_;
}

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
    if (!IsEnabled() || (event.Moving() && !event.ButtonIsDown(wxMOUSE_BTN_ANY))) {
        event.Skip();
        return;
    }
    if (event.LeftDown()) {
        pressedEntry_ = EntryAt(event.GetPosition());
    } else if (event.LeftUp()) {
        const wxWindowID entry = EntryAt(event.GetPosition());
        if (entry != kNoEntry && entry == pressedEntry_)
            PostMenuCommand(GetParent(), entry);
    } else if (event.Leaving()) {
        pressedEntry_ = kNoEntry;
    }
}

void TaskBarItemGroup::OnEntryMouse(wxMouseEvent& event)
{
    if (!IsEnabled()) {
        event.Skip();
        return;
    }
    const wxWindowID id = event.GetId();
    if (event.LeftDown())
        pressedEntry_ = id;
    else if (event.LeftUp() && id != kNoEntry && id == pressedEntry_)
        PostMenuCommand(GetParent(), id);
}

} // namespace zkx
