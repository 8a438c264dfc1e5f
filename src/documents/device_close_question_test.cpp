#include "documents/device_close_question.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "support/recording_app_services.h"
#include "support/recording_document_shell.h"

#include <gtest/gtest.h>

namespace {

using zkx::DocumentState;
namespace id = zk::message_id;

constexpr zkx::NativeID kEdited = 0x20005;

class DeviceCloseQuestion : public ::testing::Test {
protected:
    DeviceCloseQuestion()
    {
        // The shell acts as its own document window, which lets a test compare the question's
        // parent with &shell.
        shell.documentWindow = &shell;
        core.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        core.SetState(DocumentState::kReady);
        core.GetParameters()->CreateAndSet(kEdited, L"value", zk::VariantValue(int32_t{7}),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    // Sets two separate marks: the modified parameter leads to the write question, while the
    // shell's flag leads to the save question. Tests that need only one of them set it directly.
    void Edit()
    {
        core.GetParameters()->SetModified(kEdited, L"value");
        shell.modified = true;
    }

    // The order of these members matters: the installation refers to services and the core to the
    // shell, so each must be declared after what it uses and is destroyed before it.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    dravik::DravikDocumentCore core{shell, nullptr};
};

TEST_F(DeviceCloseQuestion, TextsButtonsAndWhatEscapePresses)
{
    Edit();
    shell.saveQuestionAnswer = id::kAbort;
    EXPECT_FALSE(MayCloseDeviceDocument(core));
    // Asserted rather than expected, because the next line indexes the first question.
    ASSERT_EQ(shell.saveQuestions.size(), 1u);
    const zkx::SaveQuestion& question = shell.saveQuestions[0];
    EXPECT_EQ(question.parent, &shell);
    EXPECT_EQ(question.question, L"There are changed parameters. Write changed parameters to device?");
    EXPECT_EQ(question.caption, L"close - Inverter");
    EXPECT_EQ(question.buttons[0].id, 5003);
    EXPECT_EQ(question.buttons[0].label, L"&Write and close");
    EXPECT_EQ(question.buttons[1].id, 5001);
    EXPECT_EQ(question.buttons[1].label, L"&Discard and close");
    EXPECT_EQ(question.buttons[2].id, 5115);
    EXPECT_EQ(question.buttons[2].label, L"&Abort");
    EXPECT_EQ(question.style, 0x440000u);  // question icon, Escape presses Abort
}

// Each answer of the write question, then of the save question that follows.
TEST_F(DeviceCloseQuestion, OnlyAWrittenOrDiscardedChangeGoesOnToTheSaveQuestion)
{
    struct Case {
        const char* name;
        int writeAnswer;
        int writeDialogAnswer;
        bool mayClose;
        // Counts write and save questions together. For "discard", the write question is answered
        // kClose and the save question follows, giving 2 questions and 0 write dialogs; for
        // "abort", the run ends after the first, giving 1 and 0.
        size_t questions;
        size_t writeDialogs;
    };
    const Case cases[] = {
        {"write, dialog cancelled", id::kSave, id::kCancel, false, 1, 1},
        {"write, dialog done", id::kSave, id::kOk, true, 2, 1},
        {"abort", id::kAbort, id::kOk, false, 1, 0},
        {"close box or unforeseen", id::kNone, id::kOk, false, 1, 0},
        {"discard", id::kClose, id::kOk, true, 2, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new shell and core, so the recorded counts start at zero and no edit
        // carries over from the case before.
        zktest::RecordingDocumentShell caseShell;
        dravik::DravikDocumentCore caseCore{caseShell, nullptr};
        caseCore.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        caseCore.SetState(DocumentState::kReady);
        caseCore.GetParameters()->CreateAndSet(kEdited, L"value", zk::VariantValue(int32_t{7}),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
        caseCore.GetParameters()->CreateAndSet(kEdited, L"pwl_wr", zk::VariantValue(int32_t{0}),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
        caseCore.GetParameters()->SetModified(kEdited, L"value");
        caseShell.modified = true;
        caseShell.saveQuestionAnswer = c.writeAnswer;
        caseShell.writeDialogAnswer = c.writeDialogAnswer;
        // The save question then answers as the write question did; Discard
        // there drops the edits as the user asked.
        if (c.writeAnswer == id::kSave)
            caseShell.saveQuestionAnswer = id::kSave;
        EXPECT_EQ(MayCloseDeviceDocument(caseCore), c.mayClose) << c.name;
        EXPECT_EQ(caseShell.saveQuestions.size(), c.questions) << c.name;
        ASSERT_EQ(caseShell.writeDialogs.size(), c.writeDialogs) << c.name;
        if (!c.writeDialogs)
            continue;
        // The write dialog is offered exactly the modified parameter, on the port the document is
        // connected to.
        EXPECT_EQ(caseShell.writeDialogs[0].ids, std::vector<zkx::NativeID>{kEdited}) << c.name;
        EXPECT_EQ(caseShell.writeDialogs[0].portString, L"serial.ziv:COM3") << c.name;
    }
}

TEST_F(DeviceCloseQuestion, NoChangedParameterAsksOnlyTheSaveQuestion)
{
    // Only the shell's flag is set. The fixture's parameter exists but is not marked modified, so
    // the write question is skipped.
    shell.modified = true;
    shell.saveQuestionAnswer = id::kClose;
    EXPECT_TRUE(MayCloseDeviceDocument(core));
    ASSERT_EQ(shell.saveQuestions.size(), 1u);
    // The write question's text does not contain "save", so finding it shows which of the two
    // questions was asked.
    EXPECT_NE(shell.saveQuestions[0].question.find(L"save"), std::wstring::npos);
}

TEST_F(DeviceCloseQuestion, WithoutALinkOnlyTheSaveQuestionKeepsEdits)
{
    Edit();
    // The serial port and the modified parameter stay in place; the state alone sends the call
    // straight to the save question.
    core.SetState(DocumentState::kConnectFailed);
    shell.saveQuestionAnswer = id::kAbort;
    EXPECT_FALSE(MayCloseDeviceDocument(core));
    ASSERT_EQ(shell.saveQuestions.size(), 1u);
    EXPECT_EQ(shell.saveQuestions[0].buttons[0].label, L"&Save and close");
    EXPECT_TRUE(core.Values().HasModifiedParameters());

    // The preset answer is still Abort, so a true result shows that no question was asked: on this
    // path the shell's flag decides, even though the parameter is still modified.
    shell.modified = false;
    EXPECT_TRUE(MayCloseDeviceDocument(core));
}

TEST_F(DeviceCloseQuestion, TheSimulatorClosesAtOnce)
{
    Edit();
    // Replaces the fixture's serial port. The edits would otherwise bring up the write question,
    // so the empty list below shows that the simulator check comes first.
    core.Connection().SetDevicePort(zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L""));
    EXPECT_TRUE(MayCloseDeviceDocument(core));
    EXPECT_TRUE(shell.saveQuestions.empty());
}

TEST_F(DeviceCloseQuestion, UnattendedRunsWriteNothingAndKeepTheChanges)
{
    // The first pass is quiet without batch mode, the second is batch mode without quiet, so each
    // condition is tested alone.
    for (bool batch : {false, true}) {
        zktest::RecordingAppServices unattended;
        unattended.quiet = !batch;
        unattended.batchMode = batch;
        zk::AppServicesInstallation quiet{unattended};
        Edit();
        // The result is left unchecked; this test is about what was asked and whether the changes
        // survive.
        MayCloseDeviceDocument(core);
        EXPECT_TRUE(shell.saveQuestions.empty());
        EXPECT_TRUE(shell.writeDialogs.empty());
        // Changes count as kept if the parameter is still marked modified or the shell recorded a
        // copy.
        EXPECT_TRUE(core.Values().HasModifiedParameters() || !shell.copies.empty()) << batch;
    }
}

} // namespace

// Closing hands control back to the drive; staying open leaves it as it was.
TEST(DeviceCloseQuestionManualControl, OnlyAClosingDocumentSwitchesManualControlOff)
{
    constexpr zkx::NativeID kControlValue = 0xD005D;
    struct Case {
        const char* name;
        int writeAnswer;
        bool mayClose;
    };
    // One answer that closes and one that refuses, so the override is seen both cleared and kept.
    const Case cases[] = {{"discard", id::kClose, true}, {"abort", id::kAbort, false}};
    for (const Case& c : cases) {
        zktest::RecordingAppServices services;
        zk::AppServicesInstallation installation{services};
        zktest::RecordingDocumentShell shell;
        dravik::DravikDocumentCore core{shell, nullptr};
        core.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        core.SetState(DocumentState::kReady);
        core.GetParameters()->CreateAndSet(kEdited, L"value", zk::VariantValue(int32_t{7}),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        core.GetParameters()->CreateAndSet(kControlValue, L"manual override", zk::VariantValue(true),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        core.GetParameters()->SetModified(kEdited, L"value");
        shell.modified = true;
        shell.saveQuestionAnswer = c.writeAnswer;
        EXPECT_EQ(MayCloseDeviceDocument(core), c.mayClose) << c.name;
        // The override starts as true and must end as the opposite of mayClose: false after
        // "discard", still true after "abort".
        EXPECT_EQ(core.GetParameters()->GetBool(kControlValue, L"manual override", false), !c.mayClose) << c.name;
    }
}
