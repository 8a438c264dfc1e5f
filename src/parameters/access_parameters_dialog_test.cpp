/*
 * Runs the progress dialog with a minimal subclass in place of a transfer. The modal cases wait
 * until the start hook has been called once, act on the window, and then check the code that the
 * abort hook passed to EndWith.
 */
#include "parameters/access_parameters_dialog.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

// A window without a transfer: it counts the start and ends on Abort.
class BareDialog : public AccessParametersDialog {
public:
    explicit BareDialog(wxWindow* parent) : AccessParametersDialog(parent) {}
    int starts = 0;

private:
    void OnStartRequested() override { ++starts; }
    void OnAbortRequested() override { EndWith(wxID_CANCEL); }
};

std::string ShotPath(const char* name)
{
    // Without ZK_SCREENSHOT_DIR the picture goes to the HOME folder.
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

TEST(AccessParametersDialogTest, LayoutAndAbort)
{
    BareDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Data Transfer");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetClassName()), "AccessParametersDialog");
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetBaseClassName1()), "wxDialog");
    EXPECT_EQ(dialog.GetGauge()->GetName(), "gauge");
    EXPECT_EQ(dialog.GetGauge()->GetRange(), 100);
    EXPECT_EQ(dialog.GetGauge()->GetSize(), wxSize(300, 20));
    EXPECT_EQ(dialog.GetAbortButton()->GetId(), wxID_ABORT);
    EXPECT_EQ(dialog.GetAbortButton()->GetName(), "button");
    EXPECT_EQ(dialog.GetAbortButton()->GetLabel(), "&Abort");
    // Taken while the blanks still fill the status line; the shorter text set later must leave
    // this size unchanged.
    const wxSize reserved = dialog.GetSize();

    const int answer = zktest::ShowModalAndRun(dialog, [&] {
        // The start comes from an idle call, so the loop has to run before it can be seen.
        EXPECT_TRUE(zktest::PumpUntil([&] { return dialog.starts == 1; }));
        dialog.SetStatusText("Reading parameters");
        dialog.SetProgress(40);
        zktest::Pump(100ms);
        EXPECT_EQ(dialog.GetSize(), reserved);
        EXPECT_EQ(dialog.GetGauge()->GetValue(), 40);
        EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("access-parameters-dialog.png")));
        zktest::Click(dialog.GetAbortButton());
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // Idle calls went on after the start, yet none of them started again.
    EXPECT_EQ(dialog.starts, 1);
    EXPECT_FALSE(dialog.GetAbortButton()->IsEnabled());
}

TEST(AccessParametersDialogTest, TheFirstProgressZeroReachesTheGauge)
{
    BareDialog dialog(nullptr);
    // Set on the gauge directly, past the dialog's remembered value. The 0 replaces the 30 only if
    // SetProgress really forwards it, which a remembered value starting at 0 would prevent.
    dialog.GetGauge()->SetValue(30);
    dialog.SetProgress(0);
    EXPECT_EQ(dialog.GetGauge()->GetValue(), 0);
}

TEST(AccessParametersDialogTest, ACloseRequestActsAsAbort)
{
    BareDialog dialog(nullptr);
    const int answer = zktest::ShowModalAndRun(dialog, [&] {
        EXPECT_TRUE(zktest::PumpUntil([&] { return dialog.starts == 1; }));
        // An unforced close can be vetoed, so the dialog ends through OnAbortRequested;
        // wxID_CANCEL below is the code given there.
        dialog.Close();
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_FALSE(dialog.GetAbortButton()->IsEnabled());
}

} // namespace
