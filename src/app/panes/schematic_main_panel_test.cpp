#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_main_panel.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using panes_test::HostFrame;

class SchematicMainPanelTest : public testing::Test {
protected:
    SchematicMainPanelTest()
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(1000, 600);
        picture.SetRGB(wxRect(0, 0, 1000, 600), 200, 210, 220);
        picture.SaveFile((folder_.Path() / "picture.png").string(), wxBITMAP_TYPE_PNG);
    }

    std::wstring WriteLayout(const std::string& text)
    {
        const auto path = folder_.Path() / "layout.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path.wstring();
    }

    static std::string Layout(const std::string& rootAttributes, const std::string& picture)
    {
        return "<schematic" + rootAttributes + ">\n <description name=\"Welcome\"/>\n <background src=\"" + picture +
               "\"/>\n <control type=\"Text\" x=\"10\" y=\"10\"/>\n</schematic>\n";
    }

    zktest::TempFolder folder_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
};

TEST_F(SchematicMainPanelTest, ShowsThePictureNamedByTheLayout)
{
    HostFrame host(wxSize(1200, 800));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout("", "picture")), nullptr, host.Get());
    EXPECT_STREQ(pane->GetClassInfo()->GetBaseClassName1(), L"MainPanel");
    EXPECT_EQ(pane->GetName(), "Welcome");
    ASSERT_TRUE(pane->HasPicture());
    EXPECT_EQ(pane->GetSize(), wxSize(1000, 600));
    EXPECT_EQ(pane->GetHostWindow()->GetName(), "panel");
    EXPECT_TRUE(pane->GetHostWindow()->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
    host.Dock(pane);
    EXPECT_EQ(pane->GetScale(), 1.0) << "no auto scaling";
    EXPECT_TRUE(services_.messageBoxes.empty());

    wxWeakRef<wxWindow> hostRef(pane->GetHostWindow());
    pane->Destroy();
    zktest::Pump(50ms);
    EXPECT_FALSE(hostRef);
}

TEST_F(SchematicMainPanelTest, AutoScalingFitsThePictureInTenthSteps)
{
    HostFrame host(wxSize(720, 620));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout(" scaling=\"auto\"", "picture")), nullptr, host.Get());
    EXPECT_TRUE(pane->IsAutoScaling());
    host.Dock(pane);
    ASSERT_TRUE(zktest::PumpUntil([&] { return pane->GetScale() == 0.7; }));
    EXPECT_EQ(pane->GetSize(), wxSize(700, 420));
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, MissingLayoutOrPictureLeavesAnEmptyPaneWithoutMessage)
{
    HostFrame host;
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    for (const std::wstring& path : {(folder_.Path() / "none.xml").wstring(), WriteLayout(Layout("", "gone"))}) {
        SCOPED_TRACE(wxString(path));
        auto* pane = new SchematicMainPanel(path, nullptr, host.Get());
        EXPECT_FALSE(pane->HasPicture());
        EXPECT_EQ(pane->GetBackgroundColour(), workspace);
        pane->Destroy();
    }
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(SchematicMainPanelTest, PictureTakesItsRoomFromTheHeaderAndBrokenDataLeavesThePaneEmptyOnceShown)
{
    // A PNG header of 1000 x 600 over data no decoder takes.
    std::ofstream(folder_.Path() / "broken.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x03\xE8\0\0\x02\x58", 24) << "no picture data";
    HostFrame host(wxSize(1200, 800));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout("", "broken")), nullptr, host.Get());
    EXPECT_TRUE(pane->HasPicture());
    EXPECT_EQ(pane->GetSize(), wxSize(1000, 600));
    host.Dock(pane);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !pane->HasPicture(); }));
    EXPECT_EQ(pane->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    EXPECT_TRUE(services_.messageBoxes.empty());
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, BrokenLayoutReportsE1001WithLineAndColumn)
{
    HostFrame host;
    const std::wstring path = WriteLayout("<schematic>\n <description name=\"n\">\n</schematic>\n");
    auto* pane = new SchematicMainPanel(path, nullptr, host.Get());
    EXPECT_FALSE(pane->HasPicture());
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    const std::wstring& message = services_.messageBoxes[0].message;
    EXPECT_EQ(message.rfind(L"E1001 Error in line 3, column ", 0), 0u) << message;
    EXPECT_NE(message.find(path), std::wstring::npos) << message;
    EXPECT_EQ(services_.messageBoxes[0].style & zk::message_style::kIconMask, zk::message_style::kIconError);
    pane->Destroy();
}

} // namespace
