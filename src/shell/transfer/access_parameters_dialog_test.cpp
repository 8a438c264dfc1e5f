/*
 * Tests the progress window and its subclasses without a real drive. The first two tests only
 * build dialogs; since a transfer starts from the first idle call on screen, they can look at
 * layout and class names with nothing sent. The other two run the modal loop beside a step that
 * first waits for the transfer to get going and then acts on it. Those waits pump events, because
 * the dialog works in the same thread as the test.
 */
#include "shell/transfer/access_parameters_dialog.h"
#include "shell/transfer/read_parameter_dialogs.h"
#include "shell/transfer/write_parameter_dialogs.h"

#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"
#include "support/gui_driver.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>

namespace {

using namespace std::chrono_literals;

// A list read on a borrowed thread that takes requests and never answers.
class SilentReadDialog : public AccessParametersDialog {
public:
    // The base constructors are protected, so a bare window needs a subclass. This one declares no
    // class information of its own, which is why Layout finds the base's name in GetClassInfo. Two
    // ids let the abort test see that the second is never asked for.
    explicit SilentReadDialog(InverterComThread* thread)
        : AccessParametersDialog(nullptr, zkx::TransferJob::ReadList({0x20001, 0x20002}), thread,
                                 DriveFamilyOf(TransferDriveFamily::kDravik))
    {
    }
};

TEST(AccessParametersDialogTest, Layout)
{
    zktest::RecordingDravikThread thread;
    SilentReadDialog dialog(&thread);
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

    // A longer status line keeps the width the blanks reserved.
    const wxSize reserved = dialog.GetSize();
    dialog.SetStatusText(L"Reading parameters");
    EXPECT_EQ(dialog.GetSize(), reserved);
    // With a range of 100 the percentage is the gauge value itself: 40 percent stands at 40.
    dialog.SetProgress(40);
    EXPECT_EQ(dialog.GetGauge()->GetValue(), 40);
}

// Each job's window is known to the toolkit by its own name, over the
// transfer window; none starts anything before it is shown.
TEST(AccessParametersDialogTest, ClassInformation)
{
    zktest::RecordingDocumentShell shell;
    zktest::DravikCoreUnderTest document(shell);
    zktest::RecordingDravikThread thread;
    const std::wstring port = L"tcp.ziv:?127.0.0.1";
    ReadParametersDialog read(nullptr, document, &thread, zkx::TransferJob::ReadList({0x20001}));
    ReadMMIDataDialog mmi(nullptr, document, port);
    WriteParametersDialog write(nullptr, *document.GetParameters(), port, 3, 0, {0x20001});
    WriteLanguageTextDialog labels(nullptr, *document.GetParameters(), port, {0x20001});
    // A null thread is enough here, as the dialog is built but never shown.
    ReadParameterListDialog list(nullptr, document, nullptr);
    ResetParameterSetDialog reset(nullptr, document, L"serial.drivesupport:COM3");
    // The table refers to the dialogs, which cannot be copied, so they have to be declared before
    // it and live as long.
    const struct {
        const wxDialog& dialog;
        const char* name;
    } cases[] = {{read, "ReadParametersDialog"},           {mmi, "ReadMMIDataDialog"},
                 {write, "WriteParametersDialog"},         {labels, "WriteLanguageTextDialog"},
                 {list, "ReadParameterListDialog"},        {reset, "ResetParameterSetDialog"}};
    for (const auto& c : cases) {
        EXPECT_EQ(wxString(c.dialog.GetClassInfo()->GetClassName()), c.name);
        // A subclass without its own pair of class macros would answer with the base's name and
        // wxDialog as its base, and fail both checks.
        EXPECT_EQ(wxString(c.dialog.GetClassInfo()->GetBaseClassName1()), "AccessParametersDialog") << c.name;
        EXPECT_TRUE(c.dialog.IsKindOf(wxCLASSINFO(AccessParametersDialog))) << c.name;
        EXPECT_EQ(c.dialog.GetTitle(), "Data Transfer") << c.name;
    }
    // Only the list read borrowed this thread; the other dialogs have a port string or no thread.
    EXPECT_TRUE(thread.requested.empty());
}

// Nothing answers the pending request: the close box acts as Abort, and the
// dialog gives up after the abort deadline.
TEST(AccessParametersDialogTest, ACloseRequestAbortsAndSilenceEndsWithAborted)
{
    zktest::RecordingDravikThread thread;
    SilentReadDialog dialog(&thread);
    const int answer = zktest::ShowModalAndRun(
        dialog,
        [&] {
            // Closing has to wait for the first request, or there would be no pending reply for
            // the abort to wait on.
            EXPECT_TRUE(zktest::PumpUntil([&] { return !thread.requested.empty(); }));
            dialog.Close();
        },
        20s);
    // Silence ends in wxID_ABORT, unlike an abort whose pending reply still arrives, which ends in
    // wxID_CANCEL.
    EXPECT_EQ(answer, wxID_ABORT);
    EXPECT_FALSE(dialog.GetAbortButton()->IsEnabled());
    // The job lists 0x20001 and 0x20002; after the abort the second request must not go out.
    EXPECT_EQ(thread.requested, (std::vector<int32_t>{0x20001}));
    // The test has not called ReleaseTransfer, so the ended transfer itself must have stopped
    // being the reply target.
    EXPECT_EQ(thread.GetDefaultReplyTarget(), zkx::kNoReplyTarget);
}

// While the library reads the list, the gauge follows the progress it
// reports; the list then ends the dialog done.
TEST(AccessParametersDialogTest, TheParameterListReadShowsTheLibrarysProgress)
{
    zktest::ScriptedSolvaneLibrary library;
    // The same 50 many times over, so the value awaited below does not depend on how often
    // progress was asked before.
    library->Answer("GetProgress", std::vector<int32_t>(400, 50));
    // Held before the thread starts, so the read cannot finish before the step has seen the gauge;
    // Release lets it go on.
    library->HoldNext("ReadParameterListFromDrive");
    auto thread = std::make_shared<Solvane::SolvaneComThread>(library.Services());
    ASSERT_TRUE(Solvane::PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort));
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(zktest::WaitUntil([&] { return thread->IsLinkUp(); }));
    zktest::RecordingDocumentShell shell;
    zktest::DravikCoreUnderTest document(shell);
    ReadParameterListDialog dialog(nullptr, document, thread.get());
    int shown = -1;
    const int answer = zktest::ShowModalAndRun(
        dialog,
        [&] {
            // The dialog starts the read from its idle time: wait without blocking it.
            EXPECT_TRUE(zktest::PumpUntil([&] { return library->WaitUntilHeld(0); }));
            EXPECT_TRUE(zktest::PumpUntil([&] { return dialog.GetGauge()->GetValue() == 50; }));
            // Taken inside the modal loop, while the read is still held, because the gauge may
            // move on once it ends.
            shown = dialog.GetGauge()->GetValue();
            library->Release();
        },
        20s);
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(shown, 50);
    // The transfer lets go of the thread first; the thread is then stopped before the library it
    // calls goes out of scope.
    dialog.ReleaseTransfer();
    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
}

} // namespace
