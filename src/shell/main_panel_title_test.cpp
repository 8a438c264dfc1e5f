#include "shell/main_panel_with_gradient.h"

#include "zkx/controls/draw_helpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// Text extent against the size a sizer gives the bold title, also for a
// title that gets its text after it was laid out.
TEST(PaneTitle, ShowsItsTextWholeInItsBoldFont)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "titles", wxDefaultPosition, wxSize(600, 200));
    frame->Show();
    auto* pane = new wxPanel(frame);
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* named = CreateTitleLabel(pane, "Actual Values");
    wxWindow* later = CreateTitleLabel(pane, wxString());
    for (wxWindow* title : {named, later})
        column->Add(title, 0, wxLEFT | wxRIGHT, 40);
    pane->SetSizer(column);
    frame->Layout();
    later->SetLabel("Motor and Control Parameters");
    frame->Layout();
    for (wxWindow* title : {named, later}) {
        const wxSize text = zkx::GetTextSize(title, title->GetLabel());
        EXPECT_GE(title->GetClientSize().x, text.x) << title->GetLabel();
        EXPECT_GE(title->GetClientSize().y, text.y) << title->GetLabel();
    }
    frame->Destroy();
}

} // namespace
