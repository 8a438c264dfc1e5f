/*
 * Tests the document and view classes with real windows and a real settings file. The fixture
 * installs a settings store before each test and afterwards destroys the leftover main windows and
 * the store. The tests check titles, closing, cascading, the Save menu items, the recent file list
 * and the registered class names. Managers and most documents are locals, while frames live on the
 * heap and outlast the test body.
 */
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/docview/doc_view_frame.h"
#include "zkx/docview/document.h"

#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "zk/app/app_services.h"
#include "zk/app/version_text.h"
#include "zkx/settings/settings_file.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/eventfilter.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zkx {
namespace {

using zktest::ReadBytes;

// Records activations as text, "+" for on and "-" for off, so a test can check their order and
// number at once.
class TestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    void OnActivateView(bool activate, wxView*, wxView*) override { activations += activate ? "+" : "-"; }
    std::string activations;
};

// Counts the close requests a window receives, whoever handles them.
class CloseCounter : public wxEventFilter {
public:
    explicit CloseCounter(wxWindow* window) : window_(window) { wxEvtHandler::AddFilter(this); }
    ~CloseCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetEventObject() == window_)
            ++count;
        // Event_Skip passes the event on to normal handling, so counting does not change how the
        // window closes.
        return Event_Skip;
    }
    int count = 0;

private:
    wxWindow* window_;
};

class DocViewTest : public testing::Test {
protected:
    // Set returns the store that was installed before, which the caller owns and has to delete.
    DocViewTest() { delete wxConfigBase::Set(OpenSettingsFile("docview").release()); }
    ~DocViewTest() override
    {
        // Walks a copy, since the list of frames shrinks as frames are destroyed.
        for (DocFrame* frame : std::vector<DocFrame*>(DocFrame::GetFrames())) {
            // The managers are locals of the tests and already gone here, so the frame is detached
            // before it is destroyed.
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Destroy only schedules the deletion of a top-level window; events must run before the
        // list empties.
        zktest::PumpUntil([] { return DocFrame::GetFrames().empty(); });
        delete wxConfigBase::Set(nullptr);
    }

    static wxString Program() { return zk::CurrentAppServices().GetDisplayName() + " " + zk::FileVersionText(); }
    // XDG_CONFIG_HOME must be set, because the result of getenv goes straight into a string. The
    // file name follows from the "docview" given to OpenSettingsFile.
    static std::string SettingsPath() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/docview.conf"; }
};

TEST_F(DocViewTest, MainWindowTitleNamesDocumentProgramAndVersion)
{
    DocManager manager;
    EXPECT_EQ(manager.MakeFrameTitle(nullptr), Program());

    Document document;
    document.SetTitle("COM3[1]");
    auto* frame = new DocFrame(&manager, nullptr, wxID_ANY, "start");
    frame->SetDocument(&document);
    EXPECT_EQ(frame->GetTitle(), "COM3[1] - " + Program());
    // Pins the display name as a literal; the line before takes it from the same service as the
    // code under test.
    EXPECT_EQ(frame->GetTitle(), "COM3[1] - Inverter " + zk::FileVersionText());
    // The frame outlives the local document, so it has to let go of it here. As the sole main
    // window it stays open.
    frame->SetDocument(nullptr);
    EXPECT_FALSE(frame->IsClosing());
}

TEST_F(DocViewTest, ToolFrameTitleHasLabelFrameTitleAndDisplayName)
{
    DocManager manager;
    // The document goes with its last view.
    auto* document = new Document;
    document->SetFilename("/tmp/drive.inv");
    document->Modify(true);
    auto* view = new TestView;
    view->SetDocument(document);

    auto* frame = new DocViewFrame(document, view, nullptr, wxID_ANY, "Parameters");
    EXPECT_EQ(view->GetFrame(), frame);
    // No title is set, so the name comes from the file path without its folder, and "*" marks the
    // modification.
    EXPECT_EQ(frame->GetTitle(), "drive.inv* - Parameters : Inverter");
    frame->SetFrameTitle("ParValue");
    EXPECT_EQ(frame->GetTitle(), "drive.inv* - ParValue : Inverter");
    // The label is used as given: no "*" appears, although the document is still modified.
    frame->SetLabel("other");
    EXPECT_EQ(frame->GetTitle(), "other - ParValue : Inverter");

    wxActivateEvent activate(wxEVT_ACTIVATE, true);
    activate.SetEventObject(frame);
    frame->ProcessWindowEvent(activate);
    EXPECT_EQ(view->activations, "+");

    // Plain delete runs the destructor at once, so the next line can see that the view's frame
    // pointer was cleared.
    delete frame;
    EXPECT_EQ(view->GetFrame(), nullptr);
    // Removing the last view of a modified document would open the question whether to save and
    // block the test.
    document->Modify(false);
    delete view;
}

TEST_F(DocViewTest, LosingTheDocumentClosesASecondMainWindowOnceAndKeepsTheLast)
{
    DocManager manager;
    Document document;
    auto* first = new DocFrame(&manager, nullptr, wxID_ANY, "first");
    auto* second = new DocFrame(&manager, nullptr, wxID_ANY, "second");
    ASSERT_EQ(DocFrame::GetFrames(), (std::vector<DocFrame*>{first, second}));
    first->Show();
    second->Show();

    second->SetDocument(&document);
    CloseCounter closes(second);
    second->SetDocument(nullptr);
    EXPECT_TRUE(second->IsClosing());
    // Repeating the call while the window is closing must not send another close request; the
    // count stays 1.
    second->SetDocument(nullptr);
    EXPECT_EQ(closes.count, 1);
    ASSERT_TRUE(zktest::PumpUntil([&] { return DocFrame::GetFrames().size() == 1; }));
    EXPECT_EQ(DocFrame::GetFrames().front(), first);

    first->SetDocument(&document);
    first->SetDocument(nullptr);
    // The same loss of a document leaves this window open, because no other main window remains.
    EXPECT_FALSE(first->IsClosing());
    // Gives a wrongly sent close request time to take effect before the frames are counted.
    zktest::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(DocFrame::GetFrames().size(), 1u);
}

TEST_F(DocViewTest, CascadeAndFindFrameWithoutDocument)
{
    EXPECT_EQ(DocFrame::FindFrameWithoutDocument(), nullptr);
    DocManager manager;
    Document a;
    Document b;
    Document c;
    a.SetTitle("COM1[1]");
    b.SetTitle("COM2[1]");
    c.SetTitle("COM3[1]");

    auto* first = new DocFrame(&manager, nullptr, wxID_ANY, "first");
    first->Move(100, 80);
    const wxPoint alone = first->GetPosition();
    // With no other main window there is nothing to step away from, so the position stays.
    first->Cascade();
    EXPECT_EQ(first->GetPosition(), alone);
    EXPECT_EQ(DocFrame::FindFrameWithoutDocument(), first);

    auto* second = new DocFrame(&manager, nullptr, wxID_ANY, "second");
    auto* third = new DocFrame(&manager, nullptr, wxID_ANY, "third");
    second->Move(100, 80);
    second->Cascade();
    third->Move(100, 80);
    third->Cascade();
    // One step is 60 each way: 100 + 60 = 160 and 80 + 60 = 140. The third frame also moves one
    // step, not two.
    EXPECT_EQ(second->GetPosition(), wxPoint(160, 140));
    EXPECT_EQ(third->GetPosition(), wxPoint(160, 140));

    first->SetDocument(&a);
    EXPECT_EQ(DocFrame::FindFrameWithoutDocument(), second);
    third->SetDocument(&c);
    // Giving the third frame a document changes nothing: the second is still free and comes first
    // in the list.
    EXPECT_EQ(DocFrame::FindFrameWithoutDocument(), second);
    second->SetDocument(&b);
    EXPECT_EQ(DocFrame::FindFrameWithoutDocument(), nullptr);

    for (DocFrame* frame : DocFrame::GetFrames())
        frame->Show();
    // Optional: pictures are taken only when the variable holds a target path.
    if (const char* shot = std::getenv("ZK_DOCVIEW_SCREENSHOT")) {
        second->Move(130, 110);
        third->Move(160, 140);
        zktest::Pump(std::chrono::milliseconds(300));
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
}

TEST_F(DocViewTest, SaveItemsFollowTheCurrentDocumentsSwitches)
{
    DocManager manager;
    auto* document = new Document;
    manager.AddDocument(document);
    auto* view = new TestView;
    view->SetDocument(document);
    manager.ActivateView(view);
    ASSERT_EQ(manager.GetCurrentDocument(), document);
    document->Modify(true);

    const auto enabled = [&](int id) {
        wxUpdateUIEvent event(id);
        manager.ProcessEvent(event);
        // Checks that a handler really set the state; otherwise GetEnabled would just return the
        // event's default.
        EXPECT_TRUE(event.GetSetEnabled());
        return event.GetEnabled();
    };
    EXPECT_TRUE(enabled(wxID_SAVE));
    EXPECT_TRUE(enabled(wxID_SAVEAS));
    document->SetSaveEnabled(false);
    EXPECT_FALSE(enabled(wxID_SAVE));
    EXPECT_TRUE(enabled(wxID_SAVEAS));
    document->SetSaveAsEnabled(false);
    EXPECT_FALSE(enabled(wxID_SAVEAS));
    // The manager closes its documents when it is destroyed, and a modified one would ask to be
    // saved.
    document->Modify(false);
}

TEST_F(DocViewTest, RecentFilesLiveUnderLastRunFiles)
{
    {
        DocManager manager;
        EXPECT_EQ(manager.GetFileHistory()->GetMaxFiles(), 9u);
        manager.AddFileToHistory("/data/one.inv");
        manager.AddFileToHistory("/data/two.inv");
        manager.AddFileToHistory("/data/three.inv");
    }
    // The manager is gone but the store is still open, so the list must have reached the file by
    // now.
    const std::string text = ReadBytes(SettingsPath());
    EXPECT_NE(text.find("[LastRun/Files]"), std::string::npos) << text;
    for (const char* path : {"/data/one.inv", "/data/two.inv", "/data/three.inv"})
        EXPECT_NE(text.find(path), std::string::npos) << path;

    EXPECT_EQ(text.find("file4"), std::string::npos) << "no empty slots: " << text;

    {
        DocManager again;
        ASSERT_EQ(again.GetFileHistory()->GetCount(), 3u);
        // The newest file comes first: added one, two, three, the list reads three, two, one.
        EXPECT_EQ(again.GetFileHistory()->GetHistoryFile(0), "/data/three.inv");
        EXPECT_EQ(again.GetFileHistory()->GetHistoryFile(2), "/data/one.inv");
        EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Files");
        // Dropping "three" moves "two" to file1 and "one" to file2, which leaves slot 3 to be
        // deleted.
        again.RemoveFileFromHistory(0);
    }
    // A slot that fell out of the list goes, not left as "file3=".
    const std::string shorter = ReadBytes(SettingsPath());
    EXPECT_NE(shorter.find("file2=/data/one.inv"), std::string::npos) << shorter;
    EXPECT_EQ(shorter.find("file3"), std::string::npos) << shorter;
}

TEST_F(DocViewTest, WithoutSettingsStoreTheHistoryIsNeitherReadNorWritten)
{
    delete wxConfigBase::Set(nullptr);
    // For the rest of this test program: every test sets its own store.
    wxConfigBase::DontCreateOnDemand();
    {
        DocManager manager;
        manager.AddFileToHistory("/data/one.inv");
    }
    // Passing false asks for the current store without creating one.
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_FALSE(std::ifstream(SettingsPath()).good());
}

TEST_F(DocViewTest, ClassInformationNames)
{
    // The classes are registered under their bare names, without the namespace.
    EXPECT_STREQ(wxClassInfo::FindClass("DocManager")->GetBaseClassName1(), L"wxDocManager");
    EXPECT_NE(wxClassInfo::FindClass("Document"), nullptr);
    EXPECT_NE(wxClassInfo::FindClass("DocFrame"), nullptr);
    EXPECT_NE(wxClassInfo::FindClass("DocViewFrame"), nullptr);
    EXPECT_TRUE(wxClassInfo::FindClass("DocViewFrame")->IsKindOf(wxCLASSINFO(wxFrame)));
}

} // namespace
} // namespace zkx
