// Built into a folder of its own with no "resources" beside the program, so
// every tool picture is missing, as on an installation that lost them.
#include "panels/model/tools/tool_table.h"
#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_main_panel.h"
#include "feature_base/items/control_item.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/platform/program_file.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The constructor body runs after every member is built, so folder_ exists when the picture is
// saved. Members go in reverse order, so the host frame is gone before the services its panes
// report to.
class SchematicToolPictureTest : public testing::Test {
protected:
    SchematicToolPictureTest()
    {
        // The handler list is shared by the whole process, so the lookup keeps a further fixture
        // from adding a second PNG handler. AddHandler takes over the new object.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(400, 300);
        picture.SaveFile((folder_.Path() / "picture.png").string(), wxBITMAP_TYPE_PNG);
    }

    SchematicMainPanel* Load(const std::string& toolAttributes)
    {
        // Each call overwrites the same page, so a pane must have read it before the next Load.
        const auto path = folder_.Path() / "page.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << "<schematic><description name=\"Tools\"/><background src=\"picture\"/>\n"
               "<control type=\"Text\" x=\"10\" y=\"10\" label=\"Pump\"/>\n"
               "<control type=\"Tool\" x=\"100\" y=\"100\" tool=\"open\"" +
                   toolAttributes + "/>\n</schematic>\n";
        return new SchematicMainPanel(path.wstring(), nullptr, host_.Get());
    }

    zktest::TempFolder folder_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    panes_test::HostFrame host_{wxSize(600, 500)};
};

TEST_F(SchematicToolPictureTest, AToolWithoutItsPictureIsLeftOutAndNamedInTheLoadsOneBox)
{
    const std::wstring picture = (zk::platform::ProgramFile().parent_path() / "resources" / "open.png").wstring();
    const std::wstring fault =
        L"E1102 Tool 'open' ('" + panels::ToolTableEntry(L"open").GetLabel() + L"') invalid bitmap file '" + picture +
        L"'!";

    SchematicMainPanel* pane = Load("");
    // The page has two controls, a Text and a Tool; one item left means that only the tool was
    // dropped.
    ASSERT_EQ(pane->GetControlItems().size(), 1u) << "the caption stays";
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].details, (std::vector<std::wstring>{L"2 Tool: " + fault}));
    pane->Destroy();

    // A quiet one says nothing more, and the log has the picture once.
    pane = Load(" quietfail=\"1\"");
    EXPECT_EQ(pane->GetControlItems().size(), 1u);
    // Both loads report to the same services_, so a size still at 1 means that the second load
    // added no box.
    EXPECT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(std::count(services_.loggedErrors.begin(), services_.loggedErrors.end(), fault), 1);
    pane->Destroy();
}

} // namespace
