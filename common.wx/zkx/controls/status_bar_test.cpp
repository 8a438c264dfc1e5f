/*
 * Drives a real StatusBar in a shown frame and checks it from outside: lamp pixels, tool tip text,
 * field widths and control positions. Most tests build a StatusBarFixture, which attaches the bar
 * and destroys the frame at the end; the first-idle test makes its own frame because it must look
 * before events are handled. Blinks, tool tips and moves that depend on a timer or on idle time
 * are awaited by pumping events, while a check right after a call sees its immediate effect.
 */
#include "zkx/controls/status_bar.h"

#include "zk/controls/connection_tool_tip_texts.h"

#include "controls_test_support.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace zkx {
namespace {

using test::WaitForPixel;

// The order of the members matters: frame is made first because bar takes it as parent. The bar is
// never deleted here, since destroying the frame takes its children along.
struct StatusBarFixture {
    wxFrame* frame = test::ShowFrame(wxSize(500, 100));
    StatusBar* bar = new StatusBar(frame);

    StatusBarFixture()
    {
        frame->SetStatusBar(bar);
        frame->SendSizeEvent();
        test::WaitShown(bar);
    }
    ~StatusBarFixture() { frame->Destroy(); }

    wxString ToolTip() const { return bar->GetLampToolTip(); }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            widths.push_back(bar->GetStatusWidth(i));
        return widths;
    }
};

// The middle of the left and the right lamp in the lamp picture.
constexpr int kLeftLamp = 9;
constexpr int kRightLamp = 22;
constexpr int kLampRow = 7;

TEST(StatusBar, LampPictureAndToolTipPerState)
{
    StatusBarFixture f;
    // A width of -1 marks the field that takes up the remaining room; the lamp field is fixed at
    // 72 pixels.
    EXPECT_EQ(f.Widths(), (std::vector<int>{-1, 72}));
    EXPECT_EQ(f.ToolTip(), "No device");
    struct Case {
        int state;
        wxColour left, right;
        const char* tip;
    };
    const wxColour grey(0xC0, 0xC0, 0xC0);
    // State 0 comes last, so it also proves that both lamps go out again after having been lit.
    const Case cases[] = {
        {1, grey, wxColour(255, 0, 0), "Device disconnected"},
        {2, wxColour(0, 0xA0, 0), grey, "Device connected"},
        {0, grey, grey, "No device"},
    };
    wxStaticBitmap* icon = f.bar->GetConnectionIcon();
    for (const Case& c : cases) {
        f.bar->SetConnectionState(c.state);
        EXPECT_TRUE(WaitForPixel(icon, kLeftLamp, kLampRow, c.left, 4)) << c.state;
        EXPECT_TRUE(WaitForPixel(icon, kRightLamp, kLampRow, c.right, 4)) << c.state;
        EXPECT_EQ(f.ToolTip(), c.tip);
    }
    // Given when the toolkit asks, never set: every setting would have it
    // wait anew before it shows any tool tip of the program.
    EXPECT_EQ(icon->GetToolTip(), nullptr);
    // A state without a picture is still stored and read back as 7; just the tool tip falls back
    // to the one for no device.
    f.bar->SetConnectionState(7);
    EXPECT_EQ(f.ToolTip(), "No device") << "no picture for 7";
    EXPECT_EQ(f.bar->GetConnectionState(), 7);
}

TEST(StatusBar, ActivityBlinkShowsTheBrightLampThenTheDarkOne)
{
    StatusBarFixture f;
    wxStaticBitmap* icon = f.bar->GetConnectionIcon();
    f.bar->SetConnectionState(2);
    f.bar->SignalActivity();
    // No events are handled between the signal and this check, so the timer cannot have ended the
    // blink yet.
    EXPECT_EQ(f.bar->GetConnectionState(), 3);
    // The blink ends on its timer while events are handled: a busy machine
    // may not draw it before then, so the picture set is looked at.
    const wxImage midBlink = icon->GetBitmap().ConvertToImage();
    EXPECT_EQ(wxColour(midBlink.GetRed(kLeftLamp, kLampRow), midBlink.GetGreen(kLeftLamp, kLampRow),
                       midBlink.GetBlue(kLeftLamp, kLampRow)),
              wxColour(0, 255, 0))
        << "mid-blink";
    EXPECT_EQ(f.ToolTip(), "Device connected (active)");
    EXPECT_TRUE(zktest::PumpUntil([&] { return f.bar->GetConnectionState() == 2; }));
    EXPECT_TRUE(WaitForPixel(icon, kLeftLamp, kLampRow, wxColour(0, 0xA0, 0), 4));
    f.bar->SignalActivity();
    EXPECT_EQ(f.bar->GetConnectionState(), 2) << "dropped in the pause";

    // A state set during a blink shows at once and stays.
    ASSERT_TRUE(zktest::PumpUntil([&] {
        f.bar->SignalActivity();
        return f.bar->GetConnectionState() == 3;
    }));
    f.bar->SetConnectionState(1);
    // Long enough for the timer of the interrupted blink to run out; if it put back state 2, the
    // next check would fail.
    zktest::Pump(std::chrono::milliseconds(500));
    EXPECT_EQ(f.bar->GetConnectionState(), 1);
    EXPECT_TRUE(WaitForPixel(icon, kRightLamp, kLampRow, wxColour(255, 0, 0), 4));
}

TEST(StatusBar, FieldControlsStandNewestFirst)
{
    StatusBarFixture f;
    wxTextCtrl* a = f.bar->GetFieldTextCtrl(7001);
    wxTextCtrl* b = f.bar->GetFieldTextCtrl(7002);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(f.bar->GetFieldTextCtrl(7001), a) << "same control, no second field";
    EXPECT_EQ(f.bar->GetFieldControlIds(), (std::vector<wxWindowID>{7002, 7001}));
    // A new field goes in right behind the stretching one, so 7002 has index 1 and 7001 index 2.
    // Each is 2 pixels wider than its control, which leaves the 1 pixel on the left that the
    // position check below expects.
    EXPECT_EQ(f.Widths(), (std::vector<int>{-1, b->GetSize().x + 2, a->GetSize().x + 2, 72}));
    wxRect fieldB;
    f.bar->GetFieldRect(1, fieldB);
    EXPECT_EQ(b->GetPosition().x, fieldB.x + 1);

    wxGauge* gauge = f.bar->GetFieldGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetId(), StatusBar::kGaugeId);
    EXPECT_EQ(gauge->GetRange(), 100);
    EXPECT_EQ(f.bar->GetFieldTextCtrl(StatusBar::kGaugeId), nullptr) << "the id is the gauge's";
    EXPECT_EQ(f.bar->FindFieldTextCtrl(7003), nullptr);
    // The stretching field, the gauge, 7002, 7001 and the lamp: neither refused lookup above added
    // a field.
    EXPECT_EQ(f.bar->GetFieldsCount(), 5);

    f.bar->RemoveFieldControl(9999);
    EXPECT_EQ(f.bar->GetFieldsCount(), 5);
    f.bar->RemoveFieldControl(StatusBar::kGaugeId);
    EXPECT_EQ(f.bar->GetFieldControlIds(), (std::vector<wxWindowID>{7002, 7001}));
    EXPECT_EQ(f.bar->FindWindow(StatusBar::kGaugeId), nullptr);
    f.frame->SetSize(700, 200);
    zktest::Pump(std::chrono::milliseconds(100));
    wxRect lamp;
    // The lamp field is the last one whatever was added before. Widening the frame moves it right,
    // and the icon has to follow.
    f.bar->GetFieldRect(f.bar->GetFieldsCount() - 1, lamp);
    EXPECT_TRUE(zktest::PumpUntil([&] { return f.bar->GetConnectionIcon()->GetPosition().x == lamp.x + 1; }));
}

TEST(StatusBar, LampToolTipAtTheFirstIdleShowsTheStateSetBefore)
{
    // No waiting for the bar to show: the states come before its first idle.
    wxFrame* frame = test::ShowFrame(wxSize(500, 100));
    auto* bar = new StatusBar(frame);
    frame->SetStatusBar(bar);
    bar->SetConnectionState(2);
    bar->SetConnectionState(1);
    EXPECT_EQ(bar->GetLampToolTip(), "");
    EXPECT_TRUE(zktest::PumpUntil([&] { return bar->GetLampToolTip() == "Device disconnected"; }));
    frame->Destroy();
}

TEST(StatusBar, ToolTipFollowsALanguageChange)
{
    StatusBarFixture f;
    // The translation belongs to a shared text, so it is cleared at the end for the tests that
    // follow. EXPECT instead of ASSERT lets that happen after a failure too.
    zkx::texts::connection_tool_tip::Connected.SetTranslation(L"Gerät verbunden");
    f.bar->SetConnectionState(2);
    EXPECT_EQ(f.ToolTip(), wxString(L"Gerät verbunden"));
    zkx::texts::connection_tool_tip::Connected.ClearTranslation();
}

} // namespace
} // namespace zkx
