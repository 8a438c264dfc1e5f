#include "app/panes/stand_in_panes.h"

#include "app/panes/pane_texts.h"
#include "documents/ui/inverter_document.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/sizer.h>

#include <vector>

namespace {

constexpr int kBorder = 40;

} // namespace

wxSizer* BuildStandInContent(wxWindow* pane, const InverterDocument* document, const wxString& title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(kBorder);
    sizer->Add(CreateTitleLabel(pane, title), 0, wxLEFT | wxRIGHT, kBorder);
    if (document != nullptr)
        sizer->Add(new zkx::TransparentStaticText(pane, document->GetUserReadableName(), "staticText"), 0,
                   wxLEFT | wxRIGHT | wxTOP, kBorder);
    sizer->AddSpacer(kBorder / 2);
    pane->SetSizer(sizer);
    return sizer;
}

#define ZK_IMPLEMENT_GRADIENT_STAND_IN(Name, text)                                                            \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, MainPanelWithGradient);                                                   \
    Name::Name(InverterDocument* document, wxWindow* parent)                                                  \
        : MainPanelWithGradient(document, parent, wxID_ANY, 0)                                                \
    {                                                                                                         \
        BuildStandInContent(this, document, zkx::texts::stand_in_panel::text.GetText());                      \
    }

ZK_IMPLEMENT_GRADIENT_STAND_IN(MultiPumpMainPanel, MultiPump)
