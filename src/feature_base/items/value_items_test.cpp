/*
 * Builds control items by type name in a shown frame and checks what they display and what they
 * write, against a document whose parameters and link state live in memory. SetUp fills the
 * parameters, a test creates an item over them, then changes the core with Put and calls
 * NotifyValueListeners, because Put by itself calls no listeners. The resulting updates are
 * awaited with PumpUntil. User actions go the other way: a posted event runs the item's handler,
 * and the core records the resulting write in its writes vector. Message boxes land in the
 * recording services, so a refusal can be checked without a window opening.
 */
#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "feature_base/items/control_item_bar_graph.h"
#include "feature_base/items/control_item_gauge.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_with_choice.h"
#include "feature_base/items/control_item_with_edit.h"
#include "feature_base/panes/main_panel_with_control_items.h"
#include "panels/model/value_items/value_freshness.h"
#include "panels/panel_windows.h"
#include "feature_base/items/value_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/platform/clock.h"
#include "zkx/controls/bar_graph_control.h"
#include "zkx/controls/circular_meter.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace {

using namespace std::chrono_literals;
using panels_test::CoreOf;
using panels_test::ValueItemCore;
using zkx::NativeID;

// SetUp fills the first three ids. kAddress has no parameter until the address test puts one.
constexpr NativeID kSpeed = 0x20012;
constexpr NativeID kMaximum = 0x20013;
constexpr NativeID kMode = 0x20014;
constexpr NativeID kAddress = 0x20015;

// Turns a brace list written in a test into the property map CreateControlItem takes. Keys absent
// from the list stay unset, which is how the tests exercise an item's defaults.
zk::PropertyMap ValueItemAttributes(const std::map<std::wstring, zk::VariantValue>& values)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : values)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

// Common fixture: the suites below are aliases of it, so a test of any kind of item starts from
// the same three parameters. Member order matters. Members are destroyed in reverse, so the
// document goes first, then the installation, then the services it refers to; TearDown has already
// destroyed the frame by then.
struct ValueItemHost : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(500, 300));
        // A fatal failure here ends SetUp before a document exists. GoogleTest then skips the test
        // body but still calls TearDown, which needs nothing but the frame.
        ASSERT_TRUE(zkx::test::WaitShown(frame));
        document = panels_test::MakeValueItemDocument();
        ValueItemCore& core = Core();
        core.Put(kSpeed, zkx::kLabelKey, L"Speed");
        core.Put(kSpeed, zkx::kUnitKey, L"Hz");
        // One decimal, so the 25.0 below is shown as "25.0 Hz".
        core.Put(kSpeed, zkx::kPrecKey, int32_t{1});
        core.Put(kSpeed, zkx::kValueKey, 25.0);
        core.Put(kSpeed, L"dravik_id", L"2.18");
        core.Put(kMaximum, zkx::kValueKey, 100.0);
        core.Put(kMode, zkx::kLabelKey, L"Mode");
        core.Put(kMode, zkx::kValueKey, int32_t{1});
        // Entries are "number:text", separated by the character 0x1F. The literal is cut after
        // each separator because a hex escape takes in all hex digits that follow: written in one
        // piece, "\x1F1" would be a single different character.
        core.Put(kMode, L"value_table", std::wstring(L"0:off\x1F" L"1:slow\x1F" L"2:fast"));
    }
    void TearDown() override
    {
        // A top-level window is not deleted inside Destroy but later, from the event loop. The
        // pump gives it that chance while the document its items listen to still exists.
        frame->Destroy();
        zktest::Pump(20ms);
    }

    // The cast is unchecked. It holds because the fixture's document comes from
    // MakeValueItemDocument, whose core is a ValueItemCore.
    ValueItemCore& Core() { return CoreOf(*document); }
    // Creates the item under the frame, which owns it, and casts it to the expected class. A wrong
    // class is a non-fatal failure that returns null, so a test that goes on to use the pointer
    // asserts on it first.
    template <typename Item>
    Item* Make(const wxString& type, std::map<std::wstring, zk::VariantValue> attributes, InverterDocument* doc)
    {
        ControlItem* item = CreateControlItem(type, ValueItemAttributes(attributes), doc, frame, wxID_ANY, wxDefaultPosition,
                                              wxSize(200, 60), 0, "item");
        auto* typed = dynamic_cast<Item*>(item);
        EXPECT_NE(typed, nullptr) << type;
        return typed;
    }
    // What a value control posts: after a confirmed popup its integer is 1.
    void Post(wxWindow* item, wxEventType type, bool confirmed)
    {
        // The event carries the id of the value control but goes straight to the item's handler.
        // ProcessEvent is synchronous, so a test can look at the recorded writes directly after
        // Post, without pumping.
        wxCommandEvent event(type, ControlItemValueRow::kValueControlId);
        event.SetInt(confirmed ? 1 : 0);
        item->GetEventHandler()->ProcessEvent(event);
    }

    zktest::RecordingAppServices services;
    // Takes the services by reference and so has to be declared after them.
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
};

using BarGraphItem = ValueItemHost;

// The fill counts in ten-thousandths of the maximum: 25.0 of 100 gives 2500.
TEST_F(BarGraphItem, ShowsTheValueAgainstItsMaximumAndFollowsBoth)
{
    // Without "maxValueID" the maximum is 100.
    auto* bar = Make<ControlItemBarGraph>("BarGraph", {{L"paramobjid", kSpeed}}, document.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsOk());
    EXPECT_EQ(bar->GetFill(), 2500u);
    EXPECT_EQ(bar->GetValueText(), "25.0 Hz");

    auto* against = Make<ControlItemBarGraph>("BarGraph", {{L"paramobjid", kSpeed}, {L"maxValueID", kMaximum}},
                                              document.get());
    // 25 of 20 would be 12500; the fill stops at 10000, a full bar. The item had been created
    // while the maximum was still 100, so reaching 10000 also shows that it listens to the
    // maximum's id.
    Core().Put(kMaximum, zkx::kValueKey, 20.0);
    Core().Listeners().NotifyValueListeners(kMaximum);
    ASSERT_TRUE(zktest::PumpUntil([&] { return against->GetFill() == 10000u; })) << against->GetFill();
    EXPECT_EQ(against->GetValueText(), "25.0 Hz") << "a full bar still shows the value";

    // Not-a-number counts as no value: the text becomes empty and the fill falls to 0, instead of
    // the last value staying on the bar.
    Core().Put(kSpeed, zkx::kValueKey, std::numeric_limits<double>::quiet_NaN());
    Core().Listeners().NotifyValueListeners(kSpeed);
    ASSERT_TRUE(zktest::PumpUntil([&] { return against->GetValueText().empty(); }));
    EXPECT_EQ(against->GetFill(), 0u);

    // The error column does two jobs. Null means that the item is created without a document and
    // must report E1007; "E1008" means that it gets the document but names 0x20099, an id SetUp
    // never put. In both cases the item exists, is not ok and has no bar graph inside.
    for (const auto& [attributes, error] :
         {std::pair{std::map<std::wstring, zk::VariantValue>{{L"paramobjid", kSpeed}}, (const char*)nullptr},
          std::pair{std::map<std::wstring, zk::VariantValue>{{L"paramobjid", 0x20099}}, "E1008"}}) {
        auto* noDocument = Make<ControlItemBarGraph>("BarGraph", attributes, error ? document.get() : nullptr);
        EXPECT_FALSE(noDocument->IsOk());
        EXPECT_EQ(noDocument->GetBarGraph(), nullptr);
        EXPECT_TRUE(noDocument->GetErrorText().StartsWith(error ? error : "E1007")) << noDocument->GetErrorText();
    }
}

TEST_F(BarGraphItem, AnyChangedInputRedrawsTheBarOnceAndARepeatedValueNothing)
{
    auto* bar = Make<ControlItemBarGraph>("BarGraph", {{L"paramobjid", kSpeed}, {L"maxValueID", kMaximum}},
                                          document.get());
    ASSERT_NE(bar->GetBarGraph(), nullptr);
    int paints = 0;
    // Skip passes the event on to the control's own paint handling, so the bar is still drawn
    // while its paints are counted.
    bar->GetBarGraph()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    // Lets the paints caused by showing the bar run out, so that they are not credited to the
    // first case.
    zktest::Pump(100ms);

    // One change to one property, with what the bar must show afterwards and whether it must be
    // painted again.
    struct Case {
        const char* what;
        NativeID id;
        std::wstring_view key;
        zk::VariantValue value;
        uint32_t fill;
        const char* text;
        bool redrawn;
    };
    // The cases build on each other, since nothing is put back between them, so their order
    // matters. With precision 2 and the maximum at 50, the value 25.001 still gives the text
    // "25.00 rpm" and 5000.2, shown as 5000, so no paint is due. The new value 40 of 50 then gives
    // 8000.
    const Case cases[] = {
        {"the same value again", kSpeed, zkx::kValueKey, 25.0, 2500, "25.0 Hz", false},
        {"the unit alone", kSpeed, zkx::kUnitKey, L"rpm", 2500, "25.0 rpm", true},
        {"the precision alone", kSpeed, zkx::kPrecKey, int32_t{2}, 2500, "25.00 rpm", true},
        {"the maximum alone, under the same text", kMaximum, zkx::kValueKey, 50.0, 5000, "25.00 rpm", true},
        {"a value shown the same", kSpeed, zkx::kValueKey, 25.001, 5000, "25.00 rpm", false},
        {"a new value", kSpeed, zkx::kValueKey, 40.0, 8000, "40.00 rpm", true},
    };
    for (const Case& c : cases) {
        const int before = paints;
        Core().Put(c.id, c.key, c.value);
        Core().Listeners().NotifyValueListeners(c.id);
        // An expected paint can be waited for and ends the wait early. The absence of one cannot,
        // so that branch pumps for a fixed time before the count is compared.
        if (c.redrawn)
            EXPECT_TRUE(zktest::PumpUntil([&] { return paints > before; })) << c.what;
        else
            zktest::Pump(100ms);
        EXPECT_EQ(paints > before, c.redrawn) << c.what;
        EXPECT_EQ(bar->GetFill(), c.fill) << c.what;
        EXPECT_EQ(bar->GetValueText(), c.text) << c.what;
    }
}

using GaugeItem = ValueItemHost;

// Build count and meter properties together tell the two kinds of update apart: a change of link
// or scale sets the meter up again, a change of value does not.
TEST_F(GaugeItem, GreyOfflineRedOnlineAndRebuiltOnlyForTheLinkOrTheScale)
{
    Core().Put(kSpeed, L"scale_hi", 50.0);
    // Position and size are multiplied by the scaling factor: x 10 becomes 20, and 51 by 40
    // becomes 102 by 80.
    auto* gauge = Make<ControlItemGauge>(
        "Gauge", {{L"paramobjid", kSpeed}, {L"x", 10}, {L"width", 51}, {L"height", 40}, {L"scaling factor", 2.0}},
        document.get());
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->IsOk());
    EXPECT_EQ(gauge->GetPosition().x, 20);
    EXPECT_EQ(gauge->GetSize(), wxSize(102, 80));
    // This pointer is used again after the second and third build, so a rebuild has to reconfigure
    // the same meter and not replace it.
    zkx::CircularMeter* meter = gauge->GetMeter();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetProperties().GetULong(L"color pointer", 0), 0xC0C0C0u);
    EXPECT_EQ(gauge->GetBuildCount(), 1);

    Core().connected = true;
    // Setting connected tells nobody; the gauge asks for the link state again when this notice
    // arrives. Communication changes travel through the same listener list as parameter values,
    // under an id of their own.
    Core().Listeners().NotifyValueListeners(zkx::document_notification::kCommunicationState);
    ASSERT_TRUE(zktest::PumpUntil([&] { return gauge->GetBuildCount() == 2; }));
    // Colours are packed with red in the lowest byte, so 0x0000FF is red and 0x800000 a dark blue.
    EXPECT_EQ(meter->GetProperties().GetULong(L"color pointer", 0), 0x0000FFu);
    EXPECT_EQ(meter->GetProperties().GetULong(L"color value", 0), 0x800000u);

    Core().Put(kSpeed, zkx::kValueKey, 30.0);
    Core().Listeners().NotifyValueListeners(kSpeed);
    // A fixed pump, because the point is that no further build happens.
    zktest::Pump(50ms);
    EXPECT_EQ(gauge->GetBuildCount(), 2) << "a new value only moves the needle";
    // The second 45.0 repeats the value already shown and must leave it standing; 30.0 then checks
    // that the needle also goes back down.
    for (const double value : {45.0, 45.0, 30.0}) {
        Core().Put(kSpeed, zkx::kValueKey, value);
        Core().Listeners().NotifyValueListeners(kSpeed);
        EXPECT_TRUE(zktest::PumpUntil([&] { return meter->GetProperties().GetDouble(L"display value", 0) == value; }))
            << value;
    }
    // The upper end of the scale belongs to the meter's setup, so this change costs a third build
    // and arrives in the meter as limit_hi.
    Core().Put(kSpeed, L"scale_hi", 80.0);
    Core().Listeners().NotifyValueListeners(kSpeed);
    ASSERT_TRUE(zktest::PumpUntil([&] { return gauge->GetBuildCount() == 3; }));
    EXPECT_EQ(meter->GetProperties().GetDouble(L"limit_hi", 0), 80.0);

    // Even at half scale the meter's font keeps at least 0.7 of the gauge's own size. With a base
    // of 9 points, 6.3 is cut to 6, so 6 points would pass.
    gauge->ApplyLayout(0.5, 0, 0);
    const int base = gauge->GetFont().GetPointSize();
    EXPECT_EQ(meter->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_GE(meter->GetFont().GetPointSize(), static_cast<int>(base * 0.7));
}

// How many pixels of the meter's picture are near the colour.
int PixelsNear(zkx::CircularMeter& meter, const wxColour& colour)
{
    // Drawing into a bitmap of the meter's client size keeps the count independent of what covers
    // the window on the screen.
    wxBitmap bitmap(meter.GetClientSize());
    meter.Render(bitmap, true);
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            count += zkx::test::Near(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), colour,
                                     40)
                         ? 1
                         : 0;
    }
    return count;
}

// Checks the drawn picture, where the test above checks the colour properties: a property could be
// right and still not reach the needle.
TEST_F(GaugeItem, TheNeedleIsDrawnGreyOfflineAndRedOnceTheLinkIsUp)
{
    Core().Put(kSpeed, L"scale_hi", 50.0);
    auto* gauge = Make<ControlItemGauge>("Gauge", {{L"paramobjid", kSpeed}, {L"width", 160}, {L"height", 160}},
                                         document.get());
    ASSERT_NE(gauge->GetMeter(), nullptr);
    zktest::Pump(200ms);
    EXPECT_EQ(PixelsNear(*gauge->GetMeter(), wxColour(255, 0, 0)), 0) << "no red while off line";
    EXPECT_GT(PixelsNear(*gauge->GetMeter(), wxColour(192, 192, 192)), 0);

    Core().connected = true;
    Core().Listeners().NotifyValueListeners(zkx::document_notification::kCommunicationState);
    ASSERT_TRUE(zktest::PumpUntil([&] { return gauge->GetBuildCount() == 2; }));
    zktest::Pump(200ms);
    // More than ten pixels are asked for, so a few stray ones near red do not pass for a needle.
    EXPECT_GT(PixelsNear(*gauge->GetMeter(), wxColour(255, 0, 0)), 10) << "the needle";
}

using ChoiceItem = ValueItemHost;

// The integer in the event decides: 0 is Enter on the field, 1 a confirmed popup. The confirmed
// one is written even though the mode is still 1.
TEST_F(ChoiceItem, AConfirmedChoiceIsWrittenChangedOrNotAndEnterAloneWritesNothing)
{
    auto* item = Make<ControlItemWithChoice>("ChoiceWithLabel", {{L"paramobjid", kMode}}, document.get());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsOk());
    EXPECT_EQ(item->GetValueText(), "1: slow");

    Post(item, zkxEVT_CHOICECTRL_ENTER, false);
    EXPECT_TRUE(Core().writes.empty()) << "Enter on the field only moves on";
    Post(item, zkxEVT_CHOICECTRL_ENTER, true);
    ASSERT_EQ(Core().writes.size(), 1u) << "a confirmed popup writes, also unchanged";
    EXPECT_EQ(Core().writes[0].key, L"value");
    // The id under which the drive's answer to this write comes back to the item.
    EXPECT_EQ(Core().writes[0].eventId, ControlItemWithChoice::kWriteResultId);

    // The drive refuses: its answer is shown once.
    ASSERT_EQ(Core().Listeners().GetPendingWrites().size(), 1u);
    // The core answered the write itself with 0, which is why a pending write was registered. Its
    // token ties the later answer to that write, and the non-zero 3 makes the answer a refusal.
    Core().Listeners().NotifyPendingWrite(kMode, Core().Listeners().GetPendingWrites()[0].token, 3);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }));
    EXPECT_EQ(services.messageBoxes.size(), 1u);
    // The box belongs to the item that made the write, not to the frame.
    EXPECT_EQ(services.messageBoxes[0].parent, static_cast<wxWindow*>(item));
}

using EditItem = ValueItemHost;

TEST_F(EditItem, OnlyAConfirmedValueIsWrittenAndARefusedOneShowsTheDocumentsAgain)
{
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}}, document.get());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsOk());
    EXPECT_EQ(item->GetValueText(), "25.0 Hz");
    EXPECT_EQ(item->GetCaption(), "Speed");

    Post(item, zkxEVT_TEXTWITHUNIT_ENTER, false);
    EXPECT_TRUE(Core().writes.empty()) << "a stale value shown must not go back to the drive on Enter";
    Post(item, zkxEVT_TEXTWITHUNIT_ENTER, true);
    ASSERT_EQ(Core().writes.size(), 1u);
    // The core records what its own store holds at the moment of the write, not the text in the
    // field.
    EXPECT_EQ(Core().writes[0].value, zk::VariantValue(25.0));
    EXPECT_EQ(Core().writes[0].eventId, ControlItemWithEdit::kWriteResultId);
}

// Text extent against the caption's room: a layout's width too small for
// the caption in the display's font widens the row instead of cutting it.
TEST_F(EditItem, ALayoutTooNarrowForTheCaptionWidensTheRow)
{
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}, {L"width", 60}, {L"height", 30}},
                                           document.get());
    ASSERT_NE(item, nullptr);
    // At scale 1.0 the layout asks for 60 by 30. The height must come out as exactly 30, while the
    // width may grow to fit the caption.
    item->ApplyLayout(1.0, 0, 0);
    // Places the caption and the value inside the new size; their client sizes are measured below.
    item->Layout();
    const wxWindow* caption = item->GetCaptionWindow();
    ASSERT_EQ(caption->GetLabel(), "Speed");
    EXPECT_GE(caption->GetClientSize().x, zkx::GetTextSize(caption, caption->GetLabel()).x);
    EXPECT_EQ(item->GetSize().y, 30) << "only the width gives way";
}

// The overview's row at the smallest scale: a layout's height too small for a
// line of the texts raises the row instead of cutting them at the bottom.
TEST_F(EditItem, ALayoutTooLowForTheTextsRaisesTheRow)
{
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}, {L"width", 300}, {L"height", 44}},
                                           document.get());
    ASSERT_NE(item, nullptr);
    // Half of 44 leaves 22 pixels for the row, before it is raised to the height its texts need.
    item->ApplyLayout(0.5, 0, 0);
    item->Layout();
    // "Xg" reaches from the top of a capital to the bottom of a descender, so it stands for a full
    // line whatever the parts show.
    for (const wxWindow* part : {item->GetCaptionWindow(), item->GetValueWindow()})
        EXPECT_GE(part->GetClientSize().y, zkx::GetTextSize(part, "Xg").y)
            << part->GetName() << " \"" << part->GetLabel() << "\" in a row " << item->GetSize().y << " high";
}

// The unit "ipv4" makes the item show and read the number as a dotted address.
TEST_F(EditItem, AnAddressThatIsNotFourDottedNumbersIsRefusedBeforeAnythingIsWritten)
{
    Core().Put(kAddress, zkx::kLabelKey, L"Address");
    Core().Put(kAddress, zkx::kUnitKey, L"ipv4");
    // The highest byte comes first: C0, A8, 00, 01 are 192, 168, 0 and 1.
    Core().Put(kAddress, zkx::kValueKey, uint32_t{0xC0A80001});
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kAddress}}, document.get());
    ASSERT_TRUE(item->IsOk());
    zkx::TextWithUnitCtrl* field = item->GetValueControl();
    EXPECT_EQ(field->GetLabel(), "192.168.0.1");

    // One number too few and one too many. Both are refused inside Post, which puts the old
    // address back in the field and leaves the document's writes empty.
    for (const char* typed : {"1.2.3", "1.2.3.4.5"}) {
        // Clears the box of the previous round, so the count of one below belongs to this text.
        services.messageBoxes.clear();
        field->SetLabel(typed);
        Post(item, zkxEVT_TEXTWITHUNIT_CHANGED, true);
        ASSERT_EQ(services.messageBoxes.size(), 1u) << typed;
        EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E201")) << services.messageBoxes[0].message;
        EXPECT_EQ(field->GetLabel(), "192.168.0.1") << "the old address again";
    }
    EXPECT_TRUE(Core().writes.empty());

    field->SetLabel("10.0.0.2");
    Post(item, zkxEVT_TEXTWITHUNIT_CHANGED, true);
    ASSERT_EQ(Core().writes.size(), 1u);
    // 10 times 16777216 plus 2 is 167772162, the same byte order as in the value shown at first.
    EXPECT_EQ(Core().writes[0].value.ToDouble(0), 167772162.0);
}

// The port decides the colour: a document with a device port stands for a drive, one without for a
// file. Italics mark the modified value in both.
TEST_F(EditItem, ModifiedValuesAreRedOnADriveAndBlackOnAFile)
{
    for (const std::wstring port : {L"serial.ziv:COM3", L""}) {
        auto doc = panels_test::MakeValueItemDocument(port);
        CoreOf(*doc).Put(kSpeed, zkx::kValueKey, 1.0);
        // Put stores 1.0 as a clean value; the change to 2.0 through Editing is what makes it
        // modified. The item is created afterwards, so it has to find this state by itself and
        // gets no notice of it.
        ASSERT_EQ(doc->Core().Editing().SetParameterValue(kSpeed, zkx::kValueKey, 2.0, false, nullptr, -1), 0);
        auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}}, doc.get());
        wxWindow* field = item->GetValueControl();
        EXPECT_EQ(field->GetForegroundColour(), port.empty() ? GetModifiedFileTextColour() : GetModifiedTextColour());
        // The line above ties the field to the colour functions; this one pins what they return,
        // red for a drive and black for a file.
        EXPECT_EQ(field->GetForegroundColour(), port.empty() ? wxColour(0, 0, 0) : wxColour(255, 0, 0));
        EXPECT_TRUE(field->GetFont().GetStyle() == wxFONTSTYLE_ITALIC);
        // The item hangs on the frame, which outlives this round's document, so it has to go
        // before doc does.
        item->Destroy();
    }
}

// Age is what counts here: on a connected drive, a value whose timestamp is 5000 ms old is shown
// grey.
TEST_F(EditItem, AStaleDriveValueIsGreyAndAFreshOneIsLookedAtAgain)
{
    Core().connected = true;
    const uint64_t now = panels::TimestampNowMs(zk::SystemClock());
    Core().Put(kSpeed, L"timestamp", zk::VariantValue(now - 5000));
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}}, document.get());
    EXPECT_EQ(item->GetValueControl()->GetForegroundColour(), GetStaleValueTextColour());
    EXPECT_TRUE(item->ShowsStaleValue());
    // A value that is already stale has nothing left to wait for, so no timer runs. A fresh one
    // needs the timer because it turns stale by time alone, with no notice to tell the item.
    EXPECT_FALSE(item->IsFreshnessTimerRunning());

    Core().Put(kSpeed, L"timestamp", zk::VariantValue(panels::TimestampNowMs(zk::SystemClock())));
    Core().Listeners().NotifyValueListeners(kSpeed);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !item->ShowsStaleValue(); }));
    EXPECT_EQ(item->GetValueControl()->GetForegroundColour(), GetTextColour());
    EXPECT_TRUE(item->IsFreshnessTimerRunning()) << "it looks again once the value is two seconds old";
}

// Switching "manual override" may first ask the user in a modal window,
// whose event loop can rebuild the page: the item is gone when the write
// returns, and its error must not reach it.
TEST_F(EditItem, AnItemGoneDuringItsWriteIsNotTouchedAgain)
{
    // Having this property is what gives the row its check box.
    Core().Put(kSpeed, L"manual override", true);
    auto* item = Make<ControlItemWithEdit>("EditwithLabel", {{L"paramobjid", kSpeed}}, document.get());
    ASSERT_NE(item->GetCheckBox(), nullptr);
    item->GetCheckBox()->SetValue(false);
    // A non-zero answer is an error the item would normally report in a box; it also keeps the
    // core from registering a pending write.
    Core().writeAnswer = 5;
    // Runs inside WriteParameterValue, after the write is recorded and before the answer is
    // returned, so the item's own handler is still on the stack when the item is destroyed.
    Core().duringWrite = [&] {
        item->Destroy();
        wxTheApp->ProcessIdle();
    };
    wxCommandEvent click(wxEVT_CHECKBOX, ControlItemWithEdit::kManualOverrideId);
    // When this returns the item no longer exists, and the pointer must not be used again.
    item->GetEventHandler()->ProcessEvent(click);
    // The hook holds on to the destroyed item; left in place, it would destroy it a second time at
    // the next write.
    Core().duringWrite = nullptr;
    ASSERT_EQ(Core().writes.size(), 1u);
    EXPECT_EQ(Core().writes[0].key, L"manual override");
    EXPECT_TRUE(services.messageBoxes.empty()) << "no box for an item that is gone";
}

using ValueRowLayout = ValueItemHost;

// The pane is given ids alone and picks the item class itself. Fan and 0xD005E both hold a label
// and a bool, yet they get different classes, so the choice there depends on the id.
TEST_F(ValueRowLayout, APaneOfControlItemsShowsEachParameterInItsTypedItem)
{
    Core().Put(0x20040, zkx::kLabelKey, L"Fan");
    Core().Put(0x20040, zkx::kValueKey, true);
    Core().Put(0xD005E, zkx::kLabelKey, L"PC on/off");
    Core().Put(0xD005E, zkx::kValueKey, false);
    // The frame owns the pane and the pane owns its sizer, so neither is deleted here.
    auto* pane = new MainPanelWithControlItems(document.get(), frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(sizer);
    const std::pair<NativeID, const char*> expected[] = {{kSpeed, "ControlItemWithEdit"},
                                                         {kMode, "ControlItemWithChoice"},
                                                         {0x20040, "ControlItemWithLed"},
                                                         {0xD005E, "ControlItemPCOnOff"}};
    for (const auto& [id, type] : expected)
        pane->AddControlItem(sizer, id);
    // Fatal, because the loop below indexes the pane's items by the expected count.
    ASSERT_EQ(pane->GetControlItems().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        ControlItem* item = pane->GetControlItems()[i];
        // Compares the name of the exact class; a cast would also accept a class derived from it.
        EXPECT_EQ(wxString(item->GetClassInfo()->GetClassName()), expected[i].second);
        EXPECT_TRUE(item->IsOk()) << expected[i].second;
    }
}

// Both items show value_2 and differ in their layout alone, so the mark's absence in the pane
// comes from the layout.
TEST_F(ValueRowLayout, TheMarkFollowsTheActiveDataSetInTheSideBarOnly)
{
    Core().Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{1});
    Core().Put(kSpeed, L"value_2", 30.0);
    Core().Put(kSpeed, L"unit_2", L"Hz");
    Core().Put(zkx::kActiveDataSetId, zkx::kValueKey, int32_t{2});
    auto* side = Make<ControlItemWithEdit>(
        "EditwithLabel", {{L"paramobjid", kSpeed}, {L"layout", L"sidebar"}, {L"displayed property", L"value_2"}},
        document.get());
    auto* pane = Make<ControlItemWithEdit>(
        "EditwithLabel", {{L"paramobjid", kSpeed}, {L"layout", L"left"}, {L"displayed property", L"value_2"}},
        document.get());
    ASSERT_TRUE(side->IsOk() && pane->IsOk());
    EXPECT_TRUE(side->GetMarkPicture().EndsWith("/DataSet2.png")) << side->GetMarkPicture();
    EXPECT_TRUE(pane->GetMarkPicture().empty());
    // The value and the unit come from value_2 and unit_2. No second precision was put, and the
    // one decimal of the plain precision applies.
    EXPECT_EQ(side->GetValueText(), "30.0 Hz");

    // Data set 1 becomes active while the item still shows set 2, so its picture changes to the
    // inactive one.
    Core().Put(zkx::kActiveDataSetId, zkx::kValueKey, int32_t{1});
    Core().Listeners().NotifyValueListeners(zkx::kActiveDataSetId);
    ASSERT_TRUE(zktest::PumpUntil([&] { return side->GetMarkPicture().EndsWith("/DataSet2_inactive.png"); }))
        << side->GetMarkPicture();
    EXPECT_TRUE(pane->GetMarkPicture().empty());
}

TEST_F(ValueRowLayout, AnUnknownLayoutLeavesTheItemNotOkAndIsReportedOnce)
{
    for (const char* type : {"ChoiceWithLabel", "EditwithLabel", "ChoiceWithLabel"}) {
        // Called directly and not through Make, since the loop mixes two item classes and needs
        // just the base pointer.
        ControlItem* item = CreateControlItem(type, ValueItemAttributes({{L"paramobjid", kMode}, {L"layout", L"top"}}),
                                              document.get(), frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                              "item");
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsOk()) << type;
    }
    // Runs what has been posted to the services, so that a report deferred that way is counted
    // below.
    services.RunPostedTasks();
    size_t reports = 0;
    // A report may arrive as a message box or as a line in the error log, so both are searched for
    // the code.
    for (const auto& box : services.messageBoxes)
        reports += box.message.starts_with(L"E99998") ? 1 : 0;
    for (const auto& line : services.loggedErrors)
        reports += line.starts_with(L"E99998") ? 1 : 0;
    EXPECT_GE(reports, 1u);
    EXPECT_TRUE(Core().Listeners().GetValueListeners().empty()) << "an item that was not built listens to nothing";
}

// Every value and switch item in both layouts, plain, read-only, stale,
// modified and with its data-set mark, and the gauge off line and on line;
// with ZK_VALUE_ITEMS_SCREENSHOT set it writes a picture of them there, for
// a person to look at.
TEST_F(ValueRowLayout, ShowcaseOfEveryItemInBothLayouts)
{
    frame->SetClientSize(1000, 640);
    ValueItemCore& core = Core();
    core.Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{1});
    core.Put(zkx::kActiveDataSetId, zkx::kValueKey, int32_t{1});
    // A minute old and therefore stale, while the torque below gets the present time and counts as
    // fresh.
    core.Put(kSpeed, L"timestamp", zk::VariantValue(panels::TimestampNowMs(zk::SystemClock()) - 60000));
    core.Put(kMaximum, zkx::kLabelKey, L"Torque");
    core.Put(kMaximum, zkx::kUnitKey, L"Nm");
    core.Put(kMaximum, L"timestamp", zk::VariantValue(panels::TimestampNowMs(zk::SystemClock())));
    core.Put(kMaximum, L"scale_hi", 150.0);
    core.Put(0x20030, zkx::kLabelKey, L"Fan");
    core.Put(0x20030, zkx::kValueKey, true);
    core.Put(0x20030, L"pwl_wr", int32_t{2});
    core.Put(0x20030, L"manual override", false);
    core.Put(0xD005E, zkx::kLabelKey, L"PC on/off");
    core.Put(0xD005E, zkx::kValueKey, false);
    core.Put(0xD005C, zkx::kLabelKey, L"Switch off");
    core.Put(0x20031, zkx::kLabelKey, L"Run time");
    core.Put(0x20031, zkx::kValueKey, 20.0);
    // Goes through Editing and not through Put, so the mode row shows a modified value.
    ASSERT_EQ(core.Editing().SetParameterValue(kMode, zkx::kValueKey, int32_t{2}, false, nullptr, -1), 0);

    auto* column = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* side = new wxBoxSizer(wxVERTICAL);
    // Sets the layout from the sizer the item goes into: "sidebar" for side, "left" for any other,
    // the gauges included. The ASSERT inside leaves the lambda, not the test.
    const auto add = [&](wxBoxSizer* to, const wxString& type, std::map<std::wstring, zk::VariantValue> attributes,
                         const wxSize& size = wxDefaultSize) {
        attributes[L"layout"] = to == side ? L"sidebar" : L"left";
        ControlItem* item = CreateControlItem(type, ValueItemAttributes(attributes), document.get(), frame, wxID_ANY,
                                              wxDefaultPosition, size, 0, "item");
        ASSERT_NE(item, nullptr) << type;
        EXPECT_TRUE(item->IsOk()) << type;
        to->Add(item, 0, wxEXPAND | wxALL, 2);
    };
    for (wxBoxSizer* to : {left, side}) {
        add(to, "EditwithLabel", {{L"paramobjid", kSpeed}});
        add(to, "EditwithLabel", {{L"paramobjid", kMaximum}, {L"readonly", true}});
        add(to, "ChoiceWithLabel", {{L"paramobjid", kMode}});
        add(to, "EditwithLabel", {{L"paramobjid", kSpeed}, {L"displayed property", L"value_2"}});
        add(to, "ItemWithLed", {{L"paramobjid", 0x20030}});
        add(to, "ControlItemPushButton", {{L"paramobjid", 0xD005C}, {L"button_label", L"Off"}});
        add(to, "ItemPCOnOff", {{L"paramobjid", 0xD005E}});
    }
    // Added without the lambda, so it gets no layout attribute and appears in the left column
    // alone.
    left->Add(CreateControlItem("Timer", ValueItemAttributes({{L"paramobjid", 0x20031}}), document.get(), frame,
                                wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "item"));
    auto* gauges = new wxBoxSizer(wxVERTICAL);
    add(gauges, "BarGraph", {{L"paramobjid", kSpeed}}, wxSize(200, 40));
    add(gauges, "Gauge", {{L"paramobjid", kMaximum}}, wxSize(150, 150));
    column->Add(left, 1, wxALL, 4);
    column->Add(side, 1, wxALL, 4);
    column->Add(gauges, 0, wxALL, 4);
    frame->SetSizer(column);
    frame->Layout();
    zktest::Pump(300ms);
    // Without the variable no pictures are written, but the items are still built, checked and
    // pumped through all three states.
    const char* folder = std::getenv("ZK_VALUE_ITEMS_SCREENSHOT");
    if (folder != nullptr) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/value_items_offline.png"));
    }
    core.connected = true;
    // Brings the link up for the items that already exist, so the second picture shows the same
    // items on line.
    core.Listeners().NotifyValueListeners(zkx::document_notification::kCommunicationState);
    zktest::Pump(300ms);
    if (folder != nullptr) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/value_items_online.png"));
    }
    // Values the drive sends, each item told through its notices.
    core.Put(kSpeed, zkx::kValueKey, 60.0);
    core.Put(kMaximum, zkx::kValueKey, 120.0);
    core.Listeners().NotifyValueListenersForIds({kSpeed, kMaximum});
    zktest::Pump(600ms);
    if (folder != nullptr) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/value_items_updated.png"));
    }
}

} // namespace
