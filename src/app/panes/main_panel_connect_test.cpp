/*
 * Checks the connecting pane's message, its placing and its life together with the scrolled window
 * around it. One test runs through port names of both families, one measures the pane before and
 * after the frame is resized, and one builds it without a document. Panes are made with new,
 * because Destroy deletes them along with their host window.
 */
#include "app/panes/main_panel_connect.h"
#include "app/panes/pane_test_support.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <gtest/gtest.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using panes_test::Family;
using panes_test::HostFrame;
using panes_test::MakeDocument;
using panes_test::Texts;

TEST(MainPanelConnectTest, TextNamesTheDeviceAndItsPort)
{
    // Names come from the brand texts, so the expected messages follow them.
    const std::wstring device = zkx::texts::brand::Device.GetText();
    const std::wstring device2 = zkx::texts::brand::Device2.GetText();
    struct Case {
        Family family;
        std::wstring port;
        std::wstring text;
    };
    // The index in COM3[2] stays in the text, while the question mark before the IP address does
    // not.
    const std::vector<Case> cases = {
        {Family::kDravik, L"serial.ziv:COM3", L"Trying to connect to '" + device + L"' device on port 'COM3' ..."},
        {Family::kDravik, L"serial.ziv:COM3[2]",
         L"Trying to connect to '" + device + L"' device on port 'COM3[2]' ..."},
        {Family::kDravik, L"tcp.ziv:?192.168.0.10",
         L"Trying to connect to '" + device + L"' device with IP address '192.168.0.10' ..."},
        {Family::kSolvane, L"serial.ziv:COM7",
         L"Trying to connect to '" + device2 + L"' device on port 'COM7' ..."},
    };
    HostFrame host;
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.port));
        auto document = MakeDocument(c.family, c.port);
        auto* pane = new MainPanelConnect(document.get(), host.Get());
        EXPECT_EQ(Texts(pane), (std::vector<wxString>{"Connecting Device", c.text}));
        // The document ends with this pass of the loop, so the pane lets go of it first.
        pane->SetDocument(nullptr);
        pane->Destroy();
    }
}

TEST(MainPanelConnectTest, PaneSitsCentredInItsScrolledWindowWithAFixedSize)
{
    HostFrame host(wxSize(500, 400));
    auto document = MakeDocument(Family::kDravik, L"tcp.ziv:?192.168.0.10");
    auto* pane = new MainPanelConnect(document.get(), host.Get());
    EXPECT_FALSE(pane->IsShown()) << "created hidden";
    wxWindow* window = pane->GetHostWindow();
    EXPECT_EQ(window, pane->GetParent());
    EXPECT_EQ(window->GetName(), "panel");
    EXPECT_TRUE(window->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
    EXPECT_EQ(pane->GetMinSize(), pane->GetSizer()->GetMinSize() + wxSize(50, 50));
    const wxSize built = pane->GetSize();
    EXPECT_EQ(pane->GetMinSize(), built);
    EXPECT_EQ(pane->GetMaxSize(), built);

    host.Dock(pane);
    const wxRect rect = pane->GetRect();
    // Integer halves may round differently, hence the tolerance of one pixel.
    EXPECT_NEAR(rect.x + rect.width / 2, window->GetClientSize().x / 2, 1);
    EXPECT_NEAR(rect.y + rect.height / 2, window->GetClientSize().y / 2, 1);
    // A larger window must not stretch the pane; pumping lets the resize events through.
    host.Get()->SetClientSize(900, 700);
    zktest::Pump(200ms);
    EXPECT_EQ(pane->GetSize(), built);

    // A weak reference turns null once its window is deleted.
    wxWeakRef<wxWindow> hostRef(window);
    pane->SetDocument(nullptr);
    pane->Destroy();
    zktest::Pump(50ms);
    EXPECT_FALSE(hostRef) << "the scrolled window goes with the pane";
}

TEST(MainPanelConnectTest, WithoutDocumentOnlyTheTitleShows)
{
    HostFrame host;
    auto* pane = new MainPanelConnect(nullptr, host.Get());
    EXPECT_EQ(Texts(pane), (std::vector<wxString>{"Connecting Device"}));
    pane->Destroy();
}

} // namespace
