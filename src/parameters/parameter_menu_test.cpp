/*
 * Tests the menu against a real document and frame, with the file dialog, message boxes and
 * configuration replaced by recording or in-memory ones. The fixture writes two files from the
 * document's parameters and then changes the value, so a compare value can be told from the
 * current one. The tests send menu and update events to the frame, as the menu's bindings expect,
 * and read the results from the document, the recorded boxes and the notices.
 */
#include "parameters/parameter_menu.h"

#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_family.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/document_notification_ids.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sstream.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr zkx::NativeID kCompared = 0x20021;

// Reports the Dravik family, which makes the file dialog's filters take their Dravik branch.
class CompareMenuCore : public zkx::InverterDocumentCore {
public:
    explicit CompareMenuCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    const zkx::DriveFamily& Family() const override { return dravik::DravikFamily::Instance(); }
};

// Answers the file dialog with a preset path and keeps each request for checking; an empty path
// acts as a cancelled dialog.
class CompareFileAnswer : public FrameDialogs {
public:
    wxString path;
    std::vector<FileChoice> asked;
    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        asked.push_back(choice);
        return path;
    }
};

// The document's notices as a window receives them.
class NoticeRecorder : public wxEvtHandler {
public:
    NoticeRecorder() { Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& event) { notices.push_back(event.GetInt()); }); }
    std::vector<int> notices;
};

class ParameterMenuTest : public testing::Test {
protected:
    ParameterMenuTest()
    {
        // An empty in-memory configuration keeps the user's stored folder out of the test. Set
        // returns the configuration installed before, which then belongs to the caller and is
        // deleted.
        wxStringInputStream empty("");
        delete wxConfigBase::Set(new wxFileConfig(empty));
        zkx::InverterDocumentCore& core = document_.Core();
        core.GetParameters()->CreateAndSet(kCompared, L"value", zk::VariantValue(70.0),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        core.GetParameters()->CreateAndSet(kCompared, L"value_2", zk::VariantValue(30.0),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        EXPECT_TRUE(core.Files().WriteParameterFile(PathOf("set.inv"), dravik::MakeDravikFileHeader()));
        // Holds the same parameters as the first file, so only the header makes it a file of
        // another kind.
        EXPECT_TRUE(core.Files().WriteParameterFile(PathOf("scope.osc"), dravik::MakeDravikScopeFileHeader()));
        // The files hold 70 and the document now 50, so a compare value of 70 can only have come
        // from a file.
        core.GetParameters()->SetProperty(kCompared, L"value", zk::VariantValue(50.0),
                                          zk::PropertySetMode::kCreateOrStore, nullptr);
        core.Listeners().AddValueListener(&notices_, 6001, zkx::document_notification::kCompareValuesOrDataSet);
        frame_ = new wxFrame(nullptr, wxID_ANY, "compare");
        menu_ = std::make_unique<ParameterMenu>(frame_, &document_);
    }
    ~ParameterMenuTest() override
    {
        // The menu goes while the frame still exists, so its bindings are removed from a live
        // window. Destroy only schedules the frame's deletion, and the pump lets it happen before
        // the document and the other members go.
        menu_.reset();
        frame_->Destroy();
        zktest::Pump(50ms);
        delete wxConfigBase::Set(nullptr);
    }

    std::wstring PathOf(const char* name) const { return (folder_.Path() / name).wstring(); }
    void Choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame_->ProcessWindowEvent(event);
    }
    bool Enabled(int id)
    {
        // The event starts out disabled, so false comes back both when a handler disables the
        // command and when no handler answers.
        wxUpdateUIEvent update(id);
        frame_->ProcessWindowEvent(update);
        return update.GetEnabled();
    }
    // The fallback of -1 stands for no compare value.
    double CompareValue() const { return document_.Core().Values().GetDouble(kCompared, L"compare_value", -1.0); }

    // The order of the members matters: services_ and answers_ are built before the installations
    // that refer to them and destroyed after them.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::TempFolder folder_{"compare-menu"};
    InverterDocument document_{[](zkx::DocumentShell& shell) { return std::make_unique<CompareMenuCore>(shell); }};
    NoticeRecorder notices_;
    CompareFileAnswer answers_;
    FrameDialogsInstallation installed_{answers_};
    wxFrame* frame_;
    std::unique_ptr<ParameterMenu> menu_;
};

TEST_F(ParameterMenuTest, ADravikParameterFileSetsTheCompareValuesAndOffEmptiesThem)
{
    EXPECT_FALSE(Enabled(ParameterMenu::kCompareOffId));
    EXPECT_FALSE(Enabled(ParameterMenu::kCompareWithFactorySettingsId)) << "no factory settings file";
    answers_.path = PathOf("set.inv");
    Choose(ParameterMenu::kCompareWithFileId);
    ASSERT_EQ(answers_.asked.size(), 1u);
    EXPECT_EQ(answers_.asked[0].title, "Select compare file");
    EXPECT_NE(answers_.asked[0].wildcard.find("*.inv"), wxString::npos);
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << box.message;
    EXPECT_EQ(CompareValue(), 70.0);
    EXPECT_TRUE(Enabled(ParameterMenu::kCompareOffId));
    // Takes in the notice of the first comparison now; arriving after the clear below, it would
    // spoil the exact check at the end.
    zktest::PumpUntil([&] { return !notices_.notices.empty(); }, 1s);

    // The folder is offered again; a file of another kind changes nothing.
    answers_.path = PathOf("scope.osc");
    Choose(ParameterMenu::kCompareWithFileId);
    EXPECT_EQ(answers_.asked.back().folder, wxString(folder_.Path().string()));
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E10208 Invalid type. File = '" + PathOf("scope.osc") + L"'!");
    EXPECT_EQ(CompareValue(), 70.0);

    notices_.notices.clear();
    Choose(ParameterMenu::kCompareOffId);
    EXPECT_EQ(CompareValue(), -1.0);
    EXPECT_FALSE(Enabled(ParameterMenu::kCompareOffId));
    zktest::PumpUntil([&] { return !notices_.notices.empty(); }, 1s);
    // One entry exactly: switching the comparison off sends a single notice.
    EXPECT_EQ(notices_.notices, std::vector<int>{static_cast<int>(zkx::document_notification::kCompareValuesOrDataSet)});
}

TEST_F(ParameterMenuTest, TheMenuOffersDataSetsAndFactorySettingsOnlyWithDataSets)
{
    struct Case {
        bool dataSets;
        std::vector<int> compareIds;
    };
    const Case cases[] = {
        {true, {6037, 6038, 6039, wxID_SEPARATOR, 6032, 6030}},
        {false, {6037, 6039, wxID_SEPARATOR, 6032}},
    };
    for (const Case& c : cases) {
        wxMenu menu;
        ParameterMenu::AppendItems(&menu, true, c.dataSets);
        // Export, data sets and compare make three entries; without data sets there are two.
        ASSERT_EQ(menu.GetMenuItemCount(), c.dataSets ? 3u : 2u);
        EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), 6010);
        // The compare submenu is appended last, so its position follows from the count.
        const wxMenu* compare = menu.FindItemByPosition(menu.GetMenuItemCount() - 1)->GetSubMenu();
        ASSERT_NE(compare, nullptr);
        std::vector<int> ids;
        for (const wxMenuItem* item : compare->GetMenuItems())
            ids.push_back(item->GetId());
        EXPECT_EQ(ids, c.compareIds);
    }
    // A null menu must simply be ignored.
    ParameterMenu::AppendItems(nullptr, true, true);
}

TEST_F(ParameterMenuTest, TheBindingsGoWithTheMenu)
{
    menu_.reset();
    wxCommandEvent off(wxEVT_MENU, ParameterMenu::kCompareOffId);
    // False means that no handler took the event, so the binding is gone from the frame. The
    // fixture's later reset of the empty pointer does nothing.
    EXPECT_FALSE(frame_->ProcessWindowEvent(off));
}

} // namespace
