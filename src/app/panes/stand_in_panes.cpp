/*
 * Fills four oscilloscope settings panels that differ only in class name and title. A macro
 * generates each class's constructor and its wxWidgets class info, and each constructor hands the
 * new panel to one shared function, which stacks the title above the sample count.
 */
#include "app/panes/stand_in_panes.h"

#include "app/panes/pane_texts.h"
#include "documents/ui/inverter_document.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/sizer.h>

#include <vector>

namespace {

constexpr int kControlBorder = 8;

void BuildScopeControlContent(wxPanel* panel, const zkx::ScopeData& data, const wxString& title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateTitleLabel(panel, title), 0, wxALL, kControlBorder);
    // The count is read once, while the panel is built; samples added to the data later do not
    // change the label.
    const std::wstring samples = std::to_wstring(data.GetRawData().GetNoOfSamples());
    // No top border here: the title's own border already leaves 8 pixels between the two lines.
    sizer->Add(new zkx::TransparentStaticText(panel, zkx::texts::stand_in_panel::SampleCount.Format1(samples),
                                              "staticText"),
               0, wxLEFT | wxRIGHT | wxBOTTOM, kControlBorder);
    panel->SetSizerAndFit(sizer);
}

} // namespace

// The text argument is pasted in as a member name of zkx::texts::stand_in_panel, so it must be an
// identifier found there, not a string.
#define ZK_IMPLEMENT_SCOPE_CONTROL_STAND_IN(Name, text)                                                       \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                 \
    Name::Name(zkx::ScopeData& data, InverterDocument*, wxWindow* parent, const wxPoint& pos,                 \
               const wxSize& size, const wxString& name)                                                      \
        : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)                                         \
    {                                                                                                         \
        BuildScopeControlContent(this, data, zkx::texts::stand_in_panel::text.GetText());                     \
    }

ZK_IMPLEMENT_SCOPE_CONTROL_STAND_IN(OscilloscopeControlPanelOnline, ScopeSettings)
ZK_IMPLEMENT_SCOPE_CONTROL_STAND_IN(OscilloscopeControlPanelOffline, ScopeSettings)
ZK_IMPLEMENT_SCOPE_CONTROL_STAND_IN(InternalOscilloscopeControlPanelOnline, InternalScopeSettings)
ZK_IMPLEMENT_SCOPE_CONTROL_STAND_IN(InternalOscilloscopeControlPanelOffline, InternalScopeSettings)
