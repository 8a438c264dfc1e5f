/*
 * Paints the common pane background and, on request, wraps the pane in a scrolled window of its
 * own. The pane, its host and the child backgrounds all go through PaintGradient, which takes its
 * size from the host window, so their colours follow one scale. Once contentSizer_ is set, its
 * area is filled plainly and framed on top of the gradient. Title labels made here measure
 * themselves in their bold font.
 */
#include "shell/main_panel_with_gradient.h"

#include "zkx/controls/draw_helpers.h"
#include "zkx/draw/shapes.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(MainPanelWithGradient, MainPanel);

wxBEGIN_EVENT_TABLE(MainPanelWithGradient, MainPanel)
    EVT_PAINT(MainPanelWithGradient::OnPaint)
wxEND_EVENT_TABLE()

const wxColour MainPanelWithGradient::kGradientTop(220, 222, 226);
const wxColour MainPanelWithGradient::kGradientBottom(238, 242, 245);
const wxColour MainPanelWithGradient::kBackground(232, 232, 232);

MainPanelWithGradient::MainPanelWithGradient(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                             int32_t scrolled, const wxPoint& pos, const wxSize& size, long style,
                                             const wxString& name)
    : MainPanel(document, MakeHost(parent, scrolled), id, pos, size, style, name),
      scrolled_(scrolled == 1 ? 1 : 0)
{
    if (IsScrolled()) {
        auto* host = static_cast<wxScrolledWindow*>(GetParent());
        host->SetScrollRate(20, 20);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 and no flags leave the pane at its own size, so the host scrolls when that
        // exceeds its client area.
        sizer->Add(this, 0, 0, 0);
        host->SetSizer(sizer);
        host->Bind(wxEVT_PAINT, &MainPanelWithGradient::OnHostPaint, this);
    }
    SetBackgroundColour(kBackground);
}

// Static because it runs before the base class is constructed, to supply its parent. Only the
// value 1 makes a host; 2, for example, leaves the pane directly in the parent, and scrolled_
// becomes 0 to match.
wxWindow* MainPanelWithGradient::MakeHost(wxWindow* parent, int32_t scrolled)
{
    if (scrolled != 1)
        return parent;
    return new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel");
}

wxWindow* MainPanelWithGradient::GetHostWindow()
{
    return IsScrolled() ? GetParent() : static_cast<wxWindow*>(this);
}

bool MainPanelWithGradient::Destroy()
{
    // The host was made for this pane alone; destroying just the pane would leave it empty in the
    // parent.
    if (IsScrolled())
        return GetParent()->Destroy();
    return MainPanel::Destroy();
}

void MainPanelWithGradient::PaintGradient(wxDC& dc, const wxPoint& offset)
{
    wxWindow* host = GetHostWindow();
    const wxSize size = host->GetClientSize();
    const wxPoint origin = host->GetClientAreaOrigin() + offset;
    dc.GradientFillLinear(wxRect(origin.x, origin.y, size.x, kGradientHeight), kGradientTop, kGradientBottom,
                          wxDOWN);
    if (size.y > kGradientHeight) {
        // From row 399 on: the last gradient row already has the lower colour.
        const wxRect lower(wxPoint(origin.x, origin.y + kGradientHeight - 1),
                           wxPoint(origin.x + size.x - 1, origin.y + size.y - 1));
        // With a client height of 600 and origin 0 this is rows 399 to 599, both corners included;
        // equal end colours make it a solid fill.
        dc.GradientFillLinear(lower, kGradientBottom, kGradientBottom, wxDOWN);
    }
}

void MainPanelWithGradient::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintGradient(dc, wxPoint());
    if (contentSizer_ == nullptr)
        return;
    const wxRect content(contentSizer_->GetPosition(), contentSizer_->GetSize());
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(content);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    zkx::Draw3DFrame(dc, content, 1);
}

void MainPanelWithGradient::OnHostPaint(wxPaintEvent& event)
{
    // The handler is bound to the host but runs on the pane, so the window to paint comes from the
    // event, not from this.
    auto* host = static_cast<wxWindow*>(event.GetEventObject());
    wxPaintDC dc(host);
    PaintGradient(dc, wxPoint());
}

void MainPanelWithGradient::PaintChildBackground(wxDC& dc, const wxRect& area)
{
    // For an area at (30, 50) the gradient starts at (-30, -50), so the child's top row shows the
    // pane's row 50.
    PaintGradient(dc, -area.GetTopLeft());
}

namespace {

// The native label learns of the bold font only when it is next styled and
// measures itself in the plain one until then, which cuts the title: it is
// measured in its own font instead.
class TitleLabel : public zkx::TransparentStaticText {
public:
    TitleLabel(wxWindow* parent, const wxString& text) : TransparentStaticText(parent, text, "staticText") {}

protected:
    wxSize DoGetBestSize() const override
    {
        // Only the width depends on the label; "M" keeps a line's height even for an empty title.
        return {zkx::GetTextSize(this, GetLabel()).x, zkx::GetTextSize(this, "M").y};
    }
};

} // namespace

wxWindow* CreateTitleLabel(wxWindow* parent, const wxString& text)
{
    auto* title = new TitleLabel(parent, text);
    wxFont font = parent->GetFont();
    // The cast drops the fraction: 9 points give 10.8 and become 10.
    font.SetPointSize(static_cast<int>(font.GetPointSize() * 1.2));
    font.SetNumericWeight(700);
    title->SetFont(font);
    return title;
}
