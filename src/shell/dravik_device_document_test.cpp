/*
 * Drives DravikDeviceDocument through a real document manager and template, from opening a file to
 * closing its window. The fixture writes two parameter files with the same content into a
 * temporary folder, so only the file name makes one of them open as the simulator. Tests open a
 * file by path, edit the core directly instead of through a drive, and then close or save while
 * hooks answer the dialogs. Edits are marked both in the core and on the toolkit document, and
 * teardown has to clear both marks before it closes anything.
 */
#include "shell/dravik_device_document.h"

#include "documents/amortisation_custom_init.h"
#include "shell/inverter_view.h"
#include "shell/inverter_view_main.h"
#include "shell/tool_frame_test_support.h"
#include "shell/window_makers.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "model/description_sources.h"
#include "support/gui_driver.h"
#include "support/message_dialog_answerer.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_xml_file.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
namespace id = zk::message_id;
using zkx::DocumentState;

// Must name the same parameter as the id "#00020001" in WriteParameterFile, so that the tests edit
// a parameter the opened file holds.
constexpr zkx::NativeID kEdited = 0x20001;

TEST(DravikDeviceDocument, IsMadeByClassNameOverTheDravikDocumentAndStandsForADrive)
{
    zktest::RecordingAppServices services;
    // Declared before the document, so it is destroyed after it.
    zk::AppServicesInstallation installation{services};
    // Named once so the linker keeps the class registration.
    ASSERT_NE(CLASSINFO(DravikDeviceDocument), nullptr);
    // An unregistered name gives null, and the cast below turns null or an object of another class
    // into null, so one assertion covers both.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("DravikDeviceDocument"));
    auto* document = dynamic_cast<DravikDeviceDocument*>(object.get());
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"DravikDocument");
    EXPECT_TRUE(document->Core().Features().IsDeviceDocument());
    EXPECT_TRUE(document->Core().Family().IsDravikFamily());
}

// Pastes its arguments into the XML without escaping, so they must hold no quotes, ampersands or
// angle brackets. The arguments "value", "double" and "1.5" give <property key="value"
// type="double" value="1.5"/>.
std::wstring Property(const wchar_t* key, const wchar_t* type, const wchar_t* value)
{
    return std::wstring(L"<property key=\"") + key + L"\" type=\"" + type + L"\" value=\"" + value + L"\"/>";
}

// Parses the text into the container's root and writes it under the Dravik file header. A failed
// assertion returns from this function alone: the fixture's constructor carries on, and the test
// is marked as failed.
void WriteParameterFile(const fs::path& path)
{
    zkx::EncodedXMLFile file(dravik::MakeDravikFileHeader());
    zk::XmlParseResult parsed;
    file.GetRoot() = zk::ParseXmlString(
        L"<Device type=\"list\"><parameterlist><parameter id=\"#00020001\"><property-map>" +
            Property(L"value", L"double", L"1.5") + Property(L"pwl_wr", L"long", L"0") +
            L"</property-map></parameter></parameterlist></Device>",
        L"", parsed);
    ASSERT_EQ(parsed.code, zk::XmlError::kNone);
    ASSERT_TRUE(file.Write(path.wstring()).Ok());
}

// Drive documents made through a document template whose view is the main view.
class DeviceDocumentTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the folder, both paths and the earlier
    // description sources are already in place.
    DeviceDocumentTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(),
                                    L"en_US"});
        WriteParameterFile(drivePath);
        WriteParameterFile(simulatorPath);
    }
    ~DeviceDocumentTest() override
    {
        // Nothing left to ask about: a case that failed half-way may leave
        // edits for a drive, and a question now would have nobody to answer it.
        services.quiet = true;
        for (wxDocument* document : manager.GetDocumentsVector()) {
            // The core's parameter marks and the toolkit's modified flag are separate, and either
            // could raise a question on closing, so both are cleared.
            static_cast<InverterDocument*>(document)->Core().Files().MarkAllSaved();
            document->Modify(false);
        }
        manager.CloseDocuments(true);
        // Walks a copy of the frame list, so a frame leaving the list cannot upset the loop.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Destroy only schedules the deletion of a top-level window. The event loop has to run
        // until the frames are gone, because the manager and the services are destroyed right
        // after this body.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        // The sources are shared by the whole process, so the earlier ones are put back for the
        // tests that follow.
        zkx::SetDescriptionSources(previousSources);
    }

    // The silent flag makes the manager take the path as given instead of asking for a file. The
    // result is null when opening fails or the document is of another class; the manager owns the
    // document either way.
    DravikDeviceDocument* Open(const fs::path& path)
    {
        return dynamic_cast<DravikDeviceDocument*>(manager.CreateDocument(path.wstring(), wxDOC_SILENT));
    }

    // A document read from a file as a drive's document in state 10 with an
    // edited parameter; no thread, so nothing reaches any drive.
    DravikDeviceDocument* OpenEditedDrive()
    {
        DravikDeviceDocument* document = Open(drivePath);
        if (!document)
            return nullptr;
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // Marks the parameter in the core, while Modify below sets the toolkit's own flag. The
        // closing tests need both, since discarding the drive's edits still leads to the save
        // question.
        document->Core().GetParameters()->SetModified(kEdited, L"value");
        document->Modify(true);
        return document;
    }

    // Compares pointers without following them, so it may be asked about a document that closing
    // has already deleted.
    bool IsOpen(wxDocument* document) { return manager.GetDocuments().Member(document); }

    // Initialised before the constructor's body replaces the sources, so it holds what the
    // destructor must restore.
    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder{"zktest-device-document"};
    const fs::path drivePath = folder.Path() / "drive.HD";
    const fs::path simulatorPath = folder.Path() / "@simulator@.HD";
    // Declared after the services and the folder, so it is destroyed before them.
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

TEST_F(DeviceDocumentTest, AParameterFileOpensReadyInAMainWindowTitledByIt)
{
    DravikDeviceDocument* document = Open(drivePath);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Core().GetState(), DocumentState::kReady);
    EXPECT_FALSE(document->Core().Connection().HasDevicePort());
    auto* frame = dynamic_cast<zkx::DocFrame*>(document->GetDocumentWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().StartsWith("drive.HD - Inverter ")) << frame->GetTitle();
    EXPECT_EQ(frame->GetDocument(), document);
}

TEST_F(DeviceDocumentTest, TheSimulatorFileRunsThePaybackPreparationAndClosesWithoutAQuestion)
{
    // Registered before opening, because opening the simulator's file is what should take the
    // processor. Finding none left afterwards shows that it was taken.
    dravik::RegisterDocumentProcessor(
        std::make_unique<AmortisationCustomInit>(std::vector<std::wstring>{L"none.xml"}, nullptr));
    DravikDeviceDocument* document = Open(simulatorPath);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->Core().Connection().IsSimulator());
    EXPECT_EQ(dravik::TakeDocumentProcessor(), nullptr);
    EXPECT_EQ(dravik::GetSimulator().GetUserCount(), 1);
    // The document is now edited in both ways that would raise a question for a drive. No answers
    // are prepared, as none should be asked for.
    document->Core().GetParameters()->SetModified(kEdited, L"value");
    document->Modify(true);

    EXPECT_TRUE(manager.CloseDocument(document));
    // Closing must give up the simulator's user again, or the count would stay at 1 for later
    // tests.
    EXPECT_EQ(dravik::GetSimulator().GetUserCount(), 0);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// The simulator's port has no name: its window is titled by its file, and by
// the new one after Save As.
TEST_F(DeviceDocumentTest, SaveAsTitlesTheSimulatorsWindowByTheNewFile)
{
    DravikDeviceDocument* document = Open(simulatorPath);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->Core().Connection().IsSimulator());
    auto* frame = dynamic_cast<wxTopLevelWindow*>(document->GetDocumentWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().StartsWith("@simulator@.HD - Inverter ")) << frame->GetTitle();

    const fs::path saved = folder.Path() / "saved.HD";
    {
        // The prepared answer lives as long as this block, so it serves this Save As and no later
        // dialog.
        const zktest::FileDialogAnswer chosen(saved.wstring());
        EXPECT_TRUE(document->SaveAs());
    }
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(frame->GetTitle().StartsWith("saved.HD - Inverter ")) << frame->GetTitle();
    EXPECT_EQ(document->GetUserReadableName(), "saved.HD");
}

// Where a file dialog starts, read before it shows; the dialog is cancelled.
class FileDialogStartSeen : public wxModalDialogHook {
public:
    FileDialogStartSeen() { Register(); }
    ~FileDialogStartSeen() override { Unregister(); }
    wxString folder;
    wxString fileName;
    int shown = 0;

private:
    // Called before a modal dialog appears. Returning anything but wxID_NONE keeps the dialog from
    // showing and becomes the result of ShowModal, so any modal dialog is cancelled while the hook
    // is registered, though only file dialogs are recorded.
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            ++shown;
            folder = files->GetDirectory();
            fileName = files->GetFilename();
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Saving over the simulator's file would change the drive the program
// ships, and a copy by its name would reopen as the simulator.
TEST_F(DeviceDocumentTest, SaveAsOfTheSimulatorStartsInTheUsersFolderWithoutItsName)
{
    DravikDeviceDocument* document = Open(simulatorPath);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->Core().Connection().IsSimulator());
    const fs::path last = folder.Path() / "last";
    fs::create_directory(last);
    // Else the last folder is that of the last file opened.
    while (manager.GetHistoryFilesCount() > 0)
        manager.RemoveFileFromHistory(0);
    struct Case {
        wxString lastFolder;
        wxString folder;
    };
    // With no last folder the dialog starts in the home directory; with one set it starts there.
    // Neither is the simulator file's own folder, which is the parent of "last".
    for (const Case& c : {Case{"", wxGetHomeDir()}, Case{last.wstring(), last.wstring()}}) {
        manager.SetLastDirectory(c.lastFolder);
        FileDialogStartSeen seen;
        // False because the hook cancels the dialog. The hook is new for each case, so its count
        // of 1 belongs to this call.
        EXPECT_FALSE(document->SaveAs());
        ASSERT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.folder.ToStdString(), c.folder.ToStdString());
        EXPECT_EQ(seen.fileName.ToStdString(), "");
    }
}

TEST_F(DeviceDocumentTest, TheWriteQuestionKeepsTheDocumentOpenUnlessDiscarded)
{
    DravikDeviceDocument* document = OpenEditedDrive();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char* name;
        int answer;
    };
    const Case staying[] = {
        {"write: no drive to write to, so nothing is written", id::kSave},
        {"abort", id::kAbort},
        {"escape", zktest::MessageDialogAnswerer::kEscape},
        {"close box", zktest::MessageDialogAnswerer::kCloseBox},
    };
    // The cases share one document, so each must leave it open and still edited for the next. That
    // is why IsOpen is asserted: going on with a closed document would use a deleted object.
    for (const Case& c : staying) {
        zktest::MessageDialogAnswerer answerer({c.answer});
        EXPECT_FALSE(manager.CloseDocument(document)) << c.name;
        EXPECT_TRUE(answerer.AllAnswered()) << c.name;
        EXPECT_EQ(answerer.texts, std::vector<wxString>{"close - Inverter"}) << c.name;
        ASSERT_TRUE(IsOpen(document)) << c.name;
        EXPECT_TRUE(document->Core().Values().HasModifiedParameters()) << c.name;
    }

    // Discard, then the save question: discard again.
    zktest::MessageDialogAnswerer answerer({id::kClose, id::kClose});
    // Fetched before closing, since the document is gone afterwards. Below, the pointer is only
    // compared with the frame that remains.
    wxWindow* mainWindow = document->GetDocumentWindow();
    EXPECT_TRUE(manager.CloseDocument(document));
    EXPECT_TRUE(answerer.AllAnswered());
    EXPECT_FALSE(IsOpen(document));
    EXPECT_EQ(zkx::DocFrame::GetFrames().size(), 1u);
    EXPECT_EQ(zkx::DocFrame::GetFrames()[0], mainWindow) << "the last main window stays";
}

TEST_F(DeviceDocumentTest, EditsOfADocumentWhoseReconnectFailedStillGetTheSaveQuestion)
{
    DravikDeviceDocument* document = OpenEditedDrive();
    ASSERT_NE(document, nullptr);
    // The edits and the port stay as they were and only the state changes, so this shows that a
    // lost connection does not let edits go without a question.
    document->Core().SetState(DocumentState::kDisconnected);
    zktest::MessageDialogAnswerer answerer({id::kAbort});
    EXPECT_FALSE(manager.CloseDocument(document));
    EXPECT_TRUE(answerer.AllAnswered());
    EXPECT_TRUE(IsOpen(document));
}

TEST_F(DeviceDocumentTest, AMainWindowWithThreeToolFrames)
{
    // The oscilloscope and multi-pump frames come from the window libraries
    // above; empty frames take their keys here.
    WindowMakers makers;
    for (WindowKey key :
         {WindowKey::OscilloscopeFrameOnline, WindowKey::OscilloscopeFrameOffline, WindowKey::MultiPumpFrame}) {
        makers.Set(key, [](const WindowRequest& request) -> InverterDocViewFrame* {
            return new TestToolFrame<>(request.document, request.view, request.parent, request.title, request.name);
        });
    }
    // Installed before any view is shown, so that ShowInverterView gets its frames from these
    // makers.
    WindowMakersInstallation installation{makers};
    DravikDeviceDocument* document = Open(drivePath);
    ASSERT_NE(document, nullptr);
    wxWindow* mainWindow = document->GetDocumentWindow();
    mainWindow->SetSize(40, 40, 640, 420);
    std::vector<wxWindow*> frames;
    int offset = 0;
    for (int32_t type : {InverterView::MultiPump, InverterView::Oscilloscope}) {
        wxView* view = ShowInverterView(document, type);
        ASSERT_NE(view->GetFrame(), nullptr);
        // Staggers the frames so that they do not cover each other completely: the first goes to
        // (420, 120), the second to (570, 270).
        view->GetFrame()->SetPosition(wxPoint(420 + offset, 120 + offset));
        frames.push_back(view->GetFrame());
        offset += 150;
    }
    ASSERT_TRUE(zktest::PumpUntil([&] {
        return std::all_of(frames.begin(), frames.end(), [](wxWindow* frame) { return frame->IsShownOnScreen(); });
    }));
    // Activation passes between the frames and settles.
    zktest::Pump(std::chrono::milliseconds(300));
    for (wxWindow* frame : frames)
        EXPECT_EQ(frame->GetParent(), mainWindow);
    // Seconds to keep the windows up for a screenshot taken from outside.
    if (const char* hold = std::getenv("ZK_TOOL_FRAMES_HOLD"))
        zktest::Pump(std::chrono::seconds(std::atoi(hold)));
    EXPECT_TRUE(manager.CloseDocument(document));
}

} // namespace
