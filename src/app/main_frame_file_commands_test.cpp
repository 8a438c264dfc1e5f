// The main window's writes and downloads of a file document's values and
// its file dialogs, with the person replaced by recorded answers.

#include "app/frame_command_test_support.h"
#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/program_frame_factory.h"
#include "app/program_window_makers.h"
#include "shell/dravik_device_document.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/container/encoded_file.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using zktest::ReadBytes;
using frame_test::RecordingDialogs;
using frame_test::RecordingTransfers;
using WhatToWrite = zkx::ParameterEditing::WhatToWrite;
using zkx::NativeID;

// The transfers in these tests report the first and third id as written, so the second shows
// whether a value that was not written has been dropped or kept.
constexpr NativeID kFirst = 0x20001;
constexpr NativeID kSecond = 0x20002;
constexpr NativeID kThird = 0x20003;
// Differs from the port the tests store beforehand, so a recorded write shows whether the chosen
// port was used or the stored one.
constexpr wchar_t kChosenPort[] = L"serial.ziv:COM250";

// Opens a ready file document in a real main window, with dialogs and transfers answered from
// recorded members. Members go in reverse order of declaration, so each installation is destroyed
// before the object it was given.
class FileCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The core comes from the virtual MakeCore. SetUp runs once the whole fixture is built, so
        // a derived fixture's override is reached; a call from the constructor would get the base
        // version.
        document = new InverterDocument([this](zkx::DocumentShell& shell) { return MakeCore(shell); });
        // TearDown's CloseDocuments finds the document through this registration, so no test
        // deletes it.
        manager.AddDocument(document);
        for (NativeID id : {kFirst, kSecond, kThird})
            document->Core().GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(std::wstring(L"1")),
                                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        filePath = wxString((folder.Path() / "drive.inv").wstring());
        // No file is written here. The document just carries the path and the saved mark, which is
        // enough for the tests to see whether its name survives a command.
        document->SetFilename(filePath, false);
        document->SetDocumentSaved(true);
        (new InverterViewMain)->OnCreate(document, 0);
        // If the view's window is no MainFrame, the assertion leaves SetUp and the test body is
        // skipped, while TearDown still runs.
        frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
        ASSERT_NE(frame, nullptr);
        // The state changes after the window exists, and the update that follows lets the views
        // take it up.
        document->Core().SetState(zkx::DocumentState::kReady);
        document->UpdateAllViews();
    }

    // The point where a derived fixture puts in a core with other abilities; the rest of SetUp
    // stays the same.
    virtual std::unique_ptr<frame_test::FakeCore> MakeCore(zkx::DocumentShell& shell)
    {
        return std::make_unique<frame_test::FakeCore>(shell);
    }

    void TearDown() override
    {
        manager.CloseDocuments(true);
        // Goes through a copy, because frames drop out of GetFrames as they go and the loop would
        // otherwise walk a list that changes under it.
        for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            open->ClearDocManager();
            open->Destroy();
        }
        // Destroy merely schedules the end of a top-level window. Pumping until the list is empty
        // ends the frames while the manager and the installed services still live.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // Sends the event straight to the frame's handler, whatever the menu item's enable state.
    // ProcessEvent returns after the handler has run, so its effects can be checked on the next
    // line.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // Compares addresses and reads nothing through the candidate, so it may be asked about a
    // document that is already deleted.
    bool IsManaged(const wxDocument* candidate)
    {
        const wxList& documents = manager.GetDocuments();
        return std::any_of(documents.begin(), documents.end(), [&](wxObject* open) { return open == candidate; });
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};
    WindowMakers windowMakers = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation{windowMakers};
    RecordingDialogs dialogs;
    RecordingTransfers transfers;
    zktest::TempFolder folder;
    // Held by the document manager and the window system, not by the fixture; a test that has its
    // document closed resets the pointer.
    InverterDocument* document = nullptr;
    MainFrame* frame = nullptr;
    wxString filePath;
};

// Runs both outcomes on the same document, and the order matters: the case that keeps the file
// comes first, because the other one takes away the file name and the second value, after which
// the first case's checks could not hold.
TEST_F(FileCommandTest, WriteOnAFileKeepsOnlyTheWrittenValuesAsADeviceDocumentOrNothingAtAll)
{
    struct Case {
        int answer;
        bool keepsFile;
    };
    for (const Case c : {Case{5101, true}, Case{5100, false}}) {
        SCOPED_TRACE(c.answer);
        // The stored text must come back as the port at which the chooser starts, while the write
        // goes to the chosen COM250.
        zkx::WriteWindowString(frame, "FilterSelect", "serial.ziv:COM7");
        dialogs.portAnswer = kChosenPort;
        // The records outlive a pass of the loop; without clearing them the second pass would
        // count two requests.
        dialogs.portRequests.clear();
        transfers.answer = c.answer;
        transfers.written = {kFirst, kThird};
        transfers.writes.clear();

        Command(app::menu_id::kWrite);

        ASSERT_EQ(dialogs.portRequests.size(), 1u);
        EXPECT_EQ(dialogs.portRequests[0].startPort, "serial.ziv:COM7");
        EXPECT_EQ(dialogs.portRequests[0].familyFilter, 1) << "Dravik ports only";
        ASSERT_EQ(transfers.writes.size(), 1u);
        EXPECT_EQ(transfers.writes[0].what, WhatToWrite::kAllParameters);
        EXPECT_EQ(transfers.writes[0].port, kChosenPort);
        const zkx::InverterDocumentCore& core = document->Core();
        if (c.keepsFile) {
            EXPECT_EQ(document->GetFilename(), filePath);
            EXPECT_TRUE(core.Values().HasParameter(kSecond));
            EXPECT_FALSE(core.Connection().HasDevicePort()) << "disconnected again";
        } else {
            EXPECT_TRUE(document->GetFilename().empty()) << "a later save must not write the subset over the file";
            EXPECT_TRUE(core.Values().HasParameter(kFirst) && core.Values().HasParameter(kThird));
            EXPECT_FALSE(core.Values().HasParameter(kSecond));
            EXPECT_EQ(core.Connection().GetDevicePort().ToString(), kChosenPort);
            // Unlike the case that keeps the file, the connection stays open, since the document
            // now stands for the device.
            EXPECT_TRUE(core.Link().IsConnected());
        }
    }
}

// The save question is answered with abort, and a port answer is ready all the same: if the
// command went on regardless, a port request and a write would be recorded and the test would
// fail.
TEST_F(FileCommandTest, DownloadOnAModifiedFileAsksToSaveBeforeItAsksForAPort)
{
    document->Modify(true);
    frame_test::ModalAnswerer answerer(zk::message_id::kAbort);
    dialogs.portAnswer = kChosenPort;

    Command(app::menu_id::kDownload);

    EXPECT_EQ(answerer.titles.size(), 1u) << "the save question";
    EXPECT_TRUE(dialogs.portRequests.empty());
    EXPECT_TRUE(transfers.writes.empty());
    EXPECT_EQ(frame->GetDocument(), document);
    // Leaves TearDown a document with nothing to save, so closing it needs no further answer.
    document->Modify(false);
}

// No port answer is set, which the recorded chooser treats as a cancel: one request is noted and
// no write follows.
TEST_F(FileCommandTest, DownloadWithTheChooserCancelledLeavesTheFileDocument)
{
    Command(app::menu_id::kDownload);

    ASSERT_EQ(dialogs.portRequests.size(), 1u);
    EXPECT_TRUE(transfers.writes.empty());
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(document->GetFilename(), filePath);
    EXPECT_FALSE(document->Core().Connection().HasDevicePort());
}

TEST_F(FileCommandTest, ADownloadThatWroteReplacesTheFileByADeviceDocumentInTheSameWindow)
{
    dialogs.portAnswer = kChosenPort;
    transfers.written = {kFirst, kThird};

    Command(app::menu_id::kDownload);

    ASSERT_EQ(transfers.writes.size(), 1u);
    // Download sends all data, where the Write command sends all parameters.
    EXPECT_EQ(transfers.writes[0].what, WhatToWrite::kAllData);
    EXPECT_EQ(transfers.writes[0].port, kChosenPort);
    auto* device = dynamic_cast<DravikDeviceDocument*>(frame->GetDocument());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(IsManaged(device));
    EXPECT_FALSE(IsManaged(document)) << "the file document closed";
    // The pointer was just compared and not followed; cleared, it can't be used by mistake further
    // down.
    document = nullptr;
    // The new document starts from what was written: the first and third value, without the second
    // that the file had.
    EXPECT_TRUE(device->Core().Values().HasParameter(kFirst) && device->Core().Values().HasParameter(kThird));
    EXPECT_FALSE(device->Core().Values().HasParameter(kSecond));
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_EQ(frame->GetView()->GetDocument(), device);
    EXPECT_EQ(frame->GetView()->GetFrame(), frame);
}

// Runs each command twice, first without a file answer, which counts as a cancel, then with one.
// The stored folder may change the second time only.
TEST_F(FileCommandTest, EachFileDialogStoresItsFolderWhenConfirmedOnly)
{
    struct Case {
        int id;
        const char* key;
        bool save;
        const char* title;
    };
    const Case cases[] = {
        {8049, "PathMotorParameter", true, "Select motor parameter file"},
        {8050, "PathParameterUpdate", true, "Select parameter update file"},
        {6007, "PathParameter", false, "Select download file"},
        {8067, "PathEtherCATFile", true, "Select EtherCAT file"},
        {8073, "PathDebugXMLFile", true, "Save as"},
        {8072, "PathDebugXMLFile", true, "Save as"},
        {8051, "PathImportParameter", false, "Select import parameter file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::filesystem::path chosenFolder = folder.Path() / std::to_string(c.id);
        std::filesystem::create_directories(chosenFolder);
        // Reset for each case, because 8073 and 8072 share a key and the second of them would
        // otherwise start from the first one's folder.
        zkx::WriteWindowString(frame, c.key, "before");

        dialogs.fileChoices.clear();
        Command(c.id);
        wxString stored;
        ASSERT_EQ(dialogs.fileChoices.size(), 1u);
        EXPECT_TRUE(zkx::ReadWindowString(frame, c.key, stored) && stored == "before") << "cancelled: kept";

        // Queued after the cancelled run, which has to find no answer waiting.
        dialogs.fileAnswers.push_back(wxString((chosenFolder / "chosen.file").wstring()));
        Command(c.id);
        ASSERT_EQ(dialogs.fileChoices.size(), 2u);
        const FileChoice& choice = dialogs.fileChoices[1];
        EXPECT_EQ(choice.title, c.title);
        EXPECT_EQ(choice.save, c.save);
        EXPECT_EQ(choice.folder, "before") << "the stored folder is where the dialog starts";
        EXPECT_TRUE(zkx::ReadWindowString(frame, c.key, stored));
        // The file name is cut off: for 8049 the answer ends in "8049/chosen.file" and the stored
        // text in "8049".
        EXPECT_EQ(stored, wxString(chosenFolder.wstring()));
    }
}

// A Dravik file document that writes the family's kinds of file.
class ValuesFileTest : public FileCommandTest {
protected:
    class FileKindsCore : public frame_test::FakeCore {
    public:
        using FakeCore::FakeCore;
        // Returns false for a scope file and leaves the header as it was. A kind other than motor
        // parameters gets the parameter update header.
        bool MakeFileHeader(FileKind kind, zkx::EncodedFileHeader& header) const override
        {
            if (kind == FileKind::kScope)
                return false;
            header = kind == FileKind::kMotorParameters ? dravik::MakeDravikMotorParameterFileHeader()
                                                        : dravik::MakeDravikParameterUpdateFileHeader();
            return true;
        }
    };

    std::unique_ptr<frame_test::FakeCore> MakeCore(zkx::DocumentShell& shell) override
    {
        auto core = std::make_unique<FileKindsCore>(shell);
        core->dravik = true;
        return core;
    }
};

// Reads each saved file back twice. Reading it as its own kind must succeed and as the other kind
// must fail on the kind mark, so a save that mixed up the two headers would show.
TEST_F(ValuesFileTest, TheMotorAndUpdateSavesOfferAndWriteTheirOwnKindOfFile)
{
    struct Case {
        int id;
        const char* extension;
        zkx::EncodedFileHeader kind;
        zkx::EncodedFileHeader otherKind;
    };
    const zkx::EncodedFileHeader motor = dravik::MakeDravikMotorParameterFileHeader();
    const zkx::EncodedFileHeader update = dravik::MakeDravikParameterUpdateFileHeader();
    const Case cases[] = {{8049, "*.invmot", motor, update}, {8050, "*.invdownload", update, motor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A path for each command, so the second save can't hide what the first one wrote.
        const wxString path((folder.Path() / (std::to_string(c.id) + ".file")).wstring());
        dialogs.fileChoices.clear();
        dialogs.fileAnswers.push_back(path);

        Command(c.id);

        ASSERT_EQ(dialogs.fileChoices.size(), 1u);
        EXPECT_NE(dialogs.fileChoices[0].wildcard.Find(c.extension), wxNOT_FOUND) << dialogs.fileChoices[0].wildcard;
        wxString text;
        EXPECT_TRUE(zkx::ReadEncodedFile(path, c.kind, text).Ok());
        EXPECT_EQ(zkx::ReadEncodedFile(path, c.otherKind, text).code, zkx::EncodedFileCode::kBadKindMagic);
    }
    EXPECT_TRUE(services.messageBoxes.empty());
}

class DecodeFileTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        source = folder.Path() / "x.inv";
        ASSERT_TRUE(zkx::WriteEncodedFile(wxString(source.wstring()), dravik::MakeDravikFileHeader(), kXml).Ok());
        target = folder.Path() / "dump.xml";
        // The answers are taken in order: the first dialog asks for the file to read, the second
        // for the place of the dump.
        dialogs.fileAnswers = {wxString(source.wstring()), wxString(target.wstring())};
    }

    // Holds letters that take two bytes in UTF-8 as well as line breaks, so a wrong encoding or
    // changed breaks show up in the byte comparison.
    const wxString kXml = wxString::FromUTF8("<a>\n<b>Grüße</b>\n</a>");
    std::filesystem::path source;
    std::filesystem::path target;
};

TEST_F(DecodeFileTest, TheDumpIsProposedBesideTheFileAndHoldsItsTextAsOneUtf8Line)
{
    Command(MainFrame::kDecodeFileId);

    ASSERT_EQ(dialogs.fileChoices.size(), 2u);
    EXPECT_FALSE(dialogs.fileChoices[0].save);
    EXPECT_TRUE(dialogs.fileChoices[1].save);
    // The proposal is the source name with "_Raw" added, so "x.inv" gives "x.inv_Raw"; the dump
    // itself goes to the answered "dump.xml".
    EXPECT_EQ(wxFileName(dialogs.fileChoices[1].fileName).GetFullName(), "x.inv_Raw");
    // One CR LF follows the text, and the line feeds inside it stay as they are.
    EXPECT_EQ(ReadBytes(target), std::string(kXml.utf8_str()) + "\r\n");
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DecodeFileTest, ATargetThatCannotBeReplacedStaysAsItWasAndTheFailureIsShown)
{
    {
        // The inner block closes the stream, so the old text is on disk before the file is made
        // read-only and read back.
        std::ofstream old(target, std::ios::binary);
        old << "old dump\r\n";
    }
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const std::string before = ReadBytes(target);

    Command(MainFrame::kDecodeFileId);

    EXPECT_EQ(ReadBytes(target), before);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].message.find(L"E10202"), std::wstring::npos);
    // Gives the write permission back, since some platforms refuse to delete a read-only file and
    // the temporary folder could not be cleared.
    std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

} // namespace
