/*
 * Turns a bool parameter into one row of child controls and keeps them in step with the document.
 * The constructor decides from the parameter which controls exist, arranges them, binds the events
 * and only then registers for value changes. A notification leads to UpdateFromDocument, which
 * reads the document again and sets lamp, box, mark and tool tips. Clicks go the other way through
 * WriteFromItem and do not switch the lamp themselves. Where the constructor returns early the
 * control pointers stay null, so the methods test them first.
 */
#include "feature_base/items/control_item_with_led.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/switch_item_rules.h"
#include "feature_base/items/switch_item_texts.h"
#include "zk/app/software_errors.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/awx_led.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithLed, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace names = zkx::ParameterAttributeNames;

constexpr int kLedBorder = 5;
constexpr int kLedSide = 16;

// Measures a throwaway text field, since the height depends on platform and font. The height is
// read before Destroy, which deletes a child window at once.
int DefaultFieldHeight(wxWindow* parent)
{
    auto* probe = new wxTextCtrl(parent, wxID_ANY);
    const int height = probe->GetBestSize().y;
    probe->Destroy();
    return height;
}

// The box stands centred in the column where a number would be.
void AddCentredBox(wxBoxSizer* sizer, wxWindow* box, int numberWidth, int flags)
{
    // The rounding goes to the right: with a column of 60 and a box of 15, 22 pixels come before
    // and 45 - 22 = 23 after, so the three add up to 60 again. A box wider than the column gets no
    // spacers.
    const int boxWidth = box->GetClientSize().x;
    const int before = (numberWidth - boxWidth) / 2;
    if (before > 0)
        sizer->AddSpacer(before);
    sizer->Add(box, 0, flags, kLedBorder);
    if (numberWidth - boxWidth - before > 0)
        sizer->AddSpacer(numberWidth - boxWidth - before);
}

} // namespace

ControlItemWithLed::ControlItemWithLed(const zk::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    const std::wstring layout = attributes_.GetStringStrict(Names::kLayout, L"left");
    const zkx::NativeID parameter = GetParameterId();
    wxString number;
    bool manual = false;
    if (parameter != 0) {
        // Without the document's parameter there is nothing to show: the item stays without
        // controls and SetOk is not reached.
        if (document_ == nullptr || !document_->Core().Values().HasParameter(parameter))
            return;
        const zkx::InverterDocumentCore& core = document_->Core();
        caption_ = core.Values().GetLabel(parameter);
        // Only ids of the parameter group have a printed number; for others the text stays empty.
        if (zkx::NativeIdGroup(parameter) == zkx::kParameterGroup)
            number = core.Values().GetString(parameter, names::kDravikId, L"?.?");
        manual = core.Values().HasProperty(parameter, names::kManualOverride);
    }
    // The attribute wins over the parameter's own label, which is only the fallback.
    caption_ = attributes_.GetStringStrict(Names::kLabel, caption_.ToStdWstring());
    const bool sideBar = layout == panels::kSideBarLayout;
    if (!sideBar && layout != L"left") {
        zk::ReportUnexpectedCase(0, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return;
    }
    if (manual) {
        checkBox_ = new zkx::CheckBox(this, kManualOverrideId, wxString());
        checkBox_->SetToolTip(zkx::texts::application::HelpToolManOverride.GetText());
    }
    // A parameter that may not be written gets no button, and ArrangeControls fills the gap in the
    // side bar.
    if (document_ != nullptr && document_->Core().Values().IsWritable(parameter)) {
        const zkx::ResText& label = sideBar ? panels::texts::LedSidebarOnOff : panels::texts::LedOnOff;
        button_ = new wxButton(this, kToggleId, label.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    }
    led_ = new zkx::awxLed(this, wxID_ANY, wxPoint(0, 0), wxSize(kLedSide, kLedSide));
    led_->SetColour(zkx::awxLed::kGreen);
    modifiedMark_ = new wxStaticText(this, wxID_ANY, " ");
    modifiedMark_->SetFont(GetModifiedFont());
    modifiedMark_->SetForegroundColour(GetModifiedTextColour());
    // Lamp, mark and caption must exist before ArrangeControls, which puts them into the sizer
    // without a null test.
    captionText_ = new wxStaticText(this, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    ArrangeControls(sideBar, number);
    BindControlEvents();
    // The document is known to be there: a non-zero parameter without one has returned above.
    if (parameter != 0) {
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, parameter);
        // The lamp goes pale while no drive stands behind it.
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId,
                                                       zkx::document_notification::kCommunicationState);
        // No notification comes for the present state, so the first fill is done by hand.
        UpdateFromDocument();
    }
    SetOk();
}

// Builds the row from left to right: number or box, caption, lamp, mark, button. The number text
// is made here, as only the side bar has one.
void ControlItemWithLed::ArrangeControls(bool sideBar, const wxString& number)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int sides = wxLEFT | wxTOP | wxBOTTOM;
    const int rightSides = wxRIGHT | wxTOP | wxBOTTOM;
    if (sideBar) {
        numberText_ = new wxStaticText(this, wxID_ANY, number, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                       "staticText");
        if (checkBox_ != nullptr) {
            AddCentredBox(sizer, checkBox_, GetNumberWidth(), wxALIGN_CENTER_VERTICAL | sides);
            // The number text exists but is not in the sizer, so it has to be hidden or it would
            // lie over the row.
            numberText_->Hide();
        } else {
            sizer->Add(numberText_, 0, wxALIGN_CENTER_VERTICAL | sides, kLedBorder);
            sizer->SetItemMinSize(numberText_, GetNumberWidth(), -1);
        }
    } else if (checkBox_ != nullptr) {
        sizer->Add(checkBox_, 0, wxALIGN_CENTER_VERTICAL | sides, kLedBorder);
    }
    // The caption alone has a stretch factor, so it takes the spare width and pushes the lamp to
    // the right.
    sizer->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kLedBorder);
    sizer->Add(led_, 0, wxALIGN_CENTER_VERTICAL | sides, kLedBorder);
    sizer->Add(modifiedMark_, 0, wxALIGN_CENTER_VERTICAL | rightSides, kLedBorder);
    if (button_ != nullptr) {
        const int height = DefaultFieldHeight(this) + 2;
        if (sideBar) {
            sizer->Add(button_, 0, wxALIGN_CENTER_VERTICAL | rightSides, kLedBorder);
            // With a text width of 100 the button gets 100 - 10 - 16 = 74 pixels and a right
            // border of 5, together 79. The spacer used without a button is 100 - 5 - 16 = 79 too,
            // so the lamps of both kinds of row line up.
            sizer->SetItemMinSize(button_, GetTextWidth() - 10 - kLedSide, height);
        } else {
            sizer->Add(button_, 0, wxALL, kLedBorder);
            // Two blanks and 5 pixels more than the label leave room for the button's edges.
            sizer->SetItemMinSize(button_, zkx::GetTextSize(this, button_->GetLabelText() + "  ").x + 5, height);
        }
    } else if (sideBar) {
        sizer->AddSpacer(GetTextWidth() - 5 - kLedSide);
    }
    SetSizer(sizer);
    // Mouse events do not travel from a child to its parent in wxWidgets, so each passive child is
    // watched itself. Box and button are left out, as they need their clicks.
    WatchForDrag(captionText_);
    if (numberText_ != nullptr)
        WatchForDrag(numberText_);
    WatchForDrag(led_);
    sizer->SetSizeHints(this);
    Layout();
}

void ControlItemWithLed::BindControlEvents()
{
    // Both listeners of the constructor use this id, so a changed value and a changed connection
    // lead to the same full refresh.
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) {
            // The receipt carries the error code in its extra long. A 0 shows nothing, because
            // ShowItemWriteError returns on it.
            ShowItemWriteError(*this, static_cast<zkx::ParameterError>(event.GetExtraLong()));
        },
        kWriteResultId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SwitchManualOverride(); }, kManualOverrideId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Toggle(); }, kToggleId);
}

zk::VariantValue ControlItemWithLed::GetValue() const
{
    return zk::VariantValue(static_cast<int32_t>(led_ != nullptr ? led_->GetState() : 0));
}

void ControlItemWithLed::SetValue(const zk::VariantValue& value)
{
    if (led_ != nullptr)
        led_->SetState(value.ToInt32(0));
}

wxString ControlItemWithLed::GetModifiedMark() const
{
    return modifiedMark_ != nullptr ? modifiedMark_->GetLabel() : wxString();
}

void ControlItemWithLed::UpdateFromDocument()
{
    if (document_ == nullptr || led_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    // A parameter that is missing or whose value is not a bool leaves the controls as they are.
    if (!core.Values().HasParameter(id) || !core.Values().HasPropertyKind(id, zkx::kValueKey, zk::VariantKind::Bool))
        return;
    if (checkBox_ != nullptr)
        checkBox_->SetValue(core.Values().GetBool(id, names::kManualOverride, false));
    led_->SetState(core.Values().GetBool(id, zkx::kValueKey, false) ? 1 : 0);
    led_->SetLive(!core.Connection().AreValuesStale());
    modifiedMark_->SetLabel(core.Values().IsPropertyModified(id, zkx::kValueKey) ? "!" : " ");
    const wxString tip = core.Values().GetString(id, names::kInfotext, L"");
    // Button and number may be null. The check box is not in the list, so it keeps its own help
    // text.
    for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(led_),
                             static_cast<wxWindow*>(button_), static_cast<wxWindow*>(numberText_),
                             static_cast<wxWindow*>(captionText_)}) {
        if (window != nullptr)
            zkx::SetToolTipIfChanged(*window, tip);
    }
}

void ControlItemWithLed::Toggle()
{
    if (document_ == nullptr || led_ == nullptr)
        return;
    // The new value is derived from what the lamp shows, not from a fresh read of the document.
    const ItemWrite write =
        WriteFromItem(*this, zkx::kValueKey, panels::LedToggleWrites(led_->GetState()), true, kWriteResultId);
    // itemGone has to be tested before any member is used, since the item may have been deleted
    // during the write.
    if (write.itemGone || write.error == 0)
        return;
    // The item may also go while the error box is open, so the weak reference is asked before the
    // refresh.
    wxWeakRef<ControlItemWithLed> self(this);
    ShowItemWriteError(*this, write.error);
    if (self && write.error == 1)
        UpdateFromDocument();
}

void ControlItemWithLed::SwitchManualOverride()
{
    if (document_ == nullptr || checkBox_ == nullptr)
        return;
    const ItemWrite write = WriteFromItem(*this, names::kManualOverride, checkBox_->GetValue(), true, kWriteResultId);
    if (write.itemGone || write.error == 0)
        return;
    wxWeakRef<ControlItemWithLed> self(this);
    ShowItemWriteError(*this, write.error);
    // The click has already changed the box, so after any error it is set back from the document.
    // Toggle has no such need, as its lamp did not move.
    if (self)
        UpdateFromDocument();
}

// Uses the caption string and not the child controls, so it also works for an item that was not
// built. Widths of 80, 50 and 100 give 80 + 50 + 100 + 25 = 255.
wxSize ControlItemWithLed::DoGetBestSize() const
{
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25,
            zkx::GetTextSize(this, "M").y};
}
