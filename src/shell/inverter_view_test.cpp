/*
 * Runs the views against a real document and document manager, with window makers that build empty
 * frames of distinct types, so that a cast tells which window key was used. The fixture shows one
 * document in a main window; the view tests add tool views to it or to a document of their own.
 * Showing and destroying windows takes turns of the event loop, so the tests that depend on it
 * pump the loop until the effect is there. The last test stands apart from the fixture and
 * compares colours, fonts and image paths with fixed values.
 */
#include "shell/inverter_view.h"

#include "shell/document_presentation.h"
#include "shell/dravik_document.h"
#include "shell/inverter_view_main.h"
#include "shell/inverter_view_parameter.h"
#include "shell/tool_frame_test_support.h"
#include "shell/window_makers.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/docview/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The control, device information, multi-pump and both oscilloscopes' frames
// come from the window libraries above; empty frames of their own kinds take their keys here.
using TestControlFrame = TestToolFrame<struct TestControlFrameKind>;
using TestDeviceInfoFrame = TestToolFrame<struct TestDeviceInfoFrameKind>;
using TestScopeFrameOnline = TestToolFrame<struct TestScopeFrameOnlineKind>;
using TestScopeFrameOffline = TestToolFrame<struct TestScopeFrameOfflineKind>;
using TestInternalScopeFrameOnline = TestToolFrame<struct TestInternalScopeFrameOnlineKind>;
using TestInternalScopeFrameOffline = TestToolFrame<struct TestInternalScopeFrameOfflineKind>;
using TestMultiPumpFrame = TestToolFrame<struct TestMultiPumpFrameKind>;

// Seven keys get a maker. The parameter frame has none here, so the test that needs it installs
// makers of its own. Each maker hands on the request's view, document and parent, which the tests
// later read back from the frame.
WindowMakers MakeViewTestWindows()
{
    WindowMakers makers;
    makers.Set(WindowKey::ControlFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestControlFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::DeviceInfoFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestDeviceInfoFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::OscilloscopeFrameOnline, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestScopeFrameOnline(request.document, request.view, request.parent, request.title, request.name);
    });
    makers.Set(WindowKey::OscilloscopeFrameOffline, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestScopeFrameOffline(request.document, request.view, request.parent, request.title,
                                         request.name);
    });
    makers.Set(WindowKey::InternalOscilloscopeFrameOnline, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestInternalScopeFrameOnline(request.document, request.view, request.parent, request.title,
                                                request.name);
    });
    makers.Set(WindowKey::InternalOscilloscopeFrameOffline, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestInternalScopeFrameOffline(request.document, request.view, request.parent, request.title,
                                                 request.name);
    });
    makers.Set(WindowKey::MultiPumpFrame, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new TestMultiPumpFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    return makers;
}

// A Dravik document without a port shown in its main window.
class ViewTest : public ::testing::Test {
protected:
    ViewTest()
    {
        // The document reaches its manager through the template, and the main view needs that
        // manager to make its window. The template therefore has to be set before OnCreate.
        document->SetDocumentTemplate(docTemplate);
        document->SetTitle("pump.HD");
        // This makes the main view the first in the document's list, the one whose frame becomes
        // the parent of the tool frames.
        main->OnCreate(document, 0);
    }
    ~ViewTest() override
    {
        // The document goes with its last view.
        document->DeleteAllViews();
        // The loop runs over a copy, because the frame list itself shrinks as frames go away.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Destroy only schedules the deletion. Waiting until the list is empty keeps frames from
        // outliving the manager and the makers, which are members of this fixture, or from showing
        // up in the next test.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    zkx::DocFrame* MainFrame() const { return dynamic_cast<zkx::DocFrame*>(main->GetFrame()); }

    // Compares addresses only and never follows the handle, so it may be asked about a frame that
    // is already destroyed.
    bool Listens(void* handle) const
    {
        const auto& listeners = document->Core().Listeners().GetValueListeners();
        return std::any_of(listeners.begin(), listeners.end(), [&](const auto& entry) {
            return entry.handler == handle;
        });
    }

    // The order of the members matters: each installation comes after the object it refers to and
    // is therefore destroyed before it. The manager likewise has to exist before the template is
    // made with it.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    WindowMakers windows = MakeViewTestWindows();
    WindowMakersInstallation windowsInstalled{windows};
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDocument),
                                                   CLASSINFO(InverterViewMain));
    DravikDocument* document = new DravikDocument;
    // Once OnCreate has attached it, the view belongs to the document and is deleted by
    // DeleteAllViews.
    InverterViewMain* main = new InverterViewMain;
};

TEST_F(ViewTest, TheMainViewAttachesTheDocumentToAMainWindowTitledByTheManager)
{
    zkx::DocFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(main->GetViewName(), "InverterViewMain");
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(frame->GetView(), main);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), manager.MakeFrameTitle(document));

    // The second argument asks for the views to be notified, which is how OnChangeFilename comes
    // to set the new title.
    document->SetFilename("/data/drive.HD", true);
    EXPECT_TRUE(frame->GetTitle().StartsWith(document->GetUserReadableName() + " - Inverter ")) << frame->GetTitle();
    // The check above compares the title with the document's own name and would also pass if both
    // were still the old one; this one shows that the name did change.
    EXPECT_NE(document->GetUserReadableName().Find("drive"), wxNOT_FOUND);
}

// Gives every frame type a test with the same signature, so that a case table can hold it as a
// plain function pointer. A null window yields false.
template <typename Frame>
bool Is(wxWindow* window)
{
    return dynamic_cast<Frame*>(window) != nullptr;
}

TEST_F(ViewTest, EachFrameTypeMakesItsFrameTitleAndViewNameUnderTheMainWindow)
{
    struct Case {
        int32_t type;
        const char* viewName;
        const char* title;
        bool (*isItsFrame)(wxWindow*);
    };
    // The document has no port, so both oscilloscopes are expected as their offline frames,
    // although their view names say online.
    const Case cases[] = {
        {InverterView::Control, "control", "Control", Is<TestControlFrame>},
        {InverterView::DeviceInfo, "deviceInfo", "Device Info", Is<TestDeviceInfoFrame>},
        {InverterView::Oscilloscope, "oscilOnline", "Oscilloscope", Is<TestScopeFrameOffline>},
        {InverterView::MultiPump, "multipump", "MultiPump", Is<TestMultiPumpFrame>},
        {InverterView::InternalOscilloscope, "internalOscilOnline", "InternalOscilloscope",
         Is<TestInternalScopeFrameOffline>},
    };
    // The views are not closed between the cases, so each new frame is made while the earlier ones
    // are open.
    for (const Case& c : cases) {
        InverterView* view = CreateInverterView(document, c.type);
        auto* frame = dynamic_cast<InverterDocViewFrame*>(view->GetFrame());
        ASSERT_NE(frame, nullptr) << c.viewName;
        EXPECT_TRUE(c.isItsFrame(frame)) << c.viewName;
        EXPECT_EQ(view->GetViewName(), c.viewName);
        EXPECT_EQ(frame->GetName(), "frame");
        // The parent is the main window in every round, because the main view stays first in the
        // list however many tool views follow.
        EXPECT_EQ(frame->GetParent(), MainFrame()) << c.viewName;
        EXPECT_EQ(frame->GetTitle(), document->GetUserReadableName() + " - " + c.title + " : Inverter");
        EXPECT_TRUE(frame->IsShown()) << c.viewName;
        EXPECT_EQ(frame->GetView(), view);
        EXPECT_EQ(frame->GetInverterDocument(), document);
        EXPECT_TRUE(Listens(frame->GetListenerHandle())) << c.viewName;
        EXPECT_EQ(document->FindView(c.viewName), view);
    }
}

TEST_F(ViewTest, TheOscilloscopesAreOnlineForAPortAndOfflineForStoredDataBothUnderOneName)
{
    // The port has to be set before the views are created, since OnCreate reads it to choose the
    // key.
    document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    InverterView* online = CreateInverterView(document, InverterView::Oscilloscope);
    InverterView* internalOnline = CreateInverterView(document, InverterView::InternalOscilloscope);
    EXPECT_TRUE(Is<TestScopeFrameOnline>(online->GetFrame()));
    EXPECT_TRUE(Is<TestInternalScopeFrameOnline>(internalOnline->GetFrame()));
    EXPECT_EQ(online->GetViewName(), "oscilOnline");
    EXPECT_EQ(internalOnline->GetViewName(), "internalOscilOnline");

    // A default port counts as none. The online views above stay open, and the new view takes the
    // same name as the first, because CreateInverterView does not look for an existing one.
    document->Core().Connection().SetDevicePort(zkx::DevicePort());
    InverterView* offline = CreateInverterView(document, InverterView::Oscilloscope);
    EXPECT_TRUE(Is<TestScopeFrameOffline>(offline->GetFrame()));
    EXPECT_EQ(offline->GetViewName(), "oscilOnline");
}

TEST_F(ViewTest, AFrameAskedForTwiceIsOneFrameRestoredAndActivated)
{
    wxView* first = ShowInverterView(document, InverterView::Control);
    ASSERT_NE(first, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(first->GetFrame());
    ASSERT_NE(frame, nullptr);
    // The window has to be on the screen before it is iconized, otherwise the check for its
    // restoring would prove little.
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Iconize(true);
    EXPECT_EQ(ShowInverterView(document, InverterView::Control), first);
    EXPECT_FALSE(frame->IsIconized());
    // The two are the main view and the control view; a second control view would make it three.
    EXPECT_EQ(document->GetViews().size(), 2u);
}

TEST_F(ViewTest, ClosingAToolFrameLeavesTheDocumentItsMainWindowAndOtherFrames)
{
    InverterView* control = CreateInverterView(document, InverterView::Control);
    InverterView* values = CreateInverterView(document, InverterView::DeviceInfo);
    auto* controlFrame = static_cast<InverterDocViewFrame*>(control->GetFrame());
    // Taken while the frame exists, for the check after its destruction that nothing listens under
    // this handle any more.
    void* controlHandle = controlFrame->GetListenerHandle();
    wxWindow* valuesFrame = values->GetFrame();
    ASSERT_TRUE(zktest::PumpUntil([&] { return controlFrame->IsShownOnScreen(); }));

    bool destroyed = false;
    // Destroy events of child windows travel up to their parent, so the handler compares the
    // window and ignores the others. Skip lets the remaining handlers see the event too.
    controlFrame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        destroyed |= event.GetWindow() == controlFrame;
        event.Skip();
    });
    // True means only that the close was not refused; the destruction follows in a later turn of
    // the loop.
    EXPECT_TRUE(controlFrame->Close());
    ASSERT_TRUE(zktest::PumpUntil([&] { return destroyed; }));

    EXPECT_EQ(document->FindView("control"), nullptr);
    EXPECT_EQ(document->FindView("deviceInfo"), values);
    EXPECT_EQ(values->GetFrame(), valuesFrame);
    EXPECT_TRUE(valuesFrame->IsShown());
    EXPECT_EQ(MainFrame()->GetDocument(), document);
    EXPECT_FALSE(Listens(controlHandle));
    // The other tool frame must still be registered, which shows that the close removed one
    // listener and not all of the document's.
    EXPECT_TRUE(Listens(static_cast<InverterDocViewFrame*>(valuesFrame)->GetListenerHandle()));
}

TEST_F(ViewTest, TheSimulationTypeAndTypesOutsideTheTableReportOnceAndMakeNoFrame)
{
    const auto reports = [&] {
        // Searching backwards from position 0 can match only at the start, so this counts the
        // messages that begin with the code.
        return std::count_if(services.messageBoxes.begin(), services.messageBoxes.end(),
                             [](const auto& box) { return box.message.rfind(L"E99998", 0) == 0; });
    };
    // Type 6 has a row without a window, 10 is one past the last row and -1 lies below the first.
    for (int32_t type : {6, 6, 10, -1}) {
        InverterView* view = CreateInverterView(document, type);
        EXPECT_EQ(view->GetFrame(), nullptr) << type;
        EXPECT_EQ(view->GetViewName(), "InverterView") << type;
        // The failed view stays attached to the document, because SetDocument runs before the type
        // is looked up.
        EXPECT_EQ(view->GetDocument(), document) << type;
    }
    // Four attempts with three different types give three messages.
    EXPECT_EQ(reports(), 3) << "the second 6 is the same cause";
}

TEST_F(ViewTest, AFrameOfADocumentWhoseFirstViewHasNoFrameHasNoParent)
{
    auto* other = new DravikDocument;
    // This view gets no frame but becomes the first in the list, so it is the one asked for the
    // parent of the control frame.
    CreateInverterView(other, InverterView::Simulation);
    InverterView* control = CreateInverterView(other, InverterView::Control);
    ASSERT_NE(control->GetFrame(), nullptr);
    EXPECT_EQ(control->GetFrame()->GetParent(), nullptr);
    // The fixture cleans up only its own document, so this one has to go here together with its
    // views.
    other->DeleteAllViews();
}

TEST_F(ViewTest, AViewOfADocumentOfAnotherKindMakesNothing)
{
    auto* plain = new zkx::Document;
    auto* view = new InverterView(InverterView::Control);
    // OnCreate is called directly because CreateInverterView drops the result that is checked
    // here.
    EXPECT_FALSE(view->OnCreate(plain, 0));
    EXPECT_EQ(view->GetFrame(), nullptr);
    delete view;  // the document goes with it
}

TEST_F(ViewTest, ParameterViewsAreNamedByModeAndAskForTheirFrameWithTheirMode)
{
    std::vector<WindowRequest> requests;
    WindowMakers makers;
    makers.Set(WindowKey::ParameterFrame, [&](const WindowRequest& request) -> InverterDocViewFrame* {
        // The request is a local variable of OnCreate, so a copy is kept to be examined after the
        // view has been created.
        requests.push_back(request);
        // Any frame will do here, since the test looks at the request and the view and not at the
        // kind of frame.
        return new TestDeviceInfoFrame(request.document, request.view, request.parent, request.title, request.name);
    });
    // These makers stand in for the fixture's until the end of the test. Being declared after
    // them, the installation is undone before they are destroyed.
    WindowMakersInstallation installed{makers};
    struct Case {
        int32_t mode;
        const char* viewName;
    };
    // Mode 2 lies between the named modes and has no name of its own: it still gets a frame, and
    // its view takes the class name.
    const Case cases[] = {
        {InverterViewParameter::Parameters, "para"},
        {InverterViewParameter::ParametersAdmin, "paraAdmin"},
        {InverterViewParameter::MmiAdmin, "MMIAdmin"},
        {2, "InverterViewParameter"},
    };
    for (const Case& c : cases) {
        InverterViewParameter* view = CreateParameterView(document, c.mode);
        ASSERT_NE(view->GetFrame(), nullptr) << c.viewName;
        EXPECT_EQ(view->GetViewName(), c.viewName);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().mode, c.mode);
        // No caller can set the second value, so the maker receives the member's initial -1 in
        // every mode.
        EXPECT_EQ(requests.back().secondValue, -1);
        EXPECT_EQ(requests.back().name, "frame");
        EXPECT_EQ(requests.back().document, document);
        EXPECT_EQ(view->GetFrame()->GetParent(), MainFrame());
    }
}

TEST(DocumentPresentation, ColoursFontsAndImagePaths)
{
    struct Case {
        const char* name;
        wxColour colour;
        wxColour expected;
    };
    // Channels 0 to 3 have colours of their own, while 4 and -1 stand for numbers outside that
    // range and give black.
    const Case cases[] = {
        {"text", GetTextColour(), {0, 0, 0}},
        {"modified", GetModifiedTextColour(), {255, 0, 0}},
        {"modified file", GetModifiedFileTextColour(), {0, 0, 0}},
        {"stale", GetStaleValueTextColour(), {144, 144, 144}},
        {"background", GetBackgroundColour(), {255, 255, 255}},
        {"read-only", GetReadOnlyBackgroundColour(), {232, 232, 232}},
        {"highlight", GetHighlightColour(), {255, 255, 0}},
        {"data set 1", GetDataSet1Colour(), {229, 233, 255}},
        {"data set 2", GetDataSet2Colour(), {255, 235, 191}},
        {"compare different", GetCompareDifferentColour(), {255, 216, 0}},
        {"no compare value", GetNoCompareValueColour(), {255, 246, 204}},
        {"invalid", GetInvalidValueColour(), {255, 0, 0}},
        {"channel 0", GetScopeChannelColour(0), {224, 0, 0}},
        {"channel 1", GetScopeChannelColour(1), {0, 0, 255}},
        {"channel 2", GetScopeChannelColour(2), {0, 224, 0}},
        {"channel 3", GetScopeChannelColour(3), {208, 176, 32}},
        {"channel 4", GetScopeChannelColour(4), {0, 0, 0}},
        {"channel -1", GetScopeChannelColour(-1), {0, 0, 0}},
    };
    // The comparison includes the alpha value; the expected colours are written with three parts
    // and are therefore opaque.
    for (const Case& c : cases)
        EXPECT_EQ(c.colour.GetRGBA(), c.expected.GetRGBA()) << c.name << " " << c.colour.GetAsString(wxC2S_CSS_SYNTAX);

    // Equal addresses show that repeated calls return the same font object, and the next line that
    // the two fonts are separate objects even though they share a style.
    EXPECT_EQ(&GetModifiedFont(), &GetModifiedFont());
    EXPECT_NE(&GetModifiedFont(), &GetModifiedFileFont());
    for (const wxFont* font : {&GetModifiedFont(), &GetModifiedFileFont()}) {
        EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_FALSE(font->GetUnderlined());
    }
    EXPECT_TRUE(GetNormalFont().IsOk());

    // Only the end of the path is compared, so the test does not depend on the directory that
    // holds the resources. The argument false selects the inactive image.
    EXPECT_TRUE(GetDataSet1ImagePath(false).EndsWith("/resources/DataSet1_inactive.png"));
    // The address shows that the path is kept and returned by reference, not built anew for each
    // call.
    EXPECT_EQ(&GetDataSet1ImagePath(false), &GetDataSet1ImagePath(false));
    EXPECT_EQ(GetDataSet1ImagePath(false), GetDataSet1ImagePath(false));
    EXPECT_TRUE(GetDataSet1ImagePath(true).EndsWith("/resources/DataSet1.png"));
    EXPECT_TRUE(GetDataSet2ImagePath(true).EndsWith("/resources/DataSet2.png"));
    EXPECT_TRUE(GetDataSet2ImagePath(false).EndsWith("/resources/DataSet2_inactive.png"));
}

} // namespace
