/*
 * Tests the items that show no value: their registry, placement, colours, clicks, pictures and
 * requests to the drive. Each fixture is or extends ItemHost, which shows a real frame and lets
 * the tests create items by type name on its panel. Input is simulated by handing events straight
 * to an item. Effects come back as recorded commands and links, as item properties or as pixels on
 * the screen. Posted events and painting need the event loop, so the tests pump it or wait before
 * they look.
 */
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_clickable.h"
#include "feature_base/items/control_item_image.h"
#include "feature_base/items/control_item_placeholders.h"
#include "feature_base/items/control_item_registry.h"
#include "panels/model/items/control_item_type_names.h"
#include "panels/panel_windows.h"
#include "support/gui_driver.h"
#include "support/temp_folder.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Takes the place of the frame's dialogs, so a link is noted down and no browser starts.
class LinkRecorder : public FrameDialogs {
public:
    void OpenInDefaultApplication(const wxString& pathOrUrl) override { opened.push_back(pathOrUrl); }
    std::vector<wxString> opened;
};

// A shown frame whose panel records the command events its items post.
struct ItemHost : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        // Fills the item registry, without which Make would find no type.
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(400, 300));
        panel = new zkx::test::TwoColourPanel(frame);
        panel->SetSize(frame->GetClientSize());
        panel->Bind(zkxEVT_COMMAND, [this](zkxCommandEvent& event) { commands.push_back(event.GetString()); });
        // Pixel tests read the screen, so the panel has to be visible before a test begins.
        ASSERT_TRUE(zkx::test::WaitShown(panel));
    }
    // Takes the panel and the items on it along, so tests need not delete what they make.
    void TearDown() override { frame->Destroy(); }

    // Makes the item without a document and returns null for an unknown type name.
    ControlItem* Make(const wxString& type, const zk::PropertyMap& attributes, const wxSize& size = wxDefaultSize)
    {
        return CreateControlItem(type, attributes, nullptr, panel, wxID_ANY, wxDefaultPosition, size, 0, "item");
    }
    // Calls the handler directly, so the item has dealt with the event on return and the real
    // mouse pointer plays no part. Only what the item posts in turn needs the event loop.
    void Send(wxWindow* item, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(item);
        item->GetEventHandler()->ProcessEvent(event);
    }

    // Has to stand before the installation, which refers to it: members are destroyed in reverse
    // order, so the recorder outlives its use.
    LinkRecorder links;
    FrameDialogsInstallation installation{links};
    wxFrame* frame = nullptr;
    zkx::test::TwoColourPanel* panel = nullptr;
    std::vector<wxString> commands;
};

// Lets a test write its attributes as a braced list of names and values of mixed types.
zk::PropertyMap Attributes(const std::map<std::wstring, zk::VariantValue>& values)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : values)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

using ControlItemRegistryTest = ItemHost;

TEST_F(ControlItemRegistryTest, RegistryHoldsExactlyTheNamedTypesInTheirOrder)
{
    std::vector<std::wstring> registered;
    for (const auto& factory : ControlItemRegistry::Get().GetFactories())
        registered.push_back(factory->GetTypeName().ToStdWstring());
    // Compares whole lists, so a type that is missing, added or out of order fails the test.
    const std::vector<std::wstring> named(panels::kControlItemTypeNames.begin(), panels::kControlItemTypeNames.end());
    EXPECT_EQ(registered, named);
}

TEST_F(ControlItemRegistryTest, TypesAreFoundByTheirExactNameAndRegisteredOnce)
{
    // SetUp has already done this once, so here the registration runs again and must not add a
    // type twice.
    WindowMakers again;
    AddPanelWindows(again);
    std::map<wxString, int> seen;
    for (const auto& factory : ControlItemRegistry::Get().GetFactories())
        ++seen[factory->GetTypeName()];
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    for (const char* name : {"Dummy", "Spacer", "Rect", "Image"})
        EXPECT_NE(ControlItemRegistry::Get().Find(name), nullptr) << name;
    // Names are compared as they stand: a blank before or after, a small first letter or an empty
    // name gives no item.
    for (const char* name : {"Text ", "spacer", "Spacer ", " Rect", ""})
        EXPECT_EQ(Make(name, zk::PropertyMap()), nullptr) << '"' << name << '"';

    // A Dummy takes no room: the 50 by 50 asked for here becomes 0 by 0, and the item does not
    // count as ok or real.
    ControlItem* dummy = Make("Dummy", zk::PropertyMap(), wxSize(50, 50));
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->IsOk());
    EXPECT_FALSE(dummy->IsRealItem());
    EXPECT_EQ(dummy->GetSize(), wxSize(0, 0));
    ControlItem* spacer = Make("Spacer", zk::PropertyMap());
    ASSERT_NE(spacer, nullptr);
    EXPECT_TRUE(spacer->IsOk());
    // The Spacer was given no size, so this is its own default.
    EXPECT_EQ(spacer->GetBestSize(), wxSize(100, 30));
    EXPECT_EQ(spacer->GetBackgroundColour(), wxColour(220, 223, 229));
    EXPECT_FALSE(spacer->ShowsDeviceValue());
}

using ControlItemLayout = ItemHost;

TEST_F(ControlItemLayout, ApplyLayoutScalesAndPlacesByTheAnchor)
{
    struct Case {
        std::map<std::wstring, zk::VariantValue> attributes;
        double scale;
        wxRect expected;
    };
    // The anchor says which point of the item lies at x, y. Centred, a width of 21 gives 100 - 10
    // = 90 and a height of 11 gives 50 - 5 = 45. At the bottom right, 100 - 40 = 60 and 100 - 20 =
    // 80. "Center" with a capital is not known, so the top left corner is used. At scale 0.5
    // fractions are cut off: 7 becomes 3 and 101 becomes 50. With "scaling" set to "no" the
    // position doubles, but the size stays the 33 by 22 of the creation.
    const std::vector<Case> cases = {
        {{{L"x", 100}, {L"y", 50}, {L"width", 21}, {L"height", 11}, {L"anchor", L"center"}}, 1.0, {90, 45, 21, 11}},
        {{{L"x", 100}, {L"y", 100}, {L"width", 40}, {L"height", 20}, {L"anchor", L"bottom right"}}, 1.0,
         {60, 80, 40, 20}},
        {{{L"x", 100}, {L"y", 100}, {L"width", 40}, {L"height", 20}, {L"anchor", L"Center"}}, 1.0,
         {100, 100, 40, 20}},
        {{{L"x", 10}, {L"y", 7}, {L"width", 101}, {L"height", 30}}, 0.5, {5, 3, 50, 15}},
        {{{L"x", 10}, {L"y", 7}, {L"width", 101}, {L"height", 30}, {L"scaling", L"no"}}, 2.0, {20, 14, 33, 22}},
    };
    // ApplyLayout takes the origin in screen coordinates, while the expected rectangles are
    // relative to the panel.
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x);
        ControlItem* item = Make("Spacer", Attributes(c.attributes), wxSize(33, 22));
        ASSERT_NE(item, nullptr);
        item->ApplyLayout(c.scale, origin.x, origin.y);
        EXPECT_EQ(item->GetRect(), c.expected);
        // The way back: from its present place the item must find the origin it was laid out with.
        EXPECT_EQ(item->GetPlacementOrigin(c.scale), origin);
        item->Destroy();
    }
}

// At scale 1.5 the anchor lies at (300, 150) and the item measures 60 by 30, so it starts at (240,
// 120) and its last pixel is (299, 149). Enlarged to 90 by 45 it must start at (210, 105) to end
// on that same pixel.
TEST_F(ControlItemLayout, OriginTakenBeforeAResizeKeepsTheAnchorPoint)
{
    ControlItem* item = Make("Spacer", Attributes({{L"x", 200}, {L"y", 100}, {L"width", 40}, {L"height", 20},
                                                   {L"anchor", L"bottom right"}}));
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    item->ApplyLayout(1.5, origin.x, origin.y);
    const wxPoint corner = item->GetRect().GetBottomRight();
    // Has to be read before SetSize, because it is worked out from the item's present rectangle.
    const wxPoint found = item->GetPlacementOrigin(1.5);
    item->SetSize(90, 45);
    item->Place(1.5, found.x, found.y);
    EXPECT_EQ(item->GetRect().GetBottomRight(), corner);
}

TEST_F(ControlItemLayout, BackgroundWordsAndColourTexts)
{
    // The number 5 is none of the background words. A Rect is not transparent with it, and a Dummy
    // shows its parent's colour.
    EXPECT_EQ(Make("Rect", Attributes({{L"background", 5}}))->IsTransparent(), false);
    ControlItem* inherit = Make("Dummy", Attributes({{L"background", 5}}));
    EXPECT_EQ(inherit->GetBackgroundStyle(), wxBG_STYLE_SYSTEM);
    EXPECT_EQ(inherit->GetBackgroundColour(), panel->GetBackgroundColour());
    ControlItem* transparent = Make("Dummy", Attributes({{L"background", L"transparent"}}));
    EXPECT_TRUE(transparent->IsTransparent());
    EXPECT_EQ(transparent->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // The text gives red, green and blue as two hex digits each.
    EXPECT_EQ(Make("Dummy", Attributes({{L"background", L"#102030"}}))->GetBackgroundColour(),
              wxColour(0x10, 0x20, 0x30));
}

// An item shows its parent's colours whether the parent has colours of its
// own or the defaults, and so does the caption of a Text item.
TEST_F(ControlItemLayout, ItemsAndTheirCaptionsShowTheParentsColours)
{
    // A child of the panel, so it goes with the frame.
    auto* coloured = new wxPanel(panel);
    coloured->SetBackgroundColour(wxColour(0x20, 0x30, 0x40));
    coloured->SetForegroundColour(wxColour(0xF0, 0xE0, 0xD0));
    for (wxWindow* parent : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(coloured)}) {
        // Both words must give the parent's colours, with either parent.
        for (const wchar_t* background : {L"inherit", L"transparent"}) {
            SCOPED_TRACE(testing::Message() << (parent == coloured ? "own colours, " : "defaults, ") << background);
            ControlItem* item =
                CreateControlItem("Text", Attributes({{L"label", L"Caption"}, {L"background", background}}), nullptr,
                                  parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "item");
            ASSERT_TRUE(item->IsOk());
            EXPECT_EQ(item->GetBackgroundColour(), parent->GetBackgroundColour());
            EXPECT_EQ(item->GetForegroundColour(), parent->GetForegroundColour());
            // The caption is found by its window name, since the item is only known here as a
            // ControlItem.
            wxWindow* caption = item->FindWindow("staticText");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->GetForegroundColour(), parent->GetForegroundColour());
        }
    }
}

using ControlItemClicks = ItemHost;

TEST_F(ControlItemClicks, ReleaseOverTheItemRunsItsCommandOnce)
{
    ControlItem* rect = Make("Rect", Attributes({{L"command", L"schematic(x.xml)"}, {L"width", 40}, {L"height", 20}}));
    ASSERT_TRUE(rect->IsOk());
    EXPECT_EQ(rect->GetSize(), wxSize(40, 20));
    // The pointer has to be over the item when the button comes up, so the test enters first.
    Send(rect, wxEVT_ENTER_WINDOW);
    Send(rect, wxEVT_LEFT_DOWN);
    Send(rect, wxEVT_LEFT_UP);
    // The command is posted, not run inside the release, so the list fills only once the loop has
    // run.
    zktest::Pump(50ms);
    EXPECT_EQ(commands, std::vector<wxString>{"schematic(x.xml)"});

    // Pressed inside, released outside: nothing.
    commands.clear();
    Send(rect, wxEVT_LEFT_DOWN);
    Send(rect, wxEVT_LEAVE_WINDOW);
    Send(rect, wxEVT_LEFT_UP);
    // Pumped here as well, so that a command sent by mistake has time to arrive and fail the test.
    zktest::Pump(50ms);
    EXPECT_TRUE(commands.empty());

    // The pointer has left the item by now, so the keys must work without hovering. Each of the
    // two gives one command, hence 2 below.
    for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
        wxKeyEvent press(wxEVT_CHAR);
        press.m_keyCode = key;
        rect->GetEventHandler()->ProcessEvent(press);
    }
    zktest::Pump(50ms);
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(ControlItemClicks, LinksOpenInTheBrowserAndOtherTextsArePosted)
{
    struct Case {
        const wchar_t* command;
        bool link;
    };
    for (const Case& c : {Case{L"http://example.org/a", true}, Case{L"https://example.org/b", true},
                          Case{L"HTTP://example.org/c", false}, Case{L"parameter(3)", false}}) {
        SCOPED_TRACE(c.command);
        links.opened.clear();
        commands.clear();
        // The cast is not checked at run time; it relies on "Rect" being a ControlItemClickable.
        auto* rect = static_cast<ControlItemClickable*>(Make("Rect", Attributes({{L"command", c.command}})));
        rect->RunCommand();
        zktest::Pump(30ms);
        EXPECT_EQ(links.opened, c.link ? std::vector<wxString>{c.command} : std::vector<wxString>{});
        // The two lists exclude each other: a command is either opened or posted, never both.
        EXPECT_EQ(commands, c.link ? std::vector<wxString>{} : std::vector<wxString>{c.command});
    }
    // No command: inert.
    commands.clear();
    ControlItem* inert = Make("Rect", zk::PropertyMap());
    Send(inert, wxEVT_ENTER_WINDOW);
    Send(inert, wxEVT_LEFT_UP);
    zktest::Pump(30ms);
    EXPECT_TRUE(commands.empty());
    // Without a command the item does not even take on the hovered state, so no frame would invite
    // a click.
    EXPECT_FALSE(static_cast<ControlItemClickable*>(inert)->IsHovered());
}

// The item is 80 by 60 at (20, 20). Counted from its corner, columns 0 to 2 are blue and column 3
// is not; on the right, columns 77 and 79 are probed. At the bottom, row 59 is blue and row 56 is
// not, which leaves rows 57 to 59 for the frame.
TEST_F(ControlItemClicks, HoverFrameIsThreePixelsOfTheSelectedColour)
{
    const wxPoint at(20, 20);
    ControlItem* rect = Make("Rect", Attributes({{L"command", L"x()"}, {L"width", 80}, {L"height", 60},
                                                 {L"selected", uint32_t{0xFF0000FF}}, {L"border", uint32_t{0}}}));
    rect->Move(at);
    const wxColour blue(0, 0, 255);
    const wxColour under = zkx::test::TwoColourPanel::kLeft;
    // Waits for the picture without a frame first, so that the blue found later can only come from
    // hovering.
    ASSERT_TRUE(zkx::test::WaitForPixel(panel, at.x + 1, at.y + 30, under));
    Send(rect, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x, at.y + 30, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 1, at.y + 30, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 2, at.y + 30, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 3, at.y + 30, under));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 77, at.y + 30, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 79, at.y + 30, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 40, at.y + 59, blue));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 40, at.y + 56, under));
    // Inside the frame the parent's picture shows.
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 10, at.y + 30, under));
    // The frame must go again when the pointer leaves, not only when the window is next resized.
    Send(rect, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, at.x + 1, at.y + 30, under));
}

// A document of no family that records the values asked of the drive.
class RequestCore : public zkx::InverterDocumentCore, public zkx::DriveOperations {
public:
    explicit RequestCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        // The core serves as its own drive, so requests made through the document end in
        // RequestValue below.
        UseDriveOperations(*this);
    }
    // Reports success without sending anything, so the list holds just the ids asked for, in
    // order.
    bool RequestValue(zkx::NativeID id) override
    {
        requested.push_back(id);
        return true;
    }
    std::vector<zkx::NativeID> requested;
};

using ControlItemDocument = ItemHost;

TEST_F(ControlItemDocument, OnlyBuiltItemsOfDriveValuesAskTheDrive)
{
    // The document is local to the test, while the items belong to the panel and live until
    // TearDown.
    InverterDocument document([](zkx::DocumentShell& shell) { return std::make_unique<RequestCore>(shell); });
    auto& core = static_cast<RequestCore&>(document.Core());
    const auto make = [&](const wxString& type, uint32_t parameter) {
        return CreateControlItem(type, Attributes({{L"paramobjid", parameter}}), &document, panel, wxID_ANY,
                                 wxDefaultPosition, wxDefaultSize, 0, "item");
    };
    // Three requests, but only the first may arrive: the Dummy has the same id and must not ask,
    // and the Spacer with 0x2002A must not either.
    make("Spacer", 0x60049)->RequestValue();
    make("Dummy", 0x60049)->RequestValue();
    make("Spacer", 0x2002A)->RequestValue();
    EXPECT_EQ(core.requested, std::vector<zkx::NativeID>{0x60049});

    ControlItem* spacer = make("Spacer", 0x60049);
    int events = 0;
    spacer->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent&) { ++events; }, 6050);
    core.Listeners().AddValueListener(static_cast<wxEvtHandler*>(spacer), 6050, 0x60049);
    core.Listeners().NotifyValueListeners(0x60049);
    // Waits for the event, since a notification reaches a window handler through the event queue.
    ASSERT_TRUE(zktest::PumpUntil([&] { return events == 1; }));
    // Handed no document, it hears nothing more and asks nothing.
    spacer->SetDocument(nullptr);
    core.Listeners().NotifyValueListeners(0x60049);
    spacer->RequestValue();
    zktest::Pump(50ms);
    EXPECT_EQ(events, 1);
    // Still the one request from the start of the test.
    EXPECT_EQ(core.requested.size(), 1u);
    // The items outlive the document, so each is parted from it before it goes out of scope. The
    // loop runs over a copy of the child list, and children that are not items give null and are
    // skipped.
    for (wxWindow* child : wxWindowList(panel->GetChildren()))
        if (auto* item = wxDynamicCast(child, ControlItem))
            item->SetDocument(nullptr);
}

struct ImageFiles : ItemHost {
    void SetUp() override
    {
        ItemHost::SetUp();
        // The fixtures write their pictures before any item reads one.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
            wxImage::AddHandler(new wxJPEGHandler);
    }
    // Fills the picture with one colour, as the tests only look at its size.
    void Write(const std::string& name, const wxSize& size, wxBitmapType type)
    {
        wxImage image(size);
        image.SetRGB(wxRect(size), 10, 200, 30);
        ASSERT_TRUE(image.SaveFile((folder.Path() / name).string(), type));
    }
    ControlItemImage* MakeImage(const std::wstring& source, std::map<std::wstring, zk::VariantValue> more = {})
    {
        more[L"src"] = source;
        // The base path names a file in the folder, and the source is looked up beside it. That
        // file itself is never written.
        more[L"basepath"] = (folder.Path() / "layout.xml").wstring();
        return static_cast<ControlItemImage*>(Make("Image", Attributes(more)));
    }
    zktest::TempFolder folder;
};

// Each picture has its own width, so the width tells which file was opened. "both" gives 20, so
// the png comes before the jpg. "other" fails although other.bmp exists, because bmp is not among
// the endings tried. A file that is there but holds no picture gives a different error from a
// missing one.
TEST_F(ImageFiles, SourceWithoutExtensionTriesPngThenJpg)
{
    Write("both.png", wxSize(20, 10), wxBITMAP_TYPE_PNG);
    Write("both.jpg", wxSize(30, 10), wxBITMAP_TYPE_JPEG);
    Write("only.jpg", wxSize(40, 10), wxBITMAP_TYPE_JPEG);
    Write("other.bmp", wxSize(50, 10), wxBITMAP_TYPE_BMP);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before an item reads it.
    std::ofstream(folder.Path() / "text.png") << "no picture";
    struct Case {
        const wchar_t* source;
        int width;  // 0: not ok
        const wchar_t* error;
    };
    for (const Case& c : {Case{L"both", 20, L""}, Case{L"only", 40, L""}, Case{L"other.bmp", 50, L""},
                          Case{L"other", 0, L"E1003 Can not open 'other'!"},
                          Case{L"missing.png", 0, L"E1003 Can not open 'missing.png'!"},
                          Case{L"text.png", 0, L"E1004 Invalid bitmap file 'text.png'!"}}) {
        SCOPED_TRACE(c.source);
        ControlItemImage* image = MakeImage(c.source);
        EXPECT_EQ(image->IsOk(), c.width != 0);
        EXPECT_EQ(image->GetErrorText(), c.error);
        if (c.width != 0) {
            EXPECT_EQ(image->GetSize().x, c.width);
        }
    }
}

TEST_F(ImageFiles, RescaleSetsTheSizeAndTheLayoutAttributes)
{
    Write("wide.png", wxSize(200, 100), wxBITMAP_TYPE_PNG);
    struct Case {
        zk::VariantValue rescale;
        wxSize size;
    };
    // A factor may be a number or a text: 0.5 gives 100 by 50 and "0.25" gives 50 by 25. A text
    // that is no number, zero, a negative factor and the two extreme ones leave the 200 by 100 as
    // it was. With 0.001 the width would be 0.2 pixels.
    for (const Case& c : {Case{0.5, {100, 50}}, Case{L"0.25", {50, 25}}, Case{L"abc", {200, 100}},
                          Case{0.0, {200, 100}}, Case{-2.0, {200, 100}}, Case{1e9, {200, 100}},
                          Case{0.001, {200, 100}}}) {
        SCOPED_TRACE(c.rescale.ToString());
        ControlItemImage* image = MakeImage(L"wide.png", {{L"rescale", c.rescale}});
        ASSERT_TRUE(image->IsOk());
        EXPECT_EQ(image->GetSize(), c.size);
        // The size must also be written back to the attributes, since a later layout takes width
        // and height from there.
        EXPECT_EQ(image->GetProperties().GetLong(L"width", 0), c.size.x);
        EXPECT_EQ(image->GetProperties().GetLong(L"height", 0), c.size.y);
        EXPECT_EQ(image->GetShownPicture().GetSize(), c.size);
    }
    ControlItemImage* image = MakeImage(L"wide.png", {{L"rescale", 0.5}, {L"scaling", L"hq"}});
    // The shown picture follows the window both above and below the 100 by 50 that the rescale
    // gave.
    image->SetSize(200, 100);
    EXPECT_EQ(image->GetShownPicture().GetSize(), wxSize(200, 100));
    image->SetSize(60, 30);
    EXPECT_EQ(image->GetShownPicture().GetSize(), wxSize(60, 30));
}

// The items that show no value on one window: a spacer, a picture at two
// scales with a hovered clickable area over it, and the selection frame and
// drop highlight on two more spacers. With ZK_ITEMS_SCREENSHOT set it writes
// a picture of them there, for a person to look at.
TEST_F(ImageFiles, ShowcaseOfTheItemsWithoutValue)
{
    // Red and green rise across the picture and blue changes every 10 pixels, so wrong scaling is
    // easy to see. The largest values, 119 * 2 = 238 and 79 * 3 = 237, still fit a byte.
    wxImage picture(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(x * 2), static_cast<unsigned char>(y * 3),
                           ((x / 10 + y / 10) % 2) != 0 ? 255 : 40);
    ASSERT_TRUE(picture.SaveFile((folder.Path() / "picture.png").string(), wxBITMAP_TYPE_PNG));

    ControlItem* spacer = Make("Spacer", zk::PropertyMap());
    spacer->SetSize(wxRect(wxPoint(10, 10), spacer->GetBestSize()));
    ControlItemImage* small = MakeImage(L"picture", {{L"rescale", 0.5}});
    small->Move(10, 50);
    ControlItemImage* big = MakeImage(L"picture", {{L"rescale", 2.0}, {L"scaling", L"hq"}});
    big->Move(150, 10);
    // Covers x 180 to 279 and y 40 to 99, wholly inside the big picture at (150, 10), so the hover
    // frame is drawn over another item.
    ControlItem* rect = Make("Rect", Attributes({{L"command", L"x()"}, {L"width", 100}, {L"height", 60},
                                                 {L"selected", uint32_t{0xFF0000FF}}}));
    rect->Move(180, 40);
    Send(rect, wxEVT_ENTER_WINDOW);
    ControlItem* selected = Make("Spacer", zk::PropertyMap());
    selected->SetSize(wxRect(wxPoint(10, 190), selected->GetBestSize()));
    selected->DrawSelectionFrame();
    ControlItem* drop = Make("Spacer", zk::PropertyMap());
    drop->SetSize(wxRect(wxPoint(10, 240), drop->GetBestSize()));
    drop->DrawDropHighlight();
    EXPECT_TRUE(small->IsOk() && big->IsOk());
    // 120 by 80 at the factor 2.0.
    EXPECT_EQ(big->GetSize(), wxSize(240, 160));
    // The first pixel lies on the left edge of the hovered area, the second on the left edge of
    // the spacer with the drop highlight.
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, 180, 70, wxColour(0, 0, 255)));
    EXPECT_TRUE(zkx::test::WaitForPixel(panel, 10, 250, wxColour(255, 0, 0)));
    if (const char* shot = std::getenv("ZK_ITEMS_SCREENSHOT")) {
        // Gives the items time to finish painting before the picture is taken.
        zktest::Pump(300ms);
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
}

} // namespace
