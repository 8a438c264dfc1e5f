/*
 * Runs real schematic dialogs, never shown, against a window table that only records what is asked
 * of it. Commands are sent to the pane and climb to the dialog; the tests then look at three
 * places: the recorded requests, the commands that reached the parent frame, and the log lines.
 * The fixture installs its services and its window table before it makes the document and the
 * frame, and a test deletes its dialog before the fixture goes.
 */
#include "app/panes/app_pane_windows.h"
#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_dialog.h"
#include "app/panes/schematic_main_panel.h"
#include "shell/window_makers.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/log/run_log.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The dialogs a schematic dialog asks the window table for, not shown.
struct RequestedDialog {
    WindowKey key;
    int group;
    std::wstring path;
    wxWindow* parent;
    InverterDocument* document;
};

class SchematicDialogTest : public testing::Test {
protected:
    SchematicDialogTest()
    {
        for (const WindowKey key : {WindowKey::ParameterDialog, WindowKey::SchematicDialog}) {
            // Stands in for opening a dialog: it notes the request and returns wxID_OK at once, so
            // no modal loop holds up the test. The key is captured by value because it changes
            // with the loop.
            makers_.Set(key, [this, key](const WindowRequest& request) {
                requested_.push_back({key, request.group, request.path, request.parent, request.document});
                return static_cast<int>(wxID_OK);
            });
        }
        // Catches a command that gets past the dialog; the list must stay empty.
        parent_->Bind(zkxEVT_COMMAND, [this](zkxCommandEvent& event) { reachedParent_.push_back(event.GetString()); });
    }
    ~SchematicDialogTest() override { parent_->Destroy(); }

    // The order of the members matters. An installation follows the object it refers to and is
    // therefore undone before that object goes, and the document is made after both are in place.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    WindowMakers makers_;
    WindowMakersInstallation makersInstallation_{makers_};
    std::unique_ptr<InverterDocument> document_ = panes_test::MakeDocument();
    wxFrame* parent_ = new wxFrame(nullptr, wxID_ANY, "main");
    std::vector<RequestedDialog> requested_;
    std::vector<wxString> reachedParent_;
};

TEST_F(SchematicDialogTest, ShowsALayoutOfTheFolderTitledAfterDocumentAndLayout)
{
    document_->SetTitle("Drive 1");
    auto* dialog = new SchematicDialog(document_.get(), L"welcome.xml", parent_, wxID_ANY, wxString());
    SchematicMainPanel* pane = dialog->GetPane();
    EXPECT_EQ(pane->GetDocument(), document_.get());
    EXPECT_EQ(pane->GetName(), "Welcome");
    EXPECT_NE(pane->GetLayoutPath().find(L"/schematics/welcome"), std::wstring::npos) << pane->GetLayoutPath();
    // Built from the document's title, the name in the layout's description and the program's
    // display name, because the title passed in was empty.
    EXPECT_EQ(dialog->GetTitle(), "Drive 1 - Welcome : Inverter");
    EXPECT_EQ(dialog->GetName(), "frame");
    EXPECT_EQ(dialog->GetSize(), wxSize(SchematicDialog::kWidth, SchematicDialog::kHeight));
    // The pane fills the dialog once it shows.
    EXPECT_TRUE(pane->IsShown());
    EXPECT_TRUE(pane->GetHostWindow()->IsShown());
    // Deleted directly and not through Destroy, so the pane has left the document by the next
    // line.
    delete dialog;

    // A title of its own is kept, while the toolkit's default name "dialog" becomes "Schematic".
    auto* titled = new SchematicDialog(document_.get(), L"welcome.xml", parent_, wxID_ANY, "Own", wxDefaultPosition,
                                       wxDefaultSize, SchematicDialog::kStyle, "dialog");
    EXPECT_EQ(titled->GetTitle(), "Own");
    EXPECT_EQ(titled->GetName(), "Schematic");
    delete titled;
}

TEST_F(SchematicDialogTest, OpensGroupsAndLayoutsItselfAndSwallowsEveryOtherCommand)
{
    auto* dialog = new SchematicDialog(document_.get(), L"welcome.xml", parent_, wxID_ANY, wxString());
    // Of these eight commands only the first and the last open something, so the requests are
    // expected in that order. The others fail by argument count, by upper case, by a path out of
    // the folder or by an unknown name.
    for (const char* text : {"parameter(0x10)", "schematic(a,b)", "Schematic(x)", "schematic(../x.xml)",
                             "schematic(/etc/x.xml)", "add2sidebar(196613)", "parameterpanel(5)",
                             "schematic(detail.xml)"}) {
        zkxCommandEvent command{wxString(text)};
        // Sent to the pane, not the dialog, so the command has to climb to the dialog as one from
        // an item does.
        dialog->GetPane()->GetEventHandler()->ProcessEvent(command);
    }
    // Gives a command that was queued for later the chance to reach the parent before the list is
    // checked.
    zktest::Pump(20ms);
    EXPECT_TRUE(reachedParent_.empty());
    // Stops the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(requested_.size(), 2u);
    EXPECT_EQ(requested_[0].key, WindowKey::ParameterDialog);
    EXPECT_EQ(requested_[0].group, 16);
    EXPECT_EQ(requested_[1].key, WindowKey::SchematicDialog);
    EXPECT_EQ(requested_[1].path, L"detail.xml");
    for (const RequestedDialog& request : requested_) {
        EXPECT_EQ(request.parent, dialog);
        EXPECT_EQ(request.document, document_.get());
    }
    // A link out of the folder is told in the log, with the layout it came from.
    const std::deque<std::wstring> lines = zk::GetLogLines();
    // Both the command and the layout's name must stand in the same log line.
    const auto told = [&](const std::wstring& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
            return line.find(part) != std::wstring::npos && line.find(L"welcome") != std::wstring::npos;
        });
    };
    EXPECT_TRUE(told(L"'schematic(../x.xml)'"));
    EXPECT_TRUE(told(L"'schematic(/etc/x.xml)'"));
    // A name with the wrong case is an unknown command and leaves no trace in the log, unlike a
    // refused path.
    EXPECT_FALSE(told(L"'Schematic(x)'"));
    delete dialog;
}

// Checks only that the program's own table has an entry for the dialog; nothing is opened.
TEST_F(SchematicDialogTest, TheWindowTableOpensTheDialog)
{
    WindowMakers program;
    AddAppPaneWindows(program);
    EXPECT_TRUE(program.Has(WindowKey::SchematicDialog));
}

} // namespace
