/*
 * A status bar whose fields are a stretching text, a row of controls added on demand and the
 * connection lamp. The list fieldControls_ rules the layout: each change to it is followed by
 * UpdateFieldWidths and then LayoutFieldControls, as the second reads the field rectangles the
 * first has set. The lamp's logic sits in lamp_; state changes, activity and timer events go into
 * it, and Apply carries out the effect that comes back. The lamp's tool tip is held back until the
 * first idle time.
 */
#include "zkx/controls/status_bar.h"

#include "zkx/controls/connection_lamp_images.h"

#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zkx {
namespace {

// The toolkit asks for the lamp's text only when it is about to show it. A
// text set with every blink instead would have it wait anew before showing
// any tool tip of the program, so that none would show while a drive is
// read.
gboolean AnswerLampToolTip(GtkWidget*, gint, gint, gboolean, GtkTooltip* tooltip, gpointer bar)
{
    const wxString text = static_cast<const StatusBar*>(bar)->GetLampToolTip();
    // FALSE tells GTK to show no tool tip.
    if (text.empty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, text.utf8_str());
    return TRUE;
}

} // namespace

StatusBar::StatusBar(wxFrame* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar"), timer_(this)
{
    // Sets up the two lasting fields, text and lamp, before LayoutFieldControls places the icon in
    // the last one.
    UpdateFieldWidths();
    icon_ = new wxStaticBitmap(this, wxID_ANY, Lamp(0), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    SetMinHeight(15);
    Bind(wxEVT_SIZE, &StatusBar::OnSize, this);
    Bind(wxEVT_TIMER, &StatusBar::OnTimer, this);
    LayoutFieldControls();
}

StatusBar::~StatusBar() { timer_.Stop(); }

void StatusBar::OnInternalIdle()
{
    wxStatusBar::OnInternalIdle();
    if (toolTipAllowed_)
        return;
    // Idle calls keep coming, so the flag makes sure the signal is connected only once; it also
    // lets GetLampToolTip return its text.
    toolTipAllowed_ = true;
    GtkWidget* lamp = icon_->GetHandle();
    g_signal_connect(lamp, "query-tooltip", G_CALLBACK(AnswerLampToolTip), this);
    gtk_widget_set_has_tooltip(lamp, TRUE);
}

wxString StatusBar::GetLampToolTip() const
{
    return toolTipAllowed_ ? wxString(zk::ConnectionToolTip(lamp_.GetPictureState())) : wxString();
}

void StatusBar::Apply(const zk::ConnectionLamp::Effect& effect)
{
    if (effect.showPicture) {
        const int32_t state = lamp_.GetPictureState();
        icon_->SetBitmap(Lamp(state));
    }
    // The timer fires once per start, so a blink goes on only as long as the effect of OnTimer
    // asks for another start.
    if (effect.startTimer)
        timer_.StartOnce(zk::ConnectionLamp::kBlinkMilliseconds);
}

const wxBitmap& StatusBar::Lamp(int32_t state)
{
    // Decoded when first shown: a window that never connects needs only the first.
    wxBitmap& lamp = icons_[static_cast<size_t>(state)];
    // The state has to be 0 to 3, as it indexes both the cache and the picture table unchecked.
    if (!lamp.IsOk())
        lamp = wxBitmap(kConnectionLamps[state]);
    return lamp;
}

void StatusBar::SetConnectionState(int32_t state) { Apply(lamp_.SetConnectionState(state)); }

void StatusBar::SignalActivity() { Apply(lamp_.SignalActivity()); }

void StatusBar::OnTimer(wxTimerEvent&) { Apply(lamp_.OnTimer()); }

// Only looks, never creates, unlike GetFieldTextCtrl; a child of another kind gives nullptr.
wxTextCtrl* StatusBar::FindFieldTextCtrl(wxWindowID id) const
{
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

wxTextCtrl* StatusBar::GetFieldTextCtrl(wxWindowID id)
{
    if (wxWindow* existing = FindWindow(id))
        return dynamic_cast<wxTextCtrl*>(existing);
    wxRect field;
    GetFieldRect(0, field);
    // Two pixels less than the field leaves one above and below: a field 23 high gets a control of
    // 21. The lower limit of 1 covers a field without a usable height.
    auto* text = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(-1, std::max(field.height - 2, 1)),
                                wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE, wxDefaultValidator, "text");
    AddFieldControl(id, text->GetSize().x + 2);
    return text;
}

wxTextCtrl* StatusBar::ShowFieldText(wxWindowID id, const wxString& text)
{
    constexpr int kTextMargin = 16;
    wxTextCtrl* control = GetFieldTextCtrl(id);
    if (!control)
        return nullptr;
    // ChangeValue sends no text event, and an unchanged text is not set again.
    if (control->GetValue() != text)
        control->ChangeValue(text);
    const int width = control->GetTextExtent(text).x + kTextMargin;
    const auto field = std::find_if(fieldControls_.begin(), fieldControls_.end(),
                                    [id](const FieldControl& f) { return f.id == id; });
    // The stored width includes one spare pixel on each side: a text of 40 gives a control of 56
    // and a field of 58. Layout is redone only when that number changes.
    if (field != fieldControls_.end() && field->width != width + 2) {
        control->SetSize(width, -1);
        field->width = width + 2;
        UpdateFieldWidths();
        LayoutFieldControls();
    }
    return control;
}

wxGauge* StatusBar::GetFieldGauge()
{
    if (wxWindow* existing = FindWindow(kGaugeId))
        return dynamic_cast<wxGauge*>(existing);
    wxRect field;
    GetFieldRect(0, field);
    auto* gauge = new wxGauge(this, kGaugeId, 100, wxDefaultPosition, wxSize(-1, std::max(field.height - 2, 1)),
                              wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    AddFieldControl(kGaugeId, gauge->GetSize().x + 2);
    return gauge;
}

void StatusBar::RemoveFieldControl(wxWindowID id)
{
    wxWindow* window = FindWindow(id);
    // The bar holds on to icon_ for good, so the lamp cannot be removed by its id.
    if (window == nullptr || window == icon_)
        return;
    window->Destroy();
    // The child is already deleted here; its entry has to go before the fields are laid out anew.
    std::erase_if(fieldControls_, [id](const FieldControl& f) { return f.id == id; });
    UpdateFieldWidths();
    LayoutFieldControls();
}

std::vector<wxWindowID> StatusBar::GetFieldControlIds() const
{
    std::vector<wxWindowID> ids;
    for (const FieldControl& f : fieldControls_)
        ids.push_back(f.id);
    return ids;
}

void StatusBar::AddFieldControl(wxWindowID id, int width)
{
    // New controls go in front, next to the text field: adding 7001 and then the gauge gives 6044,
    // 7001 from left to right.
    fieldControls_.insert(fieldControls_.begin(), FieldControl{id, width});
    UpdateFieldWidths();
    LayoutFieldControls();
}

void StatusBar::UpdateFieldWidths()
{
    // A width of -1 takes whatever room is left. Controls with field widths 58 and 102 give -1,
    // 58, 102, 72.
    std::vector<int> widths{-1};
    for (const FieldControl& f : fieldControls_)
        widths.push_back(f.width);
    widths.push_back(kLampFieldWidth);
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
}

void StatusBar::LayoutFieldControls()
{
    auto place = [this](wxWindow* window, int field) {
        wxRect r;
        if (window == nullptr || !GetFieldRect(field, r))
            return;
        // One pixel in from the left and centred in height, matching the 2 pixels added to each
        // field's width.
        window->Move(r.x + 1, r.y + (r.height - window->GetSize().y) / 2);
    };
    place(icon_, GetFieldsCount() - 1);
    // Field 0 is the text, so entry i belongs to field i + 1, the order in which UpdateFieldWidths
    // lists the widths.
    for (size_t i = 0; i < fieldControls_.size(); ++i)
        place(FindWindow(fieldControls_[i].id), static_cast<int>(i) + 1);
}

void StatusBar::OnSize(wxSizeEvent& event)
{
    LayoutFieldControls();
    // Skipped so that the base status bar still handles its own resizing.
    event.Skip();
}

} // namespace zkx
