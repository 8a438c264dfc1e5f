// Pictures of the shipped schematic pages over the simulator's document at
// scales 0.5 and 1, a dialog opened from a page, a parameter dialog, and the
// one box of a load with three faulty elements, written to the folder
// ZK_SCHEMATIC_SCREENSHOTS names; skipped without it.

#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_dialog.h"
#include "app/panes/schematic_main_panel.h"
#include "shell/dravik_device_document.h"
#include "model/description_sources.h"
#include "panels/parameter_dialog/parameter_dialog.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/message/message_style.h"
#include "zkx/message/message_box.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Opens the simulator's document for each test and saves pictures of what is on screen. The tests
// assert little about looks; the files are meant to be viewed.
class SchematicScreenshots : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp at once and the test body is not run, but TearDown still is, with
        // document_ null.
        const char* folder = std::getenv("ZK_SCHEMATIC_SCREENSHOTS");
        if (folder == nullptr)
            GTEST_SKIP() << "no screenshot folder";
        out_ = folder;
        services_.SetAccessLevel(3);
        // The description sources are shared by the whole process, so the earlier ones are kept
        // for TearDown to put back.
        previousSources_ = zkx::GetDescriptionSources();
        // The empty wide literal joins with the macro's narrow one into a single wide string, so
        // the macro must expand to a string literal.
        zkx::SetDescriptionSources({L"" ZK_SOURCE_RESOURCES, L"", L"en_US"});
        // The document opens a copy in the temporary folder, so changes saved to its file don't
        // reach the simulator file itself.
        const std::filesystem::path file = folder_.Path() / "@SIMULATOR@.inv";
        std::filesystem::copy_file(SIMULATOR_FILE, file);
        document_ = std::make_unique<DravikDeviceDocument>();
        ASSERT_TRUE(document_->OnOpenDocument(file.wstring()));
        // The link connects while events are pumped, which may take up to 20 seconds; without a
        // connection the test body doesn't run.
        ASSERT_TRUE(zktest::PumpUntil([&] { return document_->Core().Link().IsConnected(); }, 20s));
    }
    void TearDown() override
    {
        // The document is created after the sources are replaced, so its presence means there is
        // something to restore.
        if (document_)
            zkx::SetDescriptionSources(previousSources_);
    }

    // Half a second of events lets pending layout and painting finish before the picture is taken.
    // The name comes without folder or extension, and a failed picture doesn't stop the test.
    void Shoot(const std::string& name)
    {
        zktest::Pump(500ms);
        EXPECT_TRUE(zktest::TakeScreenshot(out_ + "/" + name + ".png")) << name;
    }

    std::string out_;
    zktest::TempFolder folder_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zkx::DescriptionSources previousSources_;
    // Declared last and so destroyed first, while the services it may call are still installed.
    std::unique_ptr<DravikDeviceDocument> document_;
};

// In a small room a page takes its smallest scale, at least the one at which
// its value rows show their texts.
TEST_F(SchematicScreenshots, PagesAtTheirSmallestAndFullScale)
{
    for (const char* page : {"cockpit", "standard", "motor"}) {
        // Three pages in two rooms make six pictures, such as "cockpit-smallest.png" and
        // "cockpit-1.0.png".
        for (const auto& [full, room] : {std::pair{false, wxSize(560, 360)}, std::pair{true, wxSize(1030, 630)}}) {
            SCOPED_TRACE(page);
            panes_test::HostFrame host(room);
            auto* pane = new SchematicMainPanel(std::wstring(L"schematics/") + wxString(page).wc_str() + L".xml",
                                                document_.get(), host.Get());
            host.Dock(pane);
            // The flag is copied by name because a lambda can't capture a structured binding
            // before C++20. In the small room the wait ends as soon as the scale leaves 1.0,
            // whatever the value rows then allow.
            ASSERT_TRUE(zktest::PumpUntil([&, full = full] { return full == (pane->GetScale() == 1.0); }));
            pane->RefreshValues();
            Shoot(std::string(page) + (full ? "-1.0" : "-smallest"));
            // The document serves the next page as well, while this pane goes with its host at the
            // end of the round, so the two are parted first.
            pane->SetDocument(nullptr);
        }
    }
    // The streamed part is evaluated only when the check fails, so an empty list is never indexed.
    EXPECT_TRUE(services_.messageBoxes.empty()) << services_.messageBoxes[0].message;
}

TEST_F(SchematicScreenshots, ANestedDialogAndAParameterDialog)
{
    panes_test::HostFrame host(wxSize(300, 200));
    host.Get()->Show();
    auto* cockpit = new SchematicDialog(document_.get(), L"cockpit.xml", host.Get(), wxID_ANY, wxString());
    cockpit->Move(10, 10);
    // Show returns at once, unlike ShowModal, so all three dialogs can be open together, each the
    // parent of the next.
    cockpit->Show();
    auto* motor = new SchematicDialog(document_.get(), L"motor.xml", cockpit, wxID_ANY, wxString());
    motor->SetSize(200, 150, 700, 480);
    motor->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return motor->IsShownOnScreen(); }));
    Shoot("nested-dialog");
    auto* ramps = new ParameterDialog(document_.get(), 2, motor, wxID_ANY, wxString());
    ramps->Move(420, 260);
    ramps->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return ramps->IsShownOnScreen(); }));
    Shoot("parameter-dialog");
    // Innermost first: a wxWidgets parent deletes its children, so deleting cockpit first would
    // leave the other two pointers dangling.
    delete ramps;
    delete motor;
    delete cockpit;
}

// The type in lower case, the label "parameter:pump" and the unknown tool each give a fault; the
// last text is valid. The load's box is merely recorded, so the test shows it again as a real
// dialog to photograph it.
TEST_F(SchematicScreenshots, ALoadWithThreeFaultsShowsOneBox)
{
    // The picture lies beside the layout under the name its background element gives, so the
    // elements are reached at all; without a picture no items are made and no faults found.
    std::filesystem::copy_file(ZK_SOURCE_FOLDER "/schematics/cockpit.png", folder_.Path() / "faulty.png");
    std::ofstream(folder_.Path() / "faulty.xml")
        << "<schematic scaling=\"auto\">\n<description name=\"Faulty\"/>\n<background src=\"faulty\"/>\n"
           "<control type=\"text\" x=\"10\" y=\"10\" label=\"lower case\"/>\n"
           "<control type=\"Text\" x=\"10\" y=\"40\" label=\"parameter:pump\"/>\n"
           "<control type=\"Tool\" x=\"10\" y=\"70\" tool=\"nope\"/>\n"
           "<control type=\"Text\" x=\"500\" y=\"300\" label=\"Fine\"/>\n</schematic>\n";
    panes_test::HostFrame host(wxSize(1030, 630));
    auto* pane = new SchematicMainPanel((folder_.Path() / "faulty.xml").wstring(), document_.get(), host.Get());
    host.Dock(pane);
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    const auto& box = services_.messageBoxes[0];
    EXPECT_EQ(box.details.size(), 3u);
    std::vector<wxString> details(box.details.begin(), box.details.end());
    // Must be in place before the box opens, since RunMessageBox blocks until the dialog ends. The
    // callback takes the picture while the box is up and then closes it.
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        Shoot("three-faults");
        dialog.EndModal(wxID_CLOSE);
    });
    zkx::RunMessageBox(host.Get(), box.message, &details, box.style);
    EXPECT_TRUE(answer.Answered());
    pane->SetDocument(nullptr);
}

} // namespace
