/*
 * Runs a repeating timer whose period comes from an editable seconds field and posts a command
 * event to the parent on each tick. User edits, a new minimum and enabling all lead to Restart,
 * which stops the timer, clamps the field's value and starts again only while the box is checked
 * and enabled. Period and check state are read from the window settings at construction and
 * written back by the destructor.
 */
#include "zkx/widgets/refresh_timer_ctrl.h"

#include "zk/input/refresh_period.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <limits>

wxDEFINE_EVENT(zkxEVT_REFRESH_TIMER, wxCommandEvent);

namespace zkx {

namespace {

constexpr int kCheckId = 0;
constexpr int kSecondsId = 1;
constexpr int kTimerId = 2;
constexpr int kSecondsWidth = 80;
const char kPeriodKey[] = "RefreshTime";
const char kCheckedKey[] = "CheckboxSelected";
constexpr std::wstring_view kMinimumKey = L"minvalue";

// Expects a decimal point whatever the locale. Text that is no number gives NaN, which the clamp
// in Restart turns into the minimum.
double ReadSeconds(const wxString& text)
{
    double value = 0;
    return text.Strip(wxString::both).ToCDouble(&value) ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

RefreshTimerCtrl::RefreshTimerCtrl(wxWindow* parent, wxWindowID id)
    : target_(parent)
    , minimum_(zk::kRefreshPeriodFloor)
    , period_(zk::kRefreshPeriodDefault)
    , timer_(this, kTimerId)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "control");
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    wxString stored;
    if (ReadWindowString(this, kPeriodKey, stored))
        period_ = ReadSeconds(stored);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    check_ = new wxCheckBox(this, kCheckId, texts::application::ToolRefresh.GetText() + L" ", wxDefaultPosition,
                            wxDefaultSize, wxTRANSPARENT_WINDOW, wxDefaultValidator, "check");
    check_->SetToolTip(texts::application::HelpToolRefresh.GetText());
    sizer->Add(check_, 0, wxALIGN_CENTER_VERTICAL);
    zk::PropertyMap limits;
    limits.SetDouble(kMinimumKey, minimum_);
    limits.SetDouble(L"maxvalue", zk::kRefreshPeriodCeiling);
    seconds_ = new DoubleWithUnitCtrl(this, kSecondsId, wxString(), "s", limits, wxDefaultPosition,
                                      wxSize(kSecondsWidth, -1), 0, "text");
    seconds_->SetValue(period_);
    sizer->Add(seconds_, 0, wxEXPAND);
    SetSizerAndFit(sizer);

    check_->SetValue(true);
    bool checked = true;
    if (ReadWindowBool(this, kCheckedKey, checked))
        check_->SetValue(checked);

    check_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Restart(); });
    Bind(zkxEVT_TEXTWITHUNIT_CHANGED, [this](wxCommandEvent&) { Restart(); }, kSecondsId);
    Bind(wxEVT_TIMER, &RefreshTimerCtrl::OnTimer, this, kTimerId);
    // A stored period is still unclamped at this point; this first call brings it into range
    // before the timer starts.
    Restart();
}

RefreshTimerCtrl::~RefreshTimerCtrl()
{
    timer_.Stop();
    WriteWindowString(this, kPeriodKey, wxString::FromCDouble(period_));
    // The child controls still exist here, because the base class destroys them only after this
    // body has run.
    WriteWindowBool(this, kCheckedKey, check_->GetValue());
}

void RefreshTimerCtrl::SetMinimumInterval(double seconds)
{
    minimum_ = seconds;
    // The field gets the new limit first, then Restart clamps: 0.05 in the field with a new
    // minimum of 0.2 becomes 0.2, or 200 ms.
    seconds_->SetProperty(kMinimumKey, seconds, zk::PropertySetMode::kCreateOrStore);
    Restart();
}

bool RefreshTimerCtrl::Enable(bool enable)
{
    check_->Enable(enable);
    seconds_->Enable(enable);
    Restart();
    Refresh();
    return true;
}

void RefreshTimerCtrl::Restart()
{
    timer_.Stop();
    period_ = zk::ClampRefreshPeriod(seconds_->GetValue(), minimum_);
    seconds_->SetValue(period_);
    if (check_->GetValue() && check_->IsEnabled())
        timer_.Start(zk::RefreshPeriodMilliseconds(period_), wxTIMER_CONTINUOUS);
}

void RefreshTimerCtrl::OnTimer(wxTimerEvent&)
{
    // The weak reference turns null once the parent is gone. The event is queued, so it can arrive
    // after the timer has stopped.
    if (target_)
        wxPostEvent(target_.get(), wxCommandEvent(zkxEVT_REFRESH_TIMER, GetId()));
}

} // namespace zkx
