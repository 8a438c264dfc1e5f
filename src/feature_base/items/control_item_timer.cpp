/*
 * Switches a listener parameter on and off from three toggle buttons, with a seconds field that
 * serves both as duration entry and as running countdown. Press is the centre: button clicks and
 * the last Tick both go through it, and it sets the look, the focus, the countdown timer and the
 * listener in that order. The duration travels separately, from the bound parameter to the field
 * in LoadDuration and back in EnterDuration. If the constructor returns early the child controls
 * do not exist, which is why the methods test seconds_ before using them.
 */
#include "feature_base/items/control_item_timer.h"

#include "shell/inverter_document.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/value_item_rules.h"
#include "feature_base/items/switch_item_texts.h"
#include "zk/restext/res_text_registry.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/tool_tip_text.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTimer, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace names = zkx::ParameterAttributeNames;
using panels::TimerButton;
using panels::TimerState;

constexpr int kTimerBorder = 5;

// One box at a time for all timers.
panels::OneErrorBox& TimerErrorBox()
{
    static panels::OneErrorBox box;
    return box;
}

} // namespace

ControlItemTimer::ControlItemTimer(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name), countdown_(this, kCountdownId)
{
    // The unscaled font size, taken before any layout can change it; ApplyLayout measures all
    // growth against it.
    basePointSize_ = GetFont().GetPointSize();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    listenerId_ = attributes_.GetULong(L"listener", 0);
    const bool startOnInit = attributes_.IsTrue(L"StartOnInit");
    const zkx::NativeID parameter = GetParameterId();
    // A bound parameter is optional. With one but no document the item stops here, without
    // children and without SetOk; with neither, it is still built and can count.
    if (parameter != 0) {
        if (document_ == nullptr)
            return;
        caption_ = document_->Core().Values().GetLabel(parameter);
    }
    // A label attribute takes precedence; the parameter's own label is just the fallback.
    caption_ = zkx::ResolveTextReference(attributes_.GetStringStrict(Names::kLabel, caption_.ToStdWstring()));

    seconds_ = new zkx::DoubleWithUnitCtrl(this, kSecondsId, wxString(), wxString(), zk::PropertyMap(),
                                           wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, "text");
    // GetButton uses the TimerButton value as an index into buttons_, so this order has to match
    // the order of that enumeration.
    const std::array<std::pair<int, const zkx::ResText*>, 3> labels = {
        std::pair{kStartId, &panels::texts::TimerStart}, std::pair{kStartTimerId, &panels::texts::TimerStartTimer},
        std::pair{kStopId, &panels::texts::TimerStop}};
    for (size_t i = 0; i < labels.size(); ++i)
        buttons_[i] = new wxToggleButton(this, labels[i].first, labels[i].second->GetText(), wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, "check");
    // ShowState touches the field and all three buttons without testing them, so they must exist
    // by now.
    ShowState(startOnInit ? TimerState::kStarted : TimerState::kStopped);
    // The focus goes to the button that would be pressed next: stop while running, start while
    // stopped.
    GetButton(startOnInit ? TimerButton::kStop : TimerButton::kStart)->SetFocus();
    WriteListener(startOnInit);
    captionText_ = new zkx::TransparentStaticText(this, caption_);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->AddStretchSpacer(1);
    top->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, kTimerBorder);
    top->Add(seconds_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, kTimerBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    for (wxToggleButton* button : buttons_)
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, kTimerBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0);
    column->Add(row, 1);
    SetSizer(column);
    WatchForDrag(captionText_);
    WatchForDrag(seconds_);
    column->SetSizeHints(this);
    Layout();

    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) {
            ShowItemWriteError(*this, static_cast<zkx::ParameterError>(event.GetExtraLong()), &TimerErrorBox());
        },
        kWriteResultId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); }, kCountdownId);
    Bind(zkxEVT_TEXTWITHUNIT_CHANGED, &ControlItemTimer::EnterDuration, this, kSecondsId);
    Bind(zkxEVT_TEXTWITHUNIT_ENTER, &ControlItemTimer::EnterDuration, this, kSecondsId);
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Press(TimerButton::kStart); }, kStartId);
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Press(TimerButton::kStartTimer); }, kStartTimerId);
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Press(TimerButton::kStop); }, kStopId);
    if (parameter != 0)
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, parameter);
    // Taken after Layout and before any scaling, as the base for ApplyLayout. Index 0 is the
    // caption, 1 the field, and 2 to 4 are the buttons.
    recordedSizes_ = {captionText_->GetClientSize(), seconds_->GetClientSize(), buttons_[0]->GetClientSize(),
                      buttons_[1]->GetClientSize(), buttons_[2]->GetClientSize()};
    UpdateFromDocument();
    SetOk();
}

ControlItemTimer::~ControlItemTimer()
{
    // Read before Stop, after which the timer would report that it is not running. An item
    // switched on by plain "start" is not counting, so its listener stays on when the item goes.
    const bool counting = countdown_.IsRunning();
    countdown_.Stop();
    if (!counting || document_ == nullptr || listenerId_ == 0)
        return;
    // Nothing may come back to an item that is going.
    document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    // Passes no result handler, because this object will no longer exist when an answer arrives.
    document_->Core().Editing().SetParameterValue(listenerId_, zkx::kValueKey, 0.0, true, nullptr, -1);
}

wxToggleButton* ControlItemTimer::GetButton(TimerButton button) const
{
    return buttons_[static_cast<size_t>(button)];
}

zk::VariantValue ControlItemTimer::GetValue() const
{
    return zk::VariantValue(GetShownSeconds());
}

double ControlItemTimer::GetShownSeconds() const
{
    // Before the field exists the stored duration stands in, which is 30 seconds unless something
    // has changed it.
    return seconds_ != nullptr ? seconds_->GetValue() : duration_;
}

void ControlItemTimer::UpdateFromDocument()
{
    if (document_ == nullptr || seconds_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    zk::PropertyMap properties;
    core.Values().CopyPropertyToMapSameKey(properties, names::kHelptext, GetParameterId());
    // Put in after the copied properties and before SetProperties, so that the field shows whole
    // seconds.
    properties.SetLong(zkx::kPrecKey, 0);
    seconds_->SetUnit("s");
    seconds_->SetProperties(properties, zk::PropertySetMode::kCreateOrStore);
    LoadDuration();
    const wxString tip = core.Values().GetString(GetParameterId(), names::kInfotext, L"");
    zkx::SetToolTipIfChanged(*this, tip);
    for (wxToggleButton* button : buttons_)
        zkx::SetToolTipIfChanged(*button, tip);
    zkx::SetToolTipIfChanged(*captionText_, tip);
}

void ControlItemTimer::LoadDuration()
{
    // The present duration_ is the fallback, so a parameter without a value, or none at all, keeps
    // the last known duration.
    if (document_ != nullptr)
        duration_ = document_->Core().Values().GetDouble(GetParameterId(), zkx::kValueKey, duration_);
    // The field also holds the remaining seconds of a countdown, so this puts it back to the full
    // duration.
    if (seconds_ != nullptr)
        seconds_->SetValue(duration_);
}

void ControlItemTimer::ShowState(TimerState state)
{
    // Setting a wxToggleButton from code sends no toggle event, so this cannot lead back into
    // Press. It also corrects the button that the user's click has just flipped by itself.
    state_ = state;
    const panels::TimerButtons look = panels::TimerButtonsFor(state);
    GetButton(TimerButton::kStart)->SetValue(look.startPressed);
    GetButton(TimerButton::kStart)->Enable(look.startEnabled);
    GetButton(TimerButton::kStartTimer)->SetValue(look.startTimerPressed);
    GetButton(TimerButton::kStartTimer)->Enable(look.startTimerEnabled);
    GetButton(TimerButton::kStop)->SetValue(look.stopPressed);
    GetButton(TimerButton::kStop)->Enable(look.stopEnabled);
    seconds_->Enable(look.secondsEnabled);
}

void ControlItemTimer::Press(TimerButton button)
{
    if (seconds_ == nullptr)
        return;
    const TimerState state = panels::TimerStateAfter(button);
    ShowState(state);
    // Comes after ShowState, since a button has to be enabled before it can take the focus.
    GetButton(state == TimerState::kStopped ? TimerButton::kStart : TimerButton::kStop)->SetFocus();
    // Stopped for all three buttons, so plain "start" during a countdown ends the counting, and
    // "start timer" begins with a full first second.
    countdown_.Stop();
    if (button == TimerButton::kStartTimer)
        countdown_.Start(kTickMilliseconds);
    if (panels::TimerReloadsDuration(button))
        LoadDuration();
    // Last, because the write may run code that destroys the item; nothing here touches a member
    // afterwards.
    WriteListener(panels::TimerListenerOn(state));
}

void ControlItemTimer::Tick()
{
    // There is no separate counter: the remaining time is read from the field, and the result is
    // stored there for the next tick.
    const panels::CountdownTick tick = panels::TickCountdown(GetShownSeconds());
    if (seconds_ != nullptr)
        seconds_->SetValue(tick.seconds);
    // Ending through Press gives the same result as a click on "stop": the timer halts, the
    // buttons change and the listener is written.
    if (tick.ends)
        Press(TimerButton::kStop);
}

void ControlItemTimer::WriteListener(bool on)
{
    if (document_ == nullptr || listenerId_ == 0)
        return;
    // The write can run handlers that destroy this item. The weak reference becomes null in that
    // case, and the error display, which needs the item, is left out.
    wxWeakRef<ControlItemTimer> self(this);
    // A failure can show up in two ways, as the value returned here or later as a kWriteResultId
    // event. Both end in the shared error box.
    const zkx::ParameterError error = document_->Core().Editing().SetParameterValue(
        listenerId_, zkx::kValueKey, on ? 1.0 : 0.0, true, static_cast<wxEvtHandler*>(this), kWriteResultId);
    if (self)
        ShowItemWriteError(*this, error, &TimerErrorBox());
}

void ControlItemTimer::EnterDuration(wxCommandEvent& event)
{
    // Enter on the field moves on; a duration the user confirmed is sent.
    if (seconds_ == nullptr || event.GetInt() != 1)
        return;
    // Kept even without a document, so that a later LoadDuration puts the entered value back after
    // a countdown.
    duration_ = seconds_->GetValue();
    if (document_ == nullptr)
        return;
    const ItemWrite write = WriteFromItem(*this, zkx::kValueKey, duration_, true, kWriteResultId);
    if (!write.itemGone)
        ShowItemWriteError(*this, write.error, &TimerErrorBox());
}

void ControlItemTimer::ApplyLayout(double scale, int originX, int originY)
{
    const wxSize client = GetClientSize();
    // Without an area there is nothing to lay out, and without seconds_ the children used below
    // were not created.
    if (client.x <= 0 || client.y <= 0 || seconds_ == nullptr)
        return;
    const int pointSize = panels::ScaledItemPointSize(basePointSize_, scale, basePointSize_);
    wxFont font = captionText_->GetFont();
    font.SetPointSize(pointSize);
    captionText_->SetFont(font);
    seconds_->SetFont(font);
    seconds_->SetUnitFont(font);
    for (wxToggleButton* button : buttons_)
        button->SetFont(font);
    // Taken from the point size really used and not from scale, so the boxes grow in step with the
    // text. With a base of 10 and a new size of 15 the growth is 1.5, and a recorded 75 by 23
    // becomes 112 by 34, as the casts cut off the fraction.
    const double growth = basePointSize_ > 0 ? static_cast<double>(pointSize) / basePointSize_ : 1.0;
    const std::array<wxWindow*, 4> scaled = {seconds_, buttons_[0], buttons_[1], buttons_[2]};
    for (size_t i = 0; i < scaled.size(); ++i) {
        // The caption has no entry in scaled, so scaled[0], the field, belongs to
        // recordedSizes_[1].
        const wxSize recorded = recordedSizes_[i + 1];
        // The controls sit in nested sizers; wxSizer searches those too, so asking the outer one
        // is enough.
        GetSizer()->SetItemMinSize(scaled[i], static_cast<int>(recorded.x * growth),
                                   static_cast<int>(recorded.y * growth));
    }
    // Has to follow the new minimum sizes, since it fits the window to what the sizer now needs.
    GetSizer()->SetSizeHints(this);
    Layout();
    Place(scale, originX, originY);
}

wxSize ControlItemTimer::DoGetBestSize() const
{
    // The width adds up caption, number and text plus 25 pixels for the gaps; the height is that
    // of a single text line.
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25,
            zkx::GetTextSize(this, "M").y};
}
