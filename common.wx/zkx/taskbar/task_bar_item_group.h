#pragma once

#include "zkx/taskbar/task_bar_item.h"

#include <wx/bitmap.h>

#include <vector>

class wxGradientButton;
class wxSizerItem;

namespace zkx {

// A task group: a gradient header that opens and closes it, and below it,
// while open, a grid of entries of a picture and a text. A click on an entry
// sends a menu command with the entry's id to the task bar.
//
// The group draws its entries itself: a parameter group may hold a hundred
// of them, and a window per picture and text made filling it slow.
class TaskBarItemGroup : public TaskBarItem {
public:
    TaskBarItemGroup() = default;
    TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name);

    // Renames the header.
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    bool Expand() override;
    void Collapse() override;

    // Entries changed between these two are laid out once, at the end,
    // instead of after each change.
    void BeginEntryChanges() { ++changeDepth_; }
    void EndEntryChanges();

    int AddEntry(wxWindowID id, const wxString& text, const wxBitmap& picture);
    void SetEntryText(int index, const wxString& text);
    void SetEntryBitmap(int index, const wxBitmap& picture);
    void SetEntryId(int index, wxWindowID id);
    bool RemoveEntry(int index);
    bool HasEntry(wxWindowID id) const;
    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    // Empty for an index outside the list.
    wxString GetEntryText(int index) const;
    wxBitmap GetEntryBitmap(int index) const;
    // Where a press and release on the group count for the entry: its row of
    // picture and text cells, each 5 pixels around what it shows. Empty until
    // the group has been opened.
    wxRect GetEntryClickArea(int index) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Entry {
        wxWindowID id_;
        wxString text_;
        wxBitmap picture_;
        // Measured when a size is first needed; wxDefaultSize until then.
        mutable wxSize textSize_;
        wxRect clickArea_;
    };

    bool IsValidIndex(int index) const { return index >= 0 && index < GetEntryCount(); }
    static wxSize PictureSize(const Entry& entry);
    // Measures the texts not measured yet, all with one font.
    void MeasureTexts() const;
    wxSize EntryGridSize() const;
    void FitAndLayoutParent();
    // After an entry came or went: now, or once the changes end.
    void EntriesChanged();
    void UpdateClickAreas();
    wxWindowID EntryAt(const wxPoint& point) const;
    void PostMenuCommand(wxWindow* target, wxWindowID id) const;
    void OnHeaderButton(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxGradientButton* header_ = nullptr;
    // The room of the entries below the header; shown while open.
    wxSizerItem* entryArea_ = nullptr;
    std::vector<Entry> entries_;
    // The width of the grid's picture column, 5 pixels either side included.
    int pictureColumn_ = 0;
    static constexpr wxWindowID kNoEntry = -1;
    wxWindowID pressedEntry_ = kNoEntry;
    int changeDepth_ = 0;
    bool layoutPending_ = false;

    wxDECLARE_DYNAMIC_CLASS(TaskBarItemGroup);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
