/*
 * Shows a title and the text of the connection attempt in a panel of fixed size, centred in a
 * scrolled window. The constructor first makes that window through MakeHost and becomes its child,
 * then Build sets up both sizers. ConnectMessage picks the text from the document's family and
 * port. Destroy goes to the scrolled window, so both leave together.
 */
#include "app/panes/main_panel_connect.h"

#include "app/panes/pane_texts.h"
#include "shell/inverter_document.h"
#include "shell/main_panel_with_gradient.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelConnect, MainPanel);

MainPanelConnect::MainPanelConnect(InverterDocument* document, wxWindow* mainWindow, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : MainPanel(document, MakeHost(mainWindow), id, pos, size, style, name)
{
    Build();
}

// Static because it runs while the base constructor's arguments are made, before the pane exists.
wxWindow* MainPanelConnect::MakeHost(wxWindow* mainWindow)
{
    return new wxScrolledWindow(mainWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel");
}

bool MainPanelConnect::Destroy()
{
    return GetParent()->Destroy();
}

// A Dravik port serial.ziv:COM3 gives a text with 'COM3', a TCP port one with its address; a
// family that is neither Solvane nor Dravik gives an empty text.
wxString ConnectMessage(const InverterDocument* document)
{
    namespace texts = zkx::texts;
    if (document == nullptr)
        return wxString();
    const zkx::InverterDocumentCore& core = document->Core();
    const zkx::DevicePort& port = core.Connection().GetDevicePort();
    if (core.Family().IsSolvane())
        return texts::connect_panel::TextCom.Format2(texts::brand::Device2.GetText(), port.GetDisplayName());
    if (!core.Family().IsDravikFamily())
        return wxString();
    if (port.IsTcp())
        return texts::connect_panel::TextTCP.Format2(texts::brand::Device.GetText(), port.GetExtra());
    return texts::connect_panel::TextCom.Format2(texts::brand::Device.GetText(), port.GetDisplayName());
}

void MainPanelConnect::Build()
{
    auto* host = static_cast<wxScrolledWindow*>(GetParent());
    host->SetScrollRate(20, 20);
    host->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    auto* hostSizer = new wxBoxSizer(wxVERTICAL);
    // Equal stretch above and below keeps the pane in the middle of the height.
    hostSizer->AddStretchSpacer(1);
    hostSizer->Add(this, 0, wxALIGN_CENTER);
    hostSizer->AddStretchSpacer(1);
    host->SetSizer(hostSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::connect_panel::Title.GetText());
    // The title's letter height sets every gap in the pane, so spacing grows with the font.
    const int unit = zkx::GetTextSize(title, "M").y;
    sizer->AddSpacer(unit);
    sizer->Add(title, 0, wxLEFT | wxRIGHT, unit);
    sizer->AddSpacer(unit);
    if (document_ != nullptr) {
        auto* text = new zkx::TransparentStaticText(this, ConnectMessage(document_), "staticText");
        sizer->Add(text, 1, wxALL | wxEXPAND, unit);
    }
    SetSizer(sizer);
    Layout();
    const wxSize fixed = sizer->GetMinSize() + wxSize(50, 50);
    SetSize(fixed);
    // Equal minimum and maximum hold the size when the host is resized.
    SetMinSize(fixed);
    SetMaxSize(fixed);
}
