/*
 * Builds a setpoint row of override box, number field and slider in one base class, which two thin
 * item classes set up with a flag and an error box of their own; the flag adds Start and Stop.
 * Input from field, slider and keys ends in SetSetpoint, which runs it through the range, shows it
 * and writes it. Document changes come back as events to UpdateFromDocument, which stores the
 * value in documentSetpoint_. That member is the base for key steps and for spotting unchanged
 * input. A write can destroy the item, so its result is checked before members are used again.
 */
#include "feature_base/items/control_item_setpoint.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/parameter_attribute_names.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/setpoint_item_properties.h"
#include "panels/model/value_items/switch_item_rules.h"
#include "feature_base/items/switch_item_texts.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/draw/sizer_items.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <optional>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPCSetpoint, ControlItem);
wxIMPLEMENT_ABSTRACT_CLASS(ControlItemSetpointController, ControlItem);

namespace {

namespace setpoint_names = zkx::ParameterAttributeNames;
using SetpointItemNames = panels::ControlItemAttributeNames;

constexpr int kSetpointBorder = 5;
// Both steps count slider positions, not the parameter's unit; the range turns positions into
// values.
constexpr int kSliderLineSize = 200;
constexpr int kSliderPageSize = 2000;

// One box at a time per item type: a page whose setpoints are all refused
// at once shows one.
panels::OneErrorBox& PCSetpointErrorBox()
{
    static panels::OneErrorBox box;
    return box;
}

panels::OneErrorBox& SetpointControllerErrorBox()
{
    static panels::OneErrorBox box;
    return box;
}

// Names the keys that the range can turn into a value. Digits of the numeric keypad have key codes
// of their own and end in nullopt like every other key not listed.
std::optional<panels::SetpointKey> SetpointKeyOf(int keyCode)
{
    using panels::SetpointKey;
    switch (keyCode) {
    case WXK_HOME: return SetpointKey::kHome;
    case WXK_END: return SetpointKey::kEnd;
    case '0': return SetpointKey::kZero;
    case '5': return SetpointKey::kFive;
    case WXK_RIGHT: return SetpointKey::kRight;
    case WXK_UP: return SetpointKey::kUp;
    case WXK_PAGEUP: return SetpointKey::kPageUp;
    case WXK_LEFT: return SetpointKey::kLeft;
    case WXK_DOWN: return SetpointKey::kDown;
    case WXK_PAGEDOWN: return SetpointKey::kPageDown;
    default: return std::nullopt;
    }
}

} // namespace

SetpointItemBase::SetpointItemBase(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name, bool controller, panels::OneErrorBox& errorBox)
    : ControlItem(attributes, document, parent, id, pos, size, style, name), controller_(controller),
      errorBox_(errorBox)
{
    const std::wstring layout = attributes_.GetStringStrict(SetpointItemNames::kLayout, L"left");
    const zkx::NativeID parameter = GetParameterId();
    if (parameter != 0) {
        // A bound item whose parameter the document does not hold ends here, before Build, so it
        // has no widgets, no handlers and no SetOk. Later methods therefore test field_, slider_
        // or start_ for null.
        if (document_ == nullptr || !document_->Core().Values().HasParameter(parameter))
            return;
        caption_ = document_->Core().Values().GetLabel(parameter);
    }
    caption_ = attributes_.GetStringStrict(SetpointItemNames::kLabel, caption_.ToStdWstring());
    Build(layout);

    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) { ShowWriteError(static_cast<zkx::ParameterError>(event.GetExtraLong())); },
        kWriteResultId);
    // The field reports a changed text and the Enter key separately. Both go to SetSetpoint, which
    // does not write again once the document holds the value.
    Bind(zkxEVT_TEXTWITHUNIT_CHANGED, [this](wxCommandEvent&) { SetSetpoint(field_->GetValue()); }, kFieldId);
    Bind(zkxEVT_TEXTWITHUNIT_ENTER, [this](wxCommandEvent&) { SetSetpoint(field_->GetValue()); }, kFieldId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOverride(); }, kOverrideId);
    // Thumb tracking fires during a drag, so setpoints are written while the thumb still moves;
    // the other two events take the final position.
    Bind(wxEVT_SCROLL_CHANGED, &SetpointItemBase::OnSliderScroll, this, kSliderId);
    Bind(wxEVT_SCROLL_THUMBRELEASE, &SetpointItemBase::OnSliderScroll, this, kSliderId);
    Bind(wxEVT_SCROLL_THUMBTRACK, &SetpointItemBase::OnSliderScroll, this, kSliderId);
    if (controller_) {
        Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnStartStop(true); }, kStartId);
        Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnStartStop(false); }, kStopId);
    }
    // Key and size events do not travel up to the parent window as command events do, so these two
    // handlers are bound on the slider itself.
    slider_->Bind(wxEVT_KEY_DOWN, &SetpointItemBase::OnSliderKeyDown, this);
    // The zero zone's width, and so every position, depends on the slider's.
    slider_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the slider's own size handling run too. The position is worked out from the
        // stored setpoint and not from the old position, so rounding does not add up over many
        // resizes.
        event.Skip();
        slider_->SetValue(GetRange().ValueToSliderPosition(documentSetpoint_));
    });
    // A non-zero id implies a document here, as tested above. The listener is added after the
    // widgets and handlers exist, because its events use them.
    if (parameter != 0) {
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, parameter);
        UpdateFromDocument();
    }
    SetOk();
}

void SetpointItemBase::Build(const std::wstring& layout)
{
    // wxWidgets visits children with the Tab key in the order they are created, so this order is
    // also the keyboard order: box, field, slider, Start, Stop.
    overrideBox_ = new zkx::CheckBox(this, kOverrideId, wxString());
    overrideBox_->SetToolTip(zkx::texts::application::HelpToolManOverride.GetText());
    // The field starts with empty properties; UpdateFromDocument supplies them and the unit, so an
    // unbound item keeps a bare field.
    field_ = new zkx::DoubleWithUnitCtrl(this, kFieldId, wxString(), wxString(), zk::PropertyMap(),
                                         wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, "text");
    // The slider's own limits stay fixed. GetRange maps the parameter's limits onto them, so
    // changed limits need no change to the control.
    slider_ = new wxSlider(this, kSliderId, 0, panels::SetpointRange::kSliderMinimum,
                           panels::SetpointRange::kSliderMaximum, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL,
                           wxDefaultValidator, "slider");
    slider_->SetLineSize(kSliderLineSize);
    slider_->SetPageSize(kSliderPageSize);
    if (controller_) {
        start_ = new wxToggleButton(this, kStartId, panels::texts::SetpointStart.GetText(), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "check");
        stop_ = new wxToggleButton(this, kStopId, panels::texts::SetpointStop.GetText(), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "check");
    }
    captionText_ = new wxStaticText(this, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, 0, "staticText");

    const int numberWidth = GetNumberWidth();
    const int textWidth = GetTextWidth();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    if (layout == panels::kSideBarLayout) {
        // Splits the space beside the box: a column of 50 and a box of 17 leave 33, that is 16
        // before and 17 after. A box wider than the column gives 0 on both sides.
        const int room = numberWidth - overrideBox_->GetClientSize().x;
        const int before = room > 0 ? room / 2 : 0;
        const int after = room > 0 ? room - before : 0;
        if (before > 0)
            top->AddSpacer(before);
        top->Add(overrideBox_, 0, wxTOP | wxBOTTOM, kSetpointBorder);
        if (after > 0)
            top->AddSpacer(after);
    } else {
        top->Add(overrideBox_, 0, wxALL, kSetpointBorder);
    }
    const int captionFlags = controller_ ? wxLEFT | wxTOP | wxBOTTOM : wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
    top->Add(captionText_, 1, captionFlags, kSetpointBorder);
    // The mark stands for a start or stop that was not sent, so only the controller has one. A
    // modified setpoint shows in the field's font and colour instead.
    if (controller_) {
        modifiedMark_ = new wxStaticText(this, wxID_ANY, " ");
        modifiedMark_->SetFont(GetModifiedFont());
        modifiedMark_->SetForegroundColour(GetModifiedTextColour());
        top->Add(modifiedMark_, 0, wxTOP | wxBOTTOM, kSetpointBorder);
    }
    zkx::AddToSizerWithMinSize(top, field_, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, textWidth + 10, -1);

    auto* sliderRow = new wxBoxSizer(wxHORIZONTAL);
    sliderRow->AddSpacer(numberWidth);
    sliderRow->Add(slider_, 1, controller_ ? wxEXPAND | wxTOP | wxBOTTOM : wxEXPAND | wxLEFT | wxTOP | wxBOTTOM,
                   kSetpointBorder);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, kSetpointBorder);
    column->Add(sliderRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kSetpointBorder);
    if (controller_) {
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->AddSpacer(numberWidth);
        for (wxToggleButton* button : {start_, stop_})
            zkx::AddToSizerWithMinSize(buttons, button, wxLEFT | wxTOP | wxBOTTOM, textWidth, -1);
        column->Add(buttons, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kSetpointBorder);
    }
    WatchForDrag(captionText_);
    WatchForDrag(field_);
    SetSizer(column);
    column->SetSizeHints(this);
    Layout();
}

wxSize SetpointItemBase::DoGetBestSize() const
{
    // Counts the caption line only. The space for the slider and the buttons comes from the sizer,
    // whose minimum Build sets through SetSizeHints.
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25,
            zkx::GetTextSize(this, "M").y};
}

wxString SetpointItemBase::GetModifiedMark() const
{
    return modifiedMark_ != nullptr ? modifiedMark_->GetLabel() : wxString();
}

// The range is made anew on each call, because the limits in the document and the slider's width
// can both have changed since the last one. Without a document it falls back to fixed limits from
// -100 to 100, and without a slider to width 0.
panels::SetpointRange SetpointItemBase::GetRange() const
{
    const int width = slider_ != nullptr ? slider_->GetClientSize().x : 0;
    if (document_ == nullptr)
        return panels::SetpointRange(panels::SetpointLimits{-100.0, 0.0, 0.0, 100.0}, width);
    return panels::SetpointRange(panels::ReadSetpointLimits(document_->Core(), GetParameterId()), width);
}

void SetpointItemBase::UpdateFromDocument()
{
    if (document_ == nullptr || field_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    // Without a Double value in the document, the widgets and documentSetpoint_ stay as they are.
    if (!core.Values().HasPropertyKind(id, zkx::kValueKey, zk::VariantKind::Double))
        return;
    field_->SetUnit(core.Values().GetDisplayUnit(id, zkx::kValueKey));
    for (const std::wstring_view key :
         {setpoint_names::kLimitLo, setpoint_names::kLimitHi, setpoint_names::kMinValueNeg, setpoint_names::kMinValuePos})
        core.Values().CopyPropertyToMapSameKey(attributes_, key, id);
    // Unit and properties are set before ShowSetpoint below, so the new value is not shown under
    // those of an earlier state.
    field_->SetProperties(panels::SetpointFieldProperties(core, id), zk::PropertySetMode::kCreateOrStore);
    documentSetpoint_ = core.Values().GetDouble(id, zkx::kValueKey, 0.0);
    ShowSetpoint(documentSetpoint_);
    // A modified value has two looks: one when the document has a device port, and one for a
    // document without it.
    if (core.Values().IsPropertyModified(id, zkx::kValueKey)) {
        const bool device = core.Connection().HasDevicePort();
        field_->SetFont(device ? GetModifiedFont() : GetModifiedFileFont());
        field_->SetForegroundColour(device ? GetModifiedTextColour() : GetModifiedFileTextColour());
    } else {
        field_->SetFont(GetNormalFont());
        field_->SetForegroundColour(GetTextColour());
    }
    overrideBox_->SetValue(core.Values().GetBool(id, setpoint_names::kManualOverride, false));
    if (controller_) {
        SetStarted(core.Values().GetBool(id, setpoint_names::kSpcIsStarted, false));
        // A start or stop given without the override box changed the value
        // here only.
        modifiedMark_->SetLabel(core.Values().IsPropertyModified(id, setpoint_names::kSpcIsStarted) ? "!" : " ");
    }
    const wxString tip = core.Values().GetString(id, setpoint_names::kInfotext, L"");
    zkx::SetToolTipIfChanged(*this, tip);
    // Only the controller creates start_ and stop_, so they are null for the plain setpoint and
    // must not be dereferenced.
    if (controller_) {
        zkx::SetToolTipIfChanged(*start_, tip);
        zkx::SetToolTipIfChanged(*stop_, tip);
    }
    zkx::SetToolTipIfChanged(*captionText_, tip);
}

// Moves field and slider together but leaves documentSetpoint_ alone, so a value can be shown
// before the document has taken it.
void SetpointItemBase::ShowSetpoint(double value)
{
    if (field_ != nullptr)
        field_->SetValue(value);
    if (slider_ != nullptr)
        slider_->SetValue(GetRange().ValueToSliderPosition(value));
}

void SetpointItemBase::SetSetpoint(double value)
{
    const std::optional<double> v = GetRange().SetSetpoint(value);
    // A rejected input, or one that the range turns into the value already held, is not written.
    // The reload is still needed, because the widget used may show something else: with 50 in the
    // document, an input adjusted to 50 puts both widgets back to 50.
    if (!v || *v == documentSetpoint_) {
        UpdateFromDocument();
        return;
    }
    // Showing comes first, so that field and slider agree on the adjusted value; after the write
    // the item may no longer exist.
    ShowSetpoint(*v);
    WriteSetpoint(*v);
}

void SetpointItemBase::WriteSetpoint(double value)
{
    if (document_ == nullptr)
        return;
    // The setpoint passes true as its send argument whatever the override box shows, unlike start
    // and stop in OnStartStop.
    const ItemWrite write = WriteFromItem(*this, zkx::kValueKey, zk::VariantValue(value), true, kWriteResultId);
    if (write.itemGone || write.error == 0)
        return;
    // The item can be destroyed while the error is on screen, and the weak reference is null then.
    wxWeakRef<SetpointItemBase> self(this);
    ShowWriteError(write.error);
    // Only error 1 puts the document's value back here. After any other error, field and slider
    // keep what was just entered.
    if (self && write.error == 1)
        UpdateFromDocument();
}

// reloadAlways decides whether the widgets return to the document's state after the error; with
// false, they keep showing the refused input.
void SetpointItemBase::ReportRefusal(const ItemWrite& write, bool reloadAlways)
{
    if (write.itemGone || write.error == 0)
        return;
    wxWeakRef<SetpointItemBase> self(this);
    ShowWriteError(write.error);
    if (self && reloadAlways)
        UpdateFromDocument();
}

void SetpointItemBase::ShowWriteError(zkx::ParameterError error)
{
    ShowItemWriteError(*this, error, &errorBox_);
}

void SetpointItemBase::OnOverride()
{
    if (document_ == nullptr)
        return;
    // Switching on may first ask the user in a modal warning; the item may
    // be gone after it.
    const bool ticked = overrideBox_ != nullptr && overrideBox_->GetValue();
    // Ticking and unticking are both sent. The box already shows the click, so a refusal must
    // reload to take it back.
    ReportRefusal(WriteFromItem(*this, setpoint_names::kManualOverride, zk::VariantValue(ticked), true,
                                kWriteResultId),
                  true);
}

void SetpointItemBase::OnStartStop(bool start)
{
    // The click changed just one toggle; this sets the pair, and focus moves to the button for the
    // opposite command.
    SetStarted(start);
    (start ? stop_ : start_)->SetFocus();
    if (document_ == nullptr)
        return;
    const bool send = overrideBox_ != nullptr && overrideBox_->GetValue();
    // The started state is a property beside the value, so starting does not write the setpoint
    // and a new setpoint does not start anything here.
    ReportRefusal(WriteFromItem(*this, setpoint_names::kSpcIsStarted, zk::VariantValue(start), send, kWriteResultId),
                  true);
}

void SetpointItemBase::SetStarted(bool started)
{
    // Build makes both buttons together, so testing one of them is enough.
    if (start_ == nullptr)
        return;
    const panels::StartStopButtons state = panels::StartStopButtonsFor(started);
    start_->SetValue(state.startPressed);
    start_->Enable(state.startEnabled);
    stop_->SetValue(state.stopPressed);
    stop_->Enable(state.stopEnabled);
}

void SetpointItemBase::OnSliderScroll(wxScrollEvent&)
{
    if (slider_ == nullptr)
        return;
    // The position is read from the slider and not from the event, so one handler serves all three
    // scroll events. SetSetpoint then moves the thumb to the position of the adjusted value.
    SetSetpoint(GetRange().SliderPositionToValue(slider_->GetValue()));
}

void SetpointItemBase::OnSliderKeyDown(wxKeyEvent& event)
{
    const std::optional<panels::SetpointKey> key = SetpointKeyOf(event.GetKeyCode());
    if (!key) {
        // Unknown keys, Tab among them, go on to the slider's default handling. Known keys are not
        // skipped, or the slider would also move by its own step.
        event.Skip();
        return;
    }
    const panels::SetpointRange range = GetRange();
    // Steps start from the document's value and not from the thumb, so rounding to whole slider
    // positions does not enter the result.
    SetSetpoint(range.ValueForKey(*key, event.ControlDown(), event.ShiftDown(), documentSetpoint_));
}

// False leaves out the Start and Stop pair and the modified mark.
ControlItemPCSetpoint::ControlItemPCSetpoint(const zk::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
    : SetpointItemBase(attributes, document, parent, id, pos, size, style, name, false, PCSetpointErrorBox())
{
}

zk::VariantValue ControlItemPCSetpoint::GetValue() const
{
    // The result is a constant: there are no buttons to report, and the setpoint is not part of
    // it.
    return zk::VariantValue(int32_t{0});
}

ControlItemSetpointController::ControlItemSetpointController(const zk::PropertyMap& attributes,
                                                             InverterDocument* document, wxWindow* parent,
                                                             wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                             long style, const wxString& name)
    : SetpointItemBase(attributes, document, parent, id, pos, size, style, name, true, SetpointControllerErrorBox())
{
}

zk::VariantValue ControlItemSetpointController::GetValue() const
{
    const wxToggleButton* start = GetStartButton();
    // An item whose constructor ended early has no buttons and reports 0. Otherwise start alone
    // gives 1 and stop alone gives 2.
    if (start == nullptr)
        return zk::VariantValue(int32_t{0});
    return zk::VariantValue(int32_t{(start->GetValue() ? 1 : 0) + (GetStopButton()->GetValue() ? 2 : 0)});
}
