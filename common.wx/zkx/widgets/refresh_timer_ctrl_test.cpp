/*
 * Checks the refresh control from outside: the ticks its parent receives, the period shown in the
 * field, the interval of the timer and the values kept in the configuration. The fixture installs
 * a private configuration file and a frame that counts the ticks. Values set by code start nothing
 * by themselves here, so the tests follow them with SetMinimumInterval or a hand-made check box
 * event to make the control restart its timer.
 */
#include "zkx/widgets/refresh_timer_ctrl.h"

#include "zkx/widgets/double_with_unit_ctrl.h"

#include "zkx/widgets/widget_test_support.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include <cstdlib>
#include <limits>

namespace zkx {
namespace {

using namespace std::chrono_literals;

class RefreshTimerCtrlTest : public testing::Test {
protected:
    RefreshTimerCtrlTest()
    {
        // Set hands back the previous configuration object, which the caller then owns and has to
        // delete.
        delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/settings.conf", "",
                                                  wxCONFIG_USE_LOCAL_FILE));
        frame_ = new wxFrame(nullptr, wxID_ANY, "refresh");
        frame_->Bind(zkxEVT_REFRESH_TIMER, [this](wxCommandEvent& event) {
            ++ticks_;
            lastId_ = event.GetId();
        });
    }
    ~RefreshTimerCtrlTest() override
    {
        // The frame goes first: its controls write their period and check state to the
        // configuration while they are destroyed.
        delete frame_;
        delete wxConfigBase::Set(nullptr);
    }

    wxFrame* frame_;
    int ticks_ = 0;
    int lastId_ = 0;
};

// Types the text into the seconds field's popup and presses Enter there;
// answers whether the popup took it.
bool TypeSeconds(RefreshTimerCtrl* control, const wxString& text)
{
    return test::EnterInPopup(control->GetSecondsField(), text);
}

wxString Shown(RefreshTimerCtrl* control)
{
    return control->GetSecondsField()->GetLabel();
}

TEST_F(RefreshTimerCtrlTest, NewControlIsCheckedAndTicksEveryHalfSecondWithItsId)
{
    auto* control = new RefreshTimerCtrl(frame_, 8180);
    EXPECT_EQ(control->GetName(), "control");
    EXPECT_EQ(control->GetCheckBox()->GetLabel(), "Refresh ");
    EXPECT_TRUE(control->GetCheckBox()->GetValue());
    EXPECT_EQ(Shown(control), "0.5");
    EXPECT_EQ(control->GetSecondsField()->GetUnitDisplayText(), " s ");
    EXPECT_TRUE(control->IsRunning());
    EXPECT_EQ(control->GetTimerInterval(), 500);
    // A value equal to the minimum is accepted, so 0.05 s gives an interval of 50 ms.
    control->SetMinimumInterval(0.05);
    TypeSeconds(control, "0.05");
    EXPECT_EQ(control->GetTimerInterval(), 50);
    // Over a second at 50 ms, however busy the machine: at least a few ticks.
    EXPECT_TRUE(zktest::PumpUntil([&] { return ticks_ >= 3; }, 10s));
    EXPECT_EQ(lastId_, 8180);
}

TEST_F(RefreshTimerCtrlTest, PeriodsAreRaisedToTheMinimumAndTruncatedToMilliseconds)
{
    constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double field;
        double minimum;
        const char* shown;
        int ms;
    } cases[] = {
        {0.05, 0.2, "0.2", 200},        {kEmpty, 0.2, "0.2", 200}, {kEmpty, 0.001, "0.001", 1},
        {0.0015, 0.001, "0.0015", 1}, {1e9, 0.001, "60", 60000}, {0, 0.0, "0.001", 1},
    };
    auto* control = new RefreshTimerCtrl(frame_, 6002);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        control->GetSecondsField()->SetValue(c.field);
        // Makes the control read the field again and clamp it. In the table 0.05 rises to 0.2, an
        // empty field takes the minimum, 1e9 falls to 60, 0.0015 s is cut to 1 ms, and a minimum
        // of 0 still leaves 0.001.
        control->SetMinimumInterval(c.minimum);
        EXPECT_EQ(Shown(control), c.shown);
        EXPECT_EQ(control->GetTimerInterval(), c.ms);
    }
}

TEST_F(RefreshTimerCtrlTest, TypedPeriodsOutsideTheLimitsOrNoNumberKeepThePeriod)
{
    auto* control = new RefreshTimerCtrl(frame_, 6002);
    control->SetMinimumInterval(0.2);
    // The accepted range is 0.2 to 60 here, so 0.05 and 61 fall just outside it, and 1e999 does
    // not fit into a double. The popup refuses each one and the timer keeps its 500 ms.
    for (const char* typed : {"abc", "", "0.05", "61", "1e999"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(TypeSeconds(control, typed));
        EXPECT_EQ(Shown(control), "0.5");
        EXPECT_EQ(control->GetTimerInterval(), 500);
    }
    EXPECT_TRUE(TypeSeconds(control, "2"));
    EXPECT_EQ(Shown(control), "2");
    EXPECT_EQ(control->GetTimerInterval(), 2000);
}

// SetValue on a wxCheckBox sends no event, so the tests send the one a click would cause.
void Toggled(RefreshTimerCtrl* control)
{
    wxCommandEvent toggled(wxEVT_CHECKBOX, 0);
    control->GetCheckBox()->GetEventHandler()->ProcessEvent(toggled);
}

TEST_F(RefreshTimerCtrlTest, UncheckingOrDisablingStopsTheTicks)
{
    auto* control = new RefreshTimerCtrl(frame_, 6002);
    control->SetMinimumInterval(0.01);
    control->GetSecondsField()->SetValue(0.01);
    // The field was changed by code; this call makes the timer take up the 10 ms. A running timer
    // would then tick many times within the 200 ms waits below.
    control->SetMinimumInterval(0.01);

    control->GetCheckBox()->SetValue(false);
    Toggled(control);
    EXPECT_FALSE(control->IsRunning());
    ticks_ = 0;
    zktest::Pump(200ms);
    EXPECT_EQ(ticks_, 0);

    control->GetCheckBox()->SetValue(true);
    Toggled(control);
    EXPECT_TRUE(control->IsRunning());

    control->Enable(false);
    EXPECT_FALSE(control->IsRunning());
    EXPECT_FALSE(control->GetCheckBox()->IsEnabled());
    EXPECT_FALSE(control->GetSecondsField()->IsEnabled());
    zktest::Pump(50ms); // ticks queued before the stop
    ticks_ = 0;
    zktest::Pump(200ms);
    EXPECT_EQ(ticks_, 0);

    control->Enable(true);
    EXPECT_TRUE(control->IsRunning());
}

TEST_F(RefreshTimerCtrlTest, ControlsShareTheStoredPeriodAndCheckState)
{
    {
        auto* first = new RefreshTimerCtrl(frame_, 6002);
        first->GetSecondsField()->SetValue(2.5);
        first->GetCheckBox()->SetValue(false);
        // Restart copies 2.5 from the field into the period, which is what the destructor stores.
        // The check state is read from the box itself.
        first->SetMinimumInterval(0.1);
        delete first;
    }
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    // Another parent and another id, yet the same settings: the stored path contains the window
    // name "control" and not the id.
    auto* second = new RefreshTimerCtrl(other, 8180);
    EXPECT_EQ(Shown(second), "2.5");
    EXPECT_FALSE(second->GetCheckBox()->GetValue());
    EXPECT_FALSE(second->IsRunning());
    delete other;
    EXPECT_EQ(wxConfigBase::Get()->Read("/LastRun/Wnd/control/CheckboxSelected", "?"), "0");
}

TEST_F(RefreshTimerCtrlTest, UnusableStoredPeriodsNeverStartABrokenTimer)
{
    for (const char* stored : {"nan", "-5", "1e308", "junk"}) {
        SCOPED_TRACE(stored);
        wxConfigBase::Get()->Write("/LastRun/Wnd/control/RefreshTime", stored);
        // Both keys are written anew in each round, because the control of the round before stored
        // its own values when it was deleted. The box must be checked, or no timer would start.
        wxConfigBase::Get()->Write("/LastRun/Wnd/control/CheckboxSelected", true);
        auto* control = new RefreshTimerCtrl(frame_, 6002);
        EXPECT_GE(control->GetTimerInterval(), 1);
        EXPECT_LE(control->GetTimerInterval(), 60000);
        delete control;
    }
}

} // namespace
} // namespace zkx
