// A document's name, its save question on a close, and the unsaved copy
// an unattended close leaves.

#include "inverter_document_test_support.h"
#include "model/unsaved_copy_path.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/log/run_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using zkx::DocumentState;
using zktest::RecordingDocumentShell;
using zktest::TestDocument;
using Event = RecordingDocumentShell::Event;

// Only the addresses of these two ints matter: they serve as distinct opaque handles for
// comparison, and their values are never read.
int saveHandler;
int saveQuestionParent;
zkx::ListenerHandle const kSaveHandler = &saveHandler;

// Declaration order matters: the services exist before they are installed, and the shell before
// the document that is built on it. Destruction runs in reverse, so the document goes while its
// shell and the installed services still exist.
struct SavedDocument : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    TestDocument document{shell};
};

using SaveQuestion = SavedDocument;

TEST_F(SaveQuestion, UserReadableName)
{
    struct Case {
        const wchar_t* port;
        const wchar_t* path;
        const wchar_t* name;
    };
    // Port name and file name are joined by a bar, port first; one alone stands without the bar,
    // and with neither the name is "new file". For the tcp ports the name is what follows the
    // question mark, and of a path only the last part is used.
    const Case cases[] = {
        {L"serial.ziv:COM3[2]", L"", L"COM3[2]"},
        {L"serial.ziv:COM3", L"/data/set.par", L"COM3|set.par"},
        {L"tcp.ziv:d?10.0.0.1", L"", L"10.0.0.1"},
        {L"tcp.ziv:d?10.0.0.1", L"/data/set.par", L"10.0.0.1|set.par"},
        // The simulator's port has no name: its file alone names it.
        {L"simulator.ziv:", L"/files/@SIMULATOR@.inv", L"@SIMULATOR@.inv"},
        {L"simulator.ziv:", L"", L"new file"},
        {L"", L"/data/set.par", L"set.par"},
        {L"", L"", L"new file"},
    };
    for (const Case& c : cases) {
        // One document serves all cases, so each case sets both path and port, an empty one
        // included; otherwise the previous case's value would leak into the name.
        shell.filePath = c.path;
        document.Connection().SetDevicePort(zkx::DevicePort(c.port));
        EXPECT_EQ(document.Files().GetUserReadableName(), c.name) << c.port << " " << c.path;
    }
}

TEST_F(SaveQuestion, MarkAllSavedTellsTheWritableIds)
{
    document.Put(0x20005, L"pwl_wr", 3);
    document.Put(0x20006, L"value", 1);  // no "pwl_wr": never writable
    document.GetParameters()->SetModified(0x20005, L"pwl_wr");
    document.GetParameters()->SetModified(0x20006, L"value");
    // Both ids are listened to in the same way, so the missing event for 0x20006 can only come
    // from its lacking "pwl_wr", not from a lacking listener.
    document.Listeners().AddValueListener(kSaveHandler, 1, 0x20005);
    document.Listeners().AddValueListener(kSaveHandler, 1, 0x20006);
    document.Files().MarkAllSaved();
    // The modified mark goes from both ids, although only the writable one is reported.
    EXPECT_FALSE(document.Values().HasModifiedParameters());
    EXPECT_EQ(shell.events, (std::vector<Event>{{kSaveHandler, 1, 0x20005, 0}}));
}

// Closing is allowed by a save that succeeds or by kClose, which discards without saving. A failed
// save and the other answers keep the document open.
TEST_F(SaveQuestion, EachAnswer)
{
    struct Case {
        int answer;
        bool saveSucceeds;
        bool mayClose;
        int saves;
    };
    const Case cases[] = {
        {zk::message_id::kSave, true, true, 1},   {zk::message_id::kSave, false, false, 1},
        {zk::message_id::kClose, true, true, 0},  {zk::message_id::kAbort, true, false, 0},  // also Escape
        {zk::message_id::kCancel, true, false, 0}, {zk::message_id::kNone, true, false, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh shell and document: an answer that closes clears the modified
        // marks, and the save count would add up across cases.
        RecordingDocumentShell caseShell;
        TestDocument doc(caseShell);
        doc.SetReady();
        doc.Put(0x20005, L"value", 1);
        doc.GetParameters()->SetModified(0x20005, L"value");
        caseShell.modified = true;
        caseShell.saveQuestionAnswer = c.answer;
        caseShell.saveSucceeds = c.saveSucceeds;
        EXPECT_EQ(doc.Files().OnSaveModified(), c.mayClose) << c.answer;
        EXPECT_EQ(caseShell.saves, c.saves) << c.answer;
        // The marks are cleared exactly when the close goes on, so a discard clears them too,
        // while a failed save leaves the edits marked for another try.
        EXPECT_EQ(doc.Values().HasModifiedParameters(), !c.mayClose) << c.answer;
    }
}

TEST_F(SaveQuestion, TextsButtonsAndStyle)
{
    document.SetReady();
    shell.modified = true;
    shell.parentWindow = &saveQuestionParent;
    shell.filePath = L"/data/pump.par";
    document.Files().OnSaveModified();
    // Without a file path there is no name to quote, so the second question falls back to the
    // general text.
    shell.filePath.clear();
    document.Files().OnSaveModified();
    // An assertion that ends the test, because the lines below index the recorded questions and
    // would read past the end if one were missing.
    ASSERT_EQ(shell.saveQuestions.size(), 2u);
    const zkx::SaveQuestion& question = shell.saveQuestions[0];
    EXPECT_EQ(question.parent, &saveQuestionParent);
    EXPECT_EQ(question.caption, L"close - Inverter");
    EXPECT_EQ(question.question, L"File 'pump.par' has changed. Do you want to save changes?");
    EXPECT_EQ(question.style, 0x440000u);  // question icon, Escape presses Abort
    EXPECT_EQ(question.buttons[0].id, 5003);
    EXPECT_EQ(question.buttons[0].label, L"&Save and close");
    EXPECT_EQ(question.buttons[1].id, 5001);
    EXPECT_EQ(question.buttons[1].label, L"&Discard and close");
    EXPECT_EQ(question.buttons[2].id, 5115);
    EXPECT_EQ(question.buttons[2].label, L"&Abort");
    EXPECT_EQ(shell.saveQuestions[1].question, L"The Data has not been saved yet. Do you want to save the data?");
}

// The same unsaved document is asked about twice. With a drive port and no edited parameter the
// question names the drive; one edited parameter switches it to the general text.
TEST_F(SaveQuestion, ADriveReadButNeverEditedIsAskedAboutItsUnsavedData)
{
    document.SetReady();
    shell.modified = true;
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    document.Put(0x20005, L"value", 1);
    EXPECT_FALSE(document.Files().OnSaveModified());
    // Edited, the data is more than what the drive holds: the general question.
    document.GetParameters()->SetModified(0x20005, L"value");
    EXPECT_FALSE(document.Files().OnSaveModified());
    ASSERT_EQ(shell.saveQuestions.size(), 2u);
    EXPECT_EQ(shell.saveQuestions[0].question,
              L"The data read from drive 'COM3' has not been saved to a file. Do you want to save it to a file?");
    EXPECT_EQ(shell.saveQuestions[1].question, L"The Data has not been saved yet. Do you want to save the data?");
}

TEST_F(SaveQuestion, AsksInEveryStateWhenModified)
{
    // Only the shell's modified flag is raised here, with no parameter and no file, which shows
    // that the flag is enough to ask even when the document is not Ready.
    document.SetState(DocumentState::kReconnecting);
    shell.modified = true;
    EXPECT_FALSE(document.Files().OnSaveModified());
    EXPECT_EQ(shell.saveQuestions.size(), 1u);
}

// The shell's flag decides whether to ask; the parameters' own marks do not. A close without a
// question still clears those marks, but only in the Ready state.
TEST_F(SaveQuestion, UnmodifiedClosesWithoutAsking)
{
    document.Put(0x20005, L"value", 1);
    document.GetParameters()->SetModified(0x20005, L"value");
    document.SetState(DocumentState::kDisconnected);
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_TRUE(document.Values().HasModifiedParameters());  // not ready: left alone
    document.SetReady();
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_FALSE(document.Values().HasModifiedParameters());
    EXPECT_TRUE(shell.saveQuestions.empty());
}

// Unattended runs work in a scratch folder, which holds the run log.
struct UnattendedClose : SavedDocument {
    zktest::TempFolder folder;
    // Initialized before the constructor body runs, so it holds the folder in use before the
    // switch to the scratch folder.
    std::filesystem::path previous = std::filesystem::current_path();

    UnattendedClose()
    {
        std::filesystem::current_path(folder.Path());
        services.batchMode = true;
        shell.filePath = L"/data/pump.par";
        shell.extension = L"par";
        shell.modified = true;
        document.SetReady();
        // Both values start unedited; a test that wants something worth copying marks one as
        // modified itself.
        document.Put(0x20005, L"value", 1);
        document.Put(0x20006, L"value", 2);
    }
    // The working folder belongs to the whole process, so it must be put back for later tests.
    // This body runs before the members are destroyed, so the process has left the scratch folder
    // by the time its TempFolder goes.
    ~UnattendedClose() override { std::filesystem::current_path(previous); }

    std::vector<std::filesystem::path> FilesInFolder() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            files.push_back(entry.path());
        return files;
    }
};

// Matches a part of a line, so callers need not know what else the log writes around the text.
bool LogHas(const std::wstring& text)
{
    const auto lines = zk::GetLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
}

TEST_F(UnattendedClose, EditsGoToACopyBesideTheLog)
{
    document.GetParameters()->SetModified(0x20005, L"value");
    bool copyHeldTheEdit = false;
    shell.writeCopy = [&](const std::wstring& path) {
        // Sampled while the copy is being written: the marks must still be set at that moment, so
        // they may be cleared only after the copy.
        copyHeldTheEdit = document.Values().IsPropertyModified(0x20005, L"value");
        std::ofstream(std::filesystem::path(path)) << "list";
        return true;
    };
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_TRUE(shell.saveQuestions.empty());
    ASSERT_EQ(shell.copies.size(), 1u);
    const std::filesystem::path copy(shell.copies[0]);
    EXPECT_EQ(copy.parent_path(), std::filesystem::current_path());
    // With start position 0, rfind tests for a prefix only: it gives 0 on a match and npos
    // otherwise. The rest of the name is left open because it changes between runs.
    EXPECT_EQ(copy.filename().wstring().rfind(L"pump.par unsaved ", 0), 0u) << copy;
    EXPECT_EQ(copy.extension(), ".par");
    EXPECT_TRUE(copyHeldTheEdit);
    EXPECT_TRUE(LogHas(copy.wstring()));
    EXPECT_TRUE(services.loggedErrors.empty());
}

TEST_F(UnattendedClose, QuietRunsCopyToo)
{
    // Quiet alone, with batch mode off, must take the same path: a copy and no question.
    services.batchMode = false;
    services.quiet = true;
    document.GetParameters()->SetModified(0x20006, L"value");
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_EQ(shell.copies.size(), 1u);
    EXPECT_TRUE(shell.saveQuestions.empty());
}

TEST_F(UnattendedClose, ReadOnlyDocumentClosesWithALogLine)
{
    // The shell counts the document as modified, but no parameter was edited, so there is nothing
    // to copy and the close only leaves a log line.
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_TRUE(shell.copies.empty());
    EXPECT_TRUE(LogHas(L"'pump.par' was closed without saving"));

    // A drive's document only read, never saved to a file.
    shell.modified = false;
    shell.filePath.clear();
    // With the path gone the port names the document. COM7 differs from pump.par, so the check
    // below cannot be met by the first close's line.
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM7"));
    EXPECT_TRUE(document.Files().OnSaveModified());
    EXPECT_TRUE(shell.copies.empty());
    EXPECT_TRUE(LogHas(L"'COM7' was closed without saving"));
}

TEST_F(UnattendedClose, FailedCopyIsAnErrorAndTheCloseGoesOn)
{
    document.GetParameters()->SetModified(0x20005, L"value");
    // The shell refuses the copy. Nobody is there to react, so the failure becomes one logged
    // error and the close still answers true.
    shell.writeCopy = [](const std::wstring&) { return false; };
    EXPECT_TRUE(document.Files().OnSaveModified());
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_NE(services.loggedErrors[0].find(L"could not be saved"), std::wstring::npos);
}

TEST(UnsavedCopyPath, NeverNamesAnExistingFile)
{
    zktest::TempFolder folder;
    // A fixed time makes both calls start from the same name, so the second is sure to collide
    // with the first.
    const std::time_t when = 1700000000;
    const auto first = zkx::MakeUnsavedCopyPath(folder.Path(), L"tcp|a/b c", when, L"par");
    EXPECT_EQ(first.parent_path(), folder.Path());
    // The bar, the slash and the space in the given name each become an underscore; the spaces
    // around "unsaved" are added afterwards and stay.
    EXPECT_EQ(first.filename().wstring().rfind(L"tcp_a_b_c unsaved ", 0), 0u) << first;
    // The file has to exist on disk for the clash to be noticed; the second path then gets "-2"
    // after the stem, before the extension.
    std::ofstream(first) << "x";
    const auto second = zkx::MakeUnsavedCopyPath(folder.Path(), L"tcp|a/b c", when, L"par");
    EXPECT_NE(second, first);
    EXPECT_EQ(second.extension(), ".par");
    EXPECT_EQ(second.stem().wstring(), first.stem().wstring() + L"-2");
}

} // namespace
