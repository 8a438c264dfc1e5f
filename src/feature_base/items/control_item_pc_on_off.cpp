/*
 * Builds a row with an Enable box, a caption, a modified mark and a Start/Stop pair for a Bool
 * parameter, and keeps it in step with the document. Value changes arrive as command events and
 * lead to UpdateFromDocument, which sets the widgets from the stored value. Clicks go the other
 * way: Switch and SwitchEnable hand the new state to WriteFromItem, and ReportRefusal shows a
 * failed write and reloads the widgets. The constructor can end before any widget is made, so
 * GetValue, UpdateFromDocument and Switch test start_ first.
 */
#include "feature_base/items/control_item_pc_on_off.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/switch_item_rules.h"
#include "feature_base/items/switch_item_texts.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPCOnOff, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace names = zkx::ParameterAttributeNames;

constexpr int kOnOffBorder = 5;

// One box at a time for every PC on/off item of the program: a page whose
// items all answer an error at once shows one.
panels::OneErrorBox& PCOnOffErrorBox()
{
    static panels::OneErrorBox box;
    return box;
}

} // namespace

ControlItemPCOnOff::ControlItemPCOnOff(const zk::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    const std::wstring layout = attributes_.GetStringStrict(Names::kLayout, L"left");
    const zkx::NativeID parameter = GetParameterId();
    if (parameter != 0) {
        // A bound item whose document is missing or lacks the parameter ends here, with no child
        // windows, no handlers and no SetOk. An item with id 0 goes on and is built without a
        // value behind it.
        if (document_ == nullptr || !document_->Core().Values().HasParameter(parameter))
            return;
        caption_ = document_->Core().Values().GetLabel(parameter);
    }
    // The label attribute wins; the parameter's label is only its default, and that is empty for
    // an unbound item.
    caption_ = attributes_.GetStringStrict(Names::kLabel, caption_.ToStdWstring());
    checkBox_ = new zkx::CheckBox(this, kEnableId, wxString());
    checkBox_->SetToolTip(zkx::texts::application::HelpToolManOverride.GetText());
    start_ = new wxToggleButton(this, kStartId, panels::texts::PCOnOffStart.GetText(), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "check");
    stop_ = new wxToggleButton(this, kStopId, panels::texts::PCOnOffStop.GetText(), wxDefaultPosition, wxDefaultSize,
                               0, wxDefaultValidator, "check");
    captionText_ = new wxStaticText(this, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    modifiedMark_ = new wxStaticText(this, wxID_ANY, " ");
    modifiedMark_->SetFont(GetModifiedFont());
    modifiedMark_->SetForegroundColour(GetModifiedTextColour());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const int numberWidth = GetNumberWidth();
    if (layout == panels::kSideBarLayout) {
        const int boxWidth = checkBox_->GetClientSize().x;
        // Centres the box in the number column, the odd pixel going to the right: a column of 50
        // and a box of 17 give 16 before and 17 after. A box wider than the column makes both
        // differences zero or negative, so no spacer is added.
        const int before = (numberWidth - boxWidth) / 2;
        if (before > 0)
            top->AddSpacer(before);
        top->Add(checkBox_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kOnOffBorder);
        if (numberWidth - boxWidth - before > 0)
            top->AddSpacer(numberWidth - boxWidth - before);
    } else {
        top->Add(checkBox_, 0, wxALL, kOnOffBorder);
    }
    top->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, kOnOffBorder);
    top->Add(modifiedMark_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kOnOffBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Keeps the number column free, so in the side bar layout the buttons start below the caption.
    buttons->AddSpacer(numberWidth);
    for (wxToggleButton* button : {start_, stop_}) {
        buttons->Add(button, 0, wxLEFT | wxTOP | wxBOTTOM, kOnOffBorder);
        buttons->SetItemMinSize(button, GetTextWidth(), -1);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, kOnOffBorder);
    column->Add(buttons, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kOnOffBorder);
    SetSizer(column);
    WatchForDrag(captionText_);
    column->SetSizeHints(this);
    Layout();

    // This handler and the next share one event type, so only the ids tell a changed value from
    // the answer to a write.
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) { ShowWriteError(static_cast<zkx::ParameterError>(event.GetExtraLong())); },
        kWriteResultId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SwitchEnable(); }, kEnableId);
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Switch(true); }, kStartId);
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Switch(false); }, kStopId);
    // Listening starts only once the widgets and handlers exist, because each notice ends in
    // UpdateFromDocument. The direct call fills in the value the document already holds.
    if (parameter != 0) {
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, parameter);
        UpdateFromDocument();
    }
    SetOk();
}

zk::VariantValue ControlItemPCOnOff::GetValue() const
{
    if (start_ == nullptr)
        return zk::VariantValue(int32_t{0});
    // Start alone gives 1, stop alone gives 2.
    return zk::VariantValue(int32_t{(start_->GetValue() ? 1 : 0) + (stop_->GetValue() ? 2 : 0)});
}

wxString ControlItemPCOnOff::GetModifiedMark() const
{
    return modifiedMark_ != nullptr ? modifiedMark_->GetLabel() : wxString();
}

// The pressed state follows the value alone, while a button can be clicked only if its own rule
// allows it and commands reach a drive. The widgets must exist. SetValue on a wxToggleButton sends
// no event, so this does not lead back to Switch.
void ControlItemPCOnOff::SetButtons(bool on)
{
    const panels::StartStopButtons state = panels::StartStopButtonsFor(on);
    const bool drive = CommandsReachADrive();
    start_->SetValue(state.startPressed);
    start_->Enable(drive && state.startEnabled);
    stop_->SetValue(state.stopPressed);
    stop_->Enable(drive && state.stopEnabled);
    checkBox_->Enable(drive);
}

void ControlItemPCOnOff::UpdateFromDocument()
{
    if (document_ == nullptr || start_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    // While the document holds no Bool value for the parameter, the widgets keep what they show.
    if (!core.Values().HasPropertyKind(id, zkx::kValueKey, zk::VariantKind::Bool))
        return;
    checkBox_->SetValue(core.Values().GetBool(id, names::kManualOverride, false));
    SetButtons(core.Values().GetBool(id, zkx::kValueKey, false));
    // A start or stop given without Enable changed the value here only.
    modifiedMark_->SetLabel(core.Values().IsPropertyModified(id, zkx::kValueKey) ? "!" : " ");
    // The Enable box is left out of the loop below, so it keeps the help text given in the
    // constructor.
    const wxString tip = core.Values().GetString(id, names::kInfotext, L"");
    for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(start_),
                             static_cast<wxWindow*>(stop_), static_cast<wxWindow*>(captionText_)})
        zkx::SetToolTipIfChanged(*window, tip);
}

void ControlItemPCOnOff::Switch(bool on)
{
    if (start_ == nullptr)
        return;
    // The click has toggled just one button; this brings both into a matching state. Focus then
    // moves to the opposite button, the one to press next.
    SetButtons(on);
    (on ? stop_ : start_)->SetFocus();
    if (document_ == nullptr)
        return;
    ReportRefusal(WriteFromItem(*this, zkx::kValueKey, on, checkBox_->GetValue(), kWriteResultId));
}

// The write passes true as its send argument for ticking and unticking alike. With the box's own
// state there, switching off would stay local.
void ControlItemPCOnOff::SwitchEnable()
{
    if (document_ == nullptr)
        return;
    // Switching on may first ask the user; the item may be gone after.
    ReportRefusal(WriteFromItem(*this, names::kManualOverride, checkBox_->GetValue(), true, kWriteResultId));
}

void ControlItemPCOnOff::ReportRefusal(const ItemWrite& write)
{
    // Nothing of the item may be touched once itemGone is set, and error 0 means there is nothing
    // to report.
    if (write.itemGone || write.error == 0)
        return;
    // The item may be destroyed while the error is shown; the weak reference is null then and the
    // reload is skipped.
    wxWeakRef<ControlItemPCOnOff> self(this);
    ShowWriteError(write.error);
    if (self)
        UpdateFromDocument();
}

void ControlItemPCOnOff::ShowWriteError(zkx::ParameterError error)
{
    ShowItemWriteError(*this, error, &PCOnOffErrorBox());
}

wxSize ControlItemPCOnOff::DoGetBestSize() const
{
    // The width adds caption, both columns and 25 pixels: 80, 50 and 100 give 255. It uses
    // caption_ and not the label window, so it also works without widgets.
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25,
            zkx::GetTextSize(this, "M").y};
}
