#include "app/window_fit_test_checks.h"

#include "zkx/controls/drawn_captions.h"

#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace zktest {
namespace {

// Borders and rounding: a pixel is no cut.
constexpr int kSlack = 1;
// The grid draws a column label two pixels in from each side.
constexpr int kColumnLabelMargin = 4;
// And a cell's text one pixel in, inside its grid lines.
constexpr int kCellMargin = 4;

const char* KindText(FitFaultKind kind)
{
    switch (kind) {
    case FitFaultKind::kBeyondScreen:
        return "window beyond the screen";
    case FitFaultKind::kBeyondParent:
        return "child beyond a parent that cannot scroll";
    case FitFaultKind::kSqueezed:
        return "control squeezed to no size by a parent too small for it";
    case FitFaultKind::kBeyondScrolledArea:
        return "child beyond the area its parent scrolls";
    case FitFaultKind::kNoScrolling:
        return "content larger than its window, which does not scroll";
    case FitFaultKind::kTextClipped:
        return "text wider than its control";
    case FitFaultKind::kValueClipped:
        return "value wider than its field";
    case FitFaultKind::kColumnLabelClipped:
        return "column label wider than its column";
    case FitFaultKind::kCellValueClipped:
        return "cell value wider than its column";
    case FitFaultKind::kToolBarClipped:
        return "tool bar wider than its window";
    case FitFaultKind::kDrawnCaptionClipped:
        return "drawn text wider than the room its control gives it";
    }
    return "";
}

wxString Describe(const wxWindow& window)
{
    wxString text = window.GetClassInfo()->GetClassName();
    if (!window.GetName().empty())
        text << " \"" << window.GetName() << "\"";
    for (const wxWindow* parent = window.GetParent(); parent && !parent->IsTopLevel(); parent = parent->GetParent())
        text << " in " << parent->GetClassInfo()->GetClassName();
    return text;
}

// The lines of a text as the font draws them, one below the other.
wxSize TextExtent(const wxWindow& window, const wxString& text, const wxFont& font)
{
    wxSize extent;
    for (const wxString& line : wxSplit(text, '\n', 0)) {
        int width = 0;
        int height = 0;
        window.GetTextExtent(line.empty() ? wxString(" ") : line, &width, &height, nullptr, nullptr, &font);
        extent.x = std::max(extent.x, line.empty() ? 0 : width);
        extent.y += height;
    }
    return extent;
}

// Composite controls lay out their own parts; the panels, books, boxes and
// bars that hold the program's controls are looked into.
bool HoldsProgramControls(const wxWindow& window)
{
    if (wxDynamicCast(&window, wxGrid))
        return false;
    if (!wxDynamicCast(&window, wxControl))
        return true;
    return wxDynamicCast(&window, wxStaticBox) || wxDynamicCast(&window, wxBookCtrlBase) ||
           wxDynamicCast(&window, wxToolBar) || wxDynamicCast(&window, wxStatusBar);
}

class FitWalk {
public:
    FitWalk(const wxString& windowName, std::vector<FitFault>& faults) : windowName_(windowName), faults_(faults) {}

    void Add(FitFaultKind kind, const wxWindow* control, const wxString& text, wxSize extent, wxSize client)
    {
        faults_.push_back({kind, windowName_, control ? Describe(*control) : wxString(), text, extent, client});
    }

    void CheckTexts(const wxWindow& window)
    {
        if (const auto* label = wxDynamicCast(&window, wxStaticText)) {
            const wxString text = label->GetLabelText();
            const wxSize extent = TextExtent(window, text, window.GetFont());
            const wxSize client = window.GetClientSize();
            // A label's lines may sit tighter than the font's height: only a
            // label lower than one line is cut at the bottom.
            const int lineHeight = TextExtent(window, "Xg", window.GetFont()).y;
            if (!text.empty() && (extent.x > client.x + kSlack || client.y + kSlack < lineHeight))
                Add(FitFaultKind::kTextClipped, &window, text, extent, client);
        }
        if (const auto* field = wxDynamicCast(&window, wxTextCtrl); field && field->IsSingleLine()) {
            const wxString value = field->GetValue();
            const wxSize extent = TextExtent(window, value, window.GetFont());
            // The field's frame and padding come on top of the text.
            const wxSize needed = field->GetSizeFromTextSize(extent.x);
            if (!value.empty() && needed.x > window.GetSize().x + kSlack)
                Add(FitFaultKind::kValueClipped, &window, value, needed, window.GetSize());
        }
        if (const auto* grid = wxDynamicCast(&window, wxGrid); grid && grid->GetColLabelSize() > 0) {
            for (int column = 0; column < grid->GetNumberCols(); ++column) {
                const int width = grid->GetColSize(column);
                if (width <= 0)
                    continue;
                const wxString label = grid->GetColLabelValue(column);
                const wxSize extent = TextExtent(window, label, grid->GetLabelFont());
                if (extent.x > width - kColumnLabelMargin + kSlack)
                    Add(FitFaultKind::kColumnLabelClipped, &window, label, extent,
                        {width - kColumnLabelMargin, grid->GetColLabelSize()});
            }
        }
        if (const auto* grid = wxDynamicCast(&window, wxGrid))
            CheckCells(*grid);
        if (const auto* source = dynamic_cast<const zkx::DrawnCaptionSource*>(&window))
            for (const zkx::DrawnCaption& caption : source->GetDrawnCaptions())
                CheckDrawnCaption(window, caption);
        if (const auto* toolBar = wxDynamicCast(&window, wxToolBar)) {
            const wxSize best = toolBar->GetBestSize();
            if (best.x > toolBar->GetClientSize().x + kSlack)
                Add(FitFaultKind::kToolBarClipped, &window, wxString(), best, toolBar->GetClientSize());
        }
    }

    // The runs of a caption stand side by side, each in its own font.
    void CheckDrawnCaption(const wxWindow& window, const zkx::DrawnCaption& caption)
    {
        wxString text;
        wxSize extent;
        for (const zkx::DrawnTextRun& run : caption.runs) {
            if (run.text.empty())
                continue;
            const wxSize size = TextExtent(window, run.text, run.font);
            text += run.text;
            extent.x += size.x;
            extent.y = std::max(extent.y, size.y);
        }
        if (!text.Strip(wxString::both).empty() &&
            (extent.x > caption.room.width + kSlack || extent.y > caption.room.height + kSlack))
            Add(FitFaultKind::kDrawnCaptionClipped, &window, text.Strip(wxString::both), extent,
                caption.room.GetSize());
    }

    // Every row, shown or scrolled to; the first cut of a column stands for
    // the rest. A cell that may overflow shows its text in the empty cells
    // beside it.
    void CheckCells(const wxGrid& grid)
    {
        const wxFont font = grid.GetDefaultCellFont();
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
            const int width = grid.GetColSize(column);
            if (width <= 0)
                continue;
            for (int row = 0; row < grid.GetNumberRows(); ++row) {
                const wxString value = grid.GetCellValue(row, column);
                const wxSize extent = TextExtent(grid, value, font);
                if (value.empty() || grid.GetCellOverflow(row, column) || extent.x <= width - kCellMargin + kSlack)
                    continue;
                Add(FitFaultKind::kCellValueClipped, &grid, value, extent, {width - kCellMargin, grid.GetRowSize(row)});
                break;
            }
        }
    }

    // The children of a window that cannot scroll lie within its client
    // area; those of a scrolled one within the area it scrolls, which it
    // must let the person scroll to.
    void CheckChildren(const wxWindow& window)
    {
        const wxSize client = window.GetClientSize();
        const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(&window);
        wxPoint origin;
        wxSize area = client;
        if (scrolled) {
            int rateX = 0;
            int rateY = 0;
            scrolled->GetScrollPixelsPerUnit(&rateX, &rateY);
            int startX = 0;
            int startY = 0;
            scrolled->GetViewStart(&startX, &startY);
            origin = {startX * rateX, startY * rateY};
            area = window.GetVirtualSize();
            if ((area.x > client.x + kSlack && rateX == 0) || (area.y > client.y + kSlack && rateY == 0))
                Add(FitFaultKind::kNoScrolling, &window, wxString(), area, client);
        }
        for (const wxWindow* child : window.GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            // A sizer short of room gives its last controls what is left,
            // down to nothing: they are cut as much as one beyond the edge.
            if (child->GetSize().x <= 0 || child->GetSize().y <= 0) {
                const wxSize best = child->GetBestSize();
                if (wxDynamicCast(child, wxControl) && best.x > 0 && best.y > 0)
                    Add(FitFaultKind::kSqueezed, child, wxString(), best, child->GetSize());
                continue;
            }
            // A frame's bars sit outside its client area.
            if (window.IsTopLevel() && (wxDynamicCast(child, wxStatusBar) || wxDynamicCast(child, wxToolBar)))
                continue;
            const wxRect rect(child->GetPosition() + origin, child->GetSize());
            if (rect.GetLeft() < -kSlack || rect.GetTop() < -kSlack || rect.GetRight() >= area.x + kSlack ||
                rect.GetBottom() >= area.y + kSlack)
                Add(scrolled ? FitFaultKind::kBeyondScrolledArea : FitFaultKind::kBeyondParent, child, wxString(),
                    {rect.GetRight() + 1, rect.GetBottom() + 1}, area);
        }
    }

    void Walk(const wxWindow& window)
    {
        if (!window.IsShownOnScreen())
            return;
        CheckTexts(window);
        if (!HoldsProgramControls(window))
            return;
        CheckChildren(window);
        for (const wxWindow* child : window.GetChildren())
            if (!child->IsTopLevel())
                Walk(*child);
    }

private:
    const wxString& windowName_;
    std::vector<FitFault>& faults_;
};

} // namespace

wxString DescribeFitFault(const FitFault& fault)
{
    wxString text;
    text << fault.window << ": " << KindText(fault.kind);
    if (!fault.control.empty())
        text << ": " << fault.control;
    if (!fault.text.empty())
        text << ": \"" << fault.text << "\"";
    text << wxString::Format(": needs %dx%d, has %dx%d", fault.extent.x, fault.extent.y, fault.client.x,
                             fault.client.y);
    return text;
}

std::vector<FitFault> FindFitFaults(wxWindow& window, const wxString& windowName, const wxRect& screen)
{
    std::vector<FitFault> faults;
    FitWalk walk(windowName, faults);
    const wxRect rect = window.GetScreenRect();
    if (window.IsTopLevel() && !screen.Contains(rect))
        walk.Add(FitFaultKind::kBeyondScreen, nullptr, wxString::Format("at %d,%d", rect.x, rect.y), rect.GetSize(),
                 screen.GetSize());
    walk.Walk(window);
    return faults;
}

} // namespace zktest
