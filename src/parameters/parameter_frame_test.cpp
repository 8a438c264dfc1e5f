/*
 * Checks the parameter frame through real windows: which menus, tools and controls it offers, and
 * how it creates, imports and selects entries. The fixture puts recording services and canned
 * dialog answers in place first, then builds documents and opens frames on them, so no test waits
 * for a person. Menu choices are sent as command events straight to the frame, and the outcome is
 * read from the recorded message boxes, the grid's model and the document. Frames and documents
 * are plain pointers gathered in the fixture, which takes them down in a fixed order: frames, then
 * documents, then the settings.
 */
#include "parameters/parameter_frame.h"

#include "documents/program_folders.h"
#include "shell/dravik_document.h"
#include "shell/frame_dialogs.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/solvane/document/solvane_family.h"
#include "parameters/model/parameter_grid_test_support.h"
#include "parameters/parameter_grid.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/combo_box.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Type = parameter_frame::FrameType;

// The frame takes its type as a raw number, so the cases use plain integers and convert the
// enumerators once here.
constexpr int kValues = static_cast<int>(Type::kValues);
constexpr int kAdmin = static_cast<int>(Type::kAdministration);
constexpr int kSelect = static_cast<int>(Type::kSelection);
constexpr int kMmi = static_cast<int>(Type::kMmiAdministration);

// A Solvane document as far as the frame asks: its family only.
class SolvaneFrameCore : public zkx::InverterDocumentCore {
public:
    // The parameter vector starts out empty, so what a frame on this document offers cannot come
    // from any parameters in it.
    explicit SolvaneFrameCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    const zkx::DriveFamily& Family() const override { return Solvane::SolvaneFamily::Of(false); }
};

// Answers the new-entry question with a text and a file choice with a file.
class EntryAnswer : public FrameDialogs {
public:
    wxString text;
    wxString file;  // "" cancels
    // One entry for each question asked, a cancelled one included, because the choice is stored
    // before the answer is returned.
    std::vector<FileChoice> fileChoices;
    std::vector<wxString> opened;
    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        fileChoices.push_back(choice);
        return file;
    }
    // Answers OK without showing the dialog, so no modal loop blocks the test. Only a text entry
    // dialog is filled in; another kind is confirmed as it stands.
    int RunModal(wxDialog& dialog) override
    {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue(text);
        return wxID_OK;
    }
    void OpenInDefaultApplication(const wxString& pathOrUrl) override { opened.push_back(pathOrUrl); }
};

// Gives the ids in menu order, without separators. A submenu counts as one item under its own id;
// its contents need a call of their own.
std::vector<int> ItemIds(const wxMenu* menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            ids.push_back(item->GetId());
    return ids;
}

// Owns the documents and closes the frames that the tests open. The services and answers are
// declared before the objects that install them, so they are destroyed after them and stay valid
// as long as they are installed.
class ParameterFrameTest : public testing::Test {
protected:
    ParameterFrameTest()
    {
        wxStringInputStream empty("");
        // Set hands back the configuration that was in place, and the caller has to delete it.
        delete wxConfigBase::Set(new wxFileConfig(empty));
        // The level most tests run with; the menu test sets its own before each frame is opened.
        services_.SetAccessLevel(5);
    }
    ~ParameterFrameTest() override
    {
        // Destroy only schedules a top-level window for deletion, so the pump below has to run
        // before the documents go. Otherwise a frame would still hold a deleted document.
        for (ParameterFrame* frame : frames_)
            frame->Destroy();
        zktest::Pump(50ms);
        for (InverterDocument* document : documents_)
            delete document;
        // Comes last because a parameter grid writes its column widths to the configuration when
        // it is destroyed.
        delete wxConfigBase::Set(nullptr);
    }

    InverterDocument* Dravik(bool port)
    {
        auto* document = new DravikDocument;
        // Its description tables are read now, so their complaints come before a case's.
        document->Core().Templates().GetTemplates()->GetTemplateVector();
        // The port is set before a frame is opened on the document, so the frame finds it while it
        // builds its menus.
        if (port)
            document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
        documents_.push_back(document);
        return document;
    }
    InverterDocument* Solvane(bool port)
    {
        auto* document =
            new InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<SolvaneFrameCore>(shell); });
        if (port)
            document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM1"));
        documents_.push_back(document);
        return document;
    }
    // Opens a frame with group value -1 and keeps it for the clean-up. With idle false it returns
    // before events are processed, so a test can look at what the constructor alone has built;
    // otherwise it waits until the frame is shown.
    ParameterFrame* Open(int type, InverterDocument* document, bool idle = true)
    {
        auto* frame = new ParameterFrame(type, -1, document, nullptr, nullptr, wxString(), "frame");
        // Has to come before the pump below, since the images are taken from there at the first
        // idle.
        frame->SetToolImageProgramFile(std::filesystem::path(ZK_SOURCE_DIR) / "dravikpc");
        frames_.push_back(frame);
        if (idle) {
            EXPECT_TRUE(zktest::PumpUntil([&] { return frame->IsShown(); }));
        }
        return frame;
    }
    // The frame's menu titles, each followed by its item ids.
    static std::vector<std::pair<wxString, std::vector<int>>> Menus(const ParameterFrame& frame)
    {
        std::vector<std::pair<wxString, std::vector<int>>> menus;
        const wxMenuBar* bar = frame.GetMenuBar();
        // A frame without a menu bar gives an empty list instead of a crash.
        for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
            menus.emplace_back(bar->GetMenuLabel(i), ItemIds(bar->GetMenu(i)));
        return menus;
    }
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const auto& box : services_.messageBoxes)
            texts.push_back(box.message);
        return texts;
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    EntryAnswer answers_;
    FrameDialogsInstallation installed_{answers_};
    std::vector<InverterDocument*> documents_;
    std::vector<ParameterFrame*> frames_;
};

using MenuList = std::vector<std::pair<wxString, std::vector<int>>>;

// Item ids as they are expected in the menus, named to keep the case table readable.
constexpr int kSave = wxID_SAVE;
constexpr int kSaveAs = wxID_SAVEAS;
constexpr int kExit = wxID_EXIT;
constexpr int kExport = 6010;
constexpr int kDataSets = 6025;
constexpr int kCompare = 6036;

TEST_F(ParameterFrameTest, MenusByTypeWriteLevelPortAndFamily)
{
    struct Case {
        const char* name;
        int type;
        bool solvane;
        bool port;
        int level;
        MenuList expected;
    };
    // The bare numbers are the frame's own ids: 6003 read, 6004 write, 6005 automatic writing,
    // 6051 new entry, 6052 import. The lists are compared item by item, so a changed order fails
    // as well. Paired cases show what one condition does: MMI administration has 6051 and 6052 at
    // level 5 but not at level 4, and the Solvane administration has no device menu even with a
    // port.
    const Case cases[] = {
        {"file values level 5", kValues, false, false, 5,
         {{"&Parameter", {kSave, kSaveAs, kExport, kDataSets, kCompare, kExit}}}},
        {"file admin level 4", kAdmin, false, false, 4, {{"&Parameter Administration", {kSave, kSaveAs, kExport, kDataSets, kExit}}}},
        {"dravik admin level 5 port", kAdmin, false, true, 5,
         {{"&Parameter Administration", {kSave, kSaveAs, 6051, 6052, kExport, kDataSets, kExit}},
          {"&Device", {6004, 6003}}}},
        {"dravik mmi level 4", kMmi, false, true, 4, {{"&MMI Administration", {kSave, kSaveAs, kExit}}, {"&Device", {6004, 6003}}}},
        {"dravik mmi level 5", kMmi, false, false, 5, {{"&MMI Administration", {kSave, kSaveAs, 6051, 6052, kExit}}}},
        {"solvane admin level 5 port", kAdmin, true, true, 5,
         {{"&Parameter Administration", {kSave, kSaveAs, kExport, kExit}}}},
        {"solvane mmi level 5 port", kMmi, true, true, 5,
         {{"&MMI Administration", {kSave, kSaveAs, 6051, 6052, kExit}}, {"&Device", {6004, 6003}}}},
        {"solvane values port", kValues, true, true, 5,
         {{"&Parameter", {kSave, kSaveAs, kExport, kCompare, kExit}}, {"&Device", {6004, 6003, 6005}}}},
        {"selection port", kSelect, false, true, 5, {{"&Device", {6004, 6003, 6005}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_.SetAccessLevel(c.level);
        // No events are pumped, which shows that the menus and status bar are there as soon as the
        // constructor returns.
        ParameterFrame* frame = Open(c.type, c.solvane ? Solvane(c.port) : Dravik(c.port), false);
        EXPECT_EQ(Menus(*frame), c.expected);
        auto* status = dynamic_cast<zkx::StatusBar*>(frame->GetStatusBar());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->GetConnectionState(), c.port ? 1 : 0);
    }
}

TEST_F(ParameterFrameTest, TheToolBarComesWithTheFirstIdleAndFollowsThePort)
{
    struct Case {
        const char* name;
        int type;
        bool port;
        bool readWrite;
        bool autoWrite;
    };
    const Case cases[] = {
        {"file values", kValues, false, false, false},
        {"port values", kValues, true, true, true},
        {"port admin", kAdmin, true, true, false},
        {"port mmi", kMmi, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterFrame* frame = Open(c.type, Dravik(c.port), false);
        // Without a processed event there is no tool bar yet; the wait that follows lets the first
        // idle build it.
        EXPECT_EQ(frame->GetToolBar(), nullptr);
        ASSERT_TRUE(zktest::PumpUntil([&] { return frame->GetToolBar() != nullptr; }));
        wxToolBar* tools = frame->GetToolBar();
        EXPECT_NE(tools->FindById(wxID_SAVE), nullptr);
        EXPECT_EQ(tools->FindById(6003) != nullptr, c.readWrite);
        EXPECT_EQ(tools->FindById(6004) != nullptr, c.readWrite);
        // The group choice does not depend on a port, whereas read and write need one and the
        // automatic writing box needs a value list as well.
        EXPECT_NE(frame->GetGroupCombo(), nullptr);
        EXPECT_EQ(frame->GetAutoWriteBox() != nullptr, c.autoWrite);
        EXPECT_EQ(frame->GetName(), parameter_frame::WindowNameOf(c.type));
        // Controls past the tool bar's end would be cut off, out of reach.
        zktest::Pump(100ms);
        const int toolBarWidth = tools->GetClientSize().x;
        // The automatic writing box is null in the cases that do not have one, and the loop passes
        // over it.
        for (wxWindow* control : {static_cast<wxWindow*>(frame->GetGroupCombo()),
                                  static_cast<wxWindow*>(frame->GetAutoWriteBox())}) {
            if (!control)
                continue;
            SCOPED_TRACE(control->GetName().ToStdString());
            EXPECT_LE(control->GetRect().GetRight(), toolBarWidth);
            EXPECT_LE(toolBarWidth, frame->GetClientSize().x);
        }
    }
    // A selection list stays without a tool bar even with a port. The frame is already shown here,
    // and the extra pump leaves room for a late tool bar to appear.
    ParameterFrame* selection = Open(kSelect, Dravik(true));
    zktest::Pump(50ms);
    EXPECT_EQ(selection->GetToolBar(), nullptr);
}

TEST_F(ParameterFrameTest, AStoredGroupTheDocumentNoLongerHasFallsBackToAllGroups)
{
    // Stored before the frame opens, under a group number the document does not have.
    wxConfigBase::Get()->Write("/LastRun/Wnd/ParValue/ComboSelected", 4711L);
    ParameterFrame* frame = Open(kValues, Dravik(false));
    ASSERT_NE(frame->GetGroupCombo(), nullptr);
    EXPECT_EQ(frame->GetGroupValue(), -1);
    frame->Destroy();
    // The test has destroyed the frame itself, so it is taken off the list; the fixture would
    // otherwise call Destroy on it again.
    frames_.clear();
    zktest::Pump(50ms);
    // Starts at a value other than -1, so the check below cannot pass on an untouched variable.
    long stored = 0;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/LastRun/Wnd/ParValue/ComboSelected", &stored));
    EXPECT_EQ(stored, -1);
}

TEST_F(ParameterFrameTest, NewEntriesAreTakenAsTypedAndSelected)
{
    struct Case {
        const char* name;
        int type;
        const char* text;
        const wchar_t* box;  // none: created
    };
    // The order counts, because both frames share one document: 599 is created first and then
    // refused as a duplicate. The value 65541 is 65536 + 5, so cut to 16 bits it would become the
    // valid index 5; the case demands that the whole number is checked. The highest indexes are
    // 1023 for MMI entries and 599 for Dravik parameters.
    const Case cases[] = {
        {"mmi highest", kMmi, "1023", nullptr},
        {"mmi beyond", kMmi, "1024", L"E503 Invalid index!"},
        {"mmi letters", kMmi, "12x", L"E501 Invalid input!"},
        {"mmi low bits would fit", kMmi, "65541", L"E503 Invalid index!"},
        {"dravik beyond", kAdmin, "600", L"E503 Invalid index!"},
        {"dravik highest", kAdmin, "599", nullptr},
        {"dravik again", kAdmin, "599", L"E502 Index already exists!"},
    };
    InverterDocument* document = Dravik(false);
    ParameterFrame* mmi = Open(kMmi, document);
    ParameterFrame* admin = Open(kAdmin, document);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up in the services, so each case starts with an empty list and can demand
        // exactly one.
        services_.messageBoxes.clear();
        ParameterFrame* frame = c.type == kMmi ? mmi : admin;
        answers_.text = c.text;
        wxCommandEvent choose(wxEVT_MENU, ParameterFrame::kNewEntryId);
        frame->ProcessWindowEvent(choose);
        if (c.box) {
            EXPECT_EQ(Boxes(), std::vector<std::wstring>{c.box});
            continue;
        }
        EXPECT_TRUE(Boxes().empty());
        const uint32_t index = static_cast<uint32_t>(std::stoul(c.text));
        const zkx::NativeID id = c.type == kMmi ? ZIV::MakeMmiId(index) : ZIV::MakeParameterId(index);
        EXPECT_TRUE(document->Core().GetParameters()->Contains(id));
        const ParameterGrid* grid = frame->GetGrid();
        // The cursor has to stand on the new row. Its range is checked first, so a wrong cursor
        // ends the test instead of reading a row that is not there.
        const int cursor = grid->GetGridCursorRow();
        ASSERT_GE(cursor, 0);
        ASSERT_LT(cursor, grid->GetModel().GetRowCount());
        EXPECT_EQ(grid->GetModel().GetRowId(cursor), id);
    }
}

TEST_F(ParameterFrameTest, DefinitionFilesAreImportedIntoTheGridWithOneReport)
{
    zktest::TempFolder folder{"frame-import"};
    // Binary mode keeps the line ends as written on every platform.
    const auto write = [&](const char* name, const std::string& rows) {
        std::ofstream(folder.Path() / name, std::ios::binary) << rows;
        return wxString((folder.Path() / name).wstring());
    };
    const std::string tail = ";1;2;2;0;0;7;Name;User;V;0;100;1;2\n";
    // The first row starts with PLK and counts as row 1, so the index 70000 stands in row 4, the
    // number the error message must give.
    const wxString good = write("para.csv", "PLK" + tail + "0" + tail + "21" + tail + "70000" + tail);
    const wxString clean = write("hmi.csv", "PLK" + tail + "0" + tail + "22" + tail);
    const wxString unsigned_ = write("bad.csv", "x" + tail + "0" + tail);

    // The test folder has no description texts; only the import's own boxes count.
    const auto importBoxes = [&] {
        std::vector<std::wstring> boxes = Boxes();
        std::erase_if(boxes, [](const std::wstring& box) { return box.starts_with(L"E101"); });
        return boxes;
    };
    InverterDocument* document = Dravik(false);
    ParameterFrame* admin = Open(kAdmin, document);
    const int rowsBefore = admin->GetGrid()->GetModel().GetRowCount();
    // First the cancelled choice: the question is recorded, but the number of rows stays as it
    // was.
    answers_.file = "";
    wxCommandEvent import(wxEVT_MENU, ParameterFrame::kImportId);
    admin->ProcessWindowEvent(import);
    ASSERT_EQ(answers_.fileChoices.size(), 1u);
    EXPECT_EQ(answers_.fileChoices[0].title, "Select Rizozozove file");
    EXPECT_EQ(answers_.fileChoices[0].wildcard, "Rizozozove files (*.csv)|*.csv");
    EXPECT_EQ(admin->GetGrid()->GetModel().GetRowCount(), rowsBefore);

    // One unusable row does not stop the import: 0 and 21 are created and only 70000 is reported.
    answers_.file = good;
    admin->ProcessWindowEvent(import);
    EXPECT_EQ(importBoxes(), std::vector<std::wstring>{L"E602 Invalid index '70000' in row '4'"});
    const std::vector<zkx::NativeID> shown = zktest::RowIds(admin->GetGrid()->GetModel());
    for (const zkx::NativeID id : {ZIV::MakeParameterId(0), ZIV::MakeParameterId(21)})
        EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << id;
    // Cancelled again, just to see that the file choice now starts in the folder of the file
    // imported before.
    answers_.file = "";
    admin->ProcessWindowEvent(import);
    EXPECT_EQ(answers_.fileChoices.back().folder, wxString(folder.Path().wstring()));

    // The report of the first import would otherwise still be counted for the next one.
    services_.messageBoxes.clear();
    ParameterFrame* mmi = Open(kMmi, document);
    answers_.file = clean;
    mmi->ProcessWindowEvent(import);
    EXPECT_EQ(answers_.fileChoices.back().title, "Select HMI config file");
    EXPECT_TRUE(importBoxes().empty());
    // Checked in the document as well as in the grid, since the row must stand for a parameter
    // that really exists.
    EXPECT_TRUE(document->Core().Values().HasParameter(ZIV::MakeMmiId(22)));
    const std::vector<zkx::NativeID> panel = zktest::RowIds(mmi->GetGrid()->GetModel());
    EXPECT_NE(std::find(panel.begin(), panel.end(), ZIV::MakeMmiId(22)), panel.end());

    // Called directly, without a file choice. The first row does not start with PLK, so the whole
    // file is refused with one message that names it.
    mmi->ImportConfigFile(unsigned_);
    EXPECT_EQ(importBoxes(), std::vector<std::wstring>{L"E601 Invalid file format.\nFile '" + unsigned_.ToStdWstring() +
                                                 L"'!"});
    // A value list imports nothing.
    services_.messageBoxes.clear();
    // The path names no file, and still no box appears, so the value list does not even complain
    // about it.
    Open(kValues, document)->ImportConfigFile(folder.Path().wstring() + L"/none.csv");
    EXPECT_TRUE(importBoxes().empty());
}

TEST_F(ParameterFrameTest, ManualsFillTheHelpMenuAndOpenInTheDefaultApplication)
{
    zktest::TempFolder folder{"frame-manuals"};
    // One name has its extension in capitals and one is no manual: the PDF files are taken
    // whatever the case, sorted by name, and the text file is left out.
    for (const char* name : {"b guide.pdf", "a.PDF", "notes.txt"})
        std::ofstream(folder.Path() / name) << "x";
    wxArrayString manuals;
    ListManualsIn(folder.Path(), manuals);
    ParameterFrame* frame = Open(kValues, Dravik(false));
    frame->SetManuals(manuals);
    wxMenuBar* bar = frame->GetMenuBar();
    const int help = bar->FindMenu("&Help");
    ASSERT_NE(help, wxNOT_FOUND);
    wxMenuItem* submenu = bar->GetMenu(static_cast<size_t>(help))->FindItem(ParameterFrame::kManualsId);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(ItemIds(submenu->GetSubMenu()), (std::vector<int>{6056, 6057}));
    EXPECT_EQ(bar->FindItem(6056)->GetItemLabelText(), "a.PDF");
    EXPECT_EQ(bar->FindItem(6057)->GetItemLabelText(), "b guide.pdf");
    // Manual ids count up from 6056, so 6057 is the second manual, index 1 in the list.
    wxCommandEvent choose(wxEVT_MENU, 6057);
    frame->ProcessWindowEvent(choose);
    EXPECT_EQ(answers_.opened, std::vector<wxString>{manuals[1]});

    // An empty list has to take the whole Help menu away, not just leave it without items.
    frame->SetManuals(wxArrayString());
    EXPECT_EQ(bar->FindMenu("&Help"), wxNOT_FOUND);
}

} // namespace
