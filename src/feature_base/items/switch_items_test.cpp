/*
 * Checks the LED, PC on/off, push button, text and timer items against a document whose core
 * records the writes it receives. Tests create items through the registry, send them synthetic
 * clicks or call them directly, and then compare the writes, the button states and the message
 * boxes. They also cover how items look without a live drive, and the translated button texts.
 * Changes that reach an item through the event queue are waited for by pumping. Items hold a
 * pointer to the document, so they have to be destroyed before it is replaced or freed.
 */
#include "shell/document_presentation.h"
#include "shell/window_makers.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_pc_on_off.h"
#include "feature_base/items/control_item_push_button.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_text.h"
#include "feature_base/items/control_item_timer.h"
#include "feature_base/items/control_item_with_led.h"
#include "panels/panel_windows.h"
#include "feature_base/items/switch_item_texts.h"
#include "feature_base/items/value_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/text_encoding/utf8.h"
#include "zk/language/language_tables.h"
#include "zkx/controls/awx_led.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/tglbtn.h>

#include <map>
#include <string>

namespace {

using namespace std::chrono_literals;
using panels::TimerButton;
using panels::TimerState;
using panels_test::ValueItemCore;
using zkx::NativeID;

constexpr NativeID kLamp = 0x20020;
constexpr NativeID kOnOff = 0xD005E;
constexpr NativeID kSwitchOff = 0xD005C;
// The text item in the offline test names this parameter by number in a string, so the two have to
// be changed together.
constexpr NativeID kDuration = 0x20021;
constexpr NativeID kListener = 0x20022;

// Fixture shared by all window tests here; the aliases further down only give the tests of each
// item their own suite name. SetUp fills one parameter for each kind of item, and a test overrides
// what it needs before creating its item.
struct SwitchItemHost : ::testing::Test {
    void SetUp() override
    {
        services.SetAccessLevel(3);
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(500, 300));
        ASSERT_TRUE(zkx::test::WaitShown(frame));
        document = panels_test::MakeValueItemDocument();
        Core().Put(kLamp, zkx::kLabelKey, L"Lamp");
        Core().Put(kLamp, zkx::kValueKey, false);
        // The user's level is 3, so a required write level of 2 lets the lamp's button appear. A
        // test below raises it to 5 to make the button vanish.
        Core().Put(kLamp, zkx::ParameterAttributeNames::kPwlWr, int32_t{2});
        Core().Put(kOnOff, zkx::kLabelKey, L"PC on/off");
        Core().Put(kOnOff, zkx::kValueKey, false);
        Core().Put(kOnOff, zkx::ParameterAttributeNames::kManualOverride, false);
        Core().Put(kSwitchOff, zkx::kLabelKey, L"Switch off");
        Core().Put(kSwitchOff, zkx::kValueKey, false);
        Core().Put(kDuration, zkx::kLabelKey, L"Duration");
        // The timer tests count down from this value.
        Core().Put(kDuration, zkx::kValueKey, 3.0);
        Core().Put(kListener, zkx::kValueKey, 0.0);
    }
    void TearDown() override
    {
        frame->Destroy();
        // The frame's deletion is only scheduled by Destroy(), and pumping carries it out before
        // the document is freed.
        zktest::Pump(20ms);
    }

    ValueItemCore& Core() { return panels_test::CoreOf(*document); }
    // Copies the given values into the attributes and builds the item through the registry. A
    // failure is recorded but does not end the test, and the result is then null.
    template <typename Item>
    Item* Make(const wxString& type, const std::map<std::wstring, zk::VariantValue>& values)
    {
        zk::PropertyMap attributes;
        for (const auto& [key, value] : values)
            attributes.Set(key, value, zk::PropertySetMode::kCreateOrStore);
        auto* item = dynamic_cast<Item*>(CreateControlItem(type, attributes, document.get(), frame, wxID_ANY,
                                                           wxDefaultPosition, wxDefaultSize, 0, "item"));
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // Delivers the click synchronously. The button's own pressed state stays as it was, so what a
    // test sees afterwards comes from the item's handler.
    static void Click(wxWindow* button, wxEventType type)
    {
        wxCommandEvent event(type, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // Selects by parameter only, so writes of other attributes count as well as writes of the
    // value.
    std::vector<ValueItemCore::Write> WritesOf(NativeID id) const
    {
        std::vector<ValueItemCore::Write> found;
        for (const auto& write : panels_test::CoreOf(*document).writes)
            if (write.id == id)
                found.push_back(write);
        return found;
    }

    panels_test::ModalBoxServices services;
    // Declared after services, from which it is built, so that it is destroyed before them.
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
};

using LedItem = SwitchItemHost;

TEST_F(LedItem, TheButtonTurnsAnOffLedOnAndAnOnOrBlinkingOneOff)
{
    for (const char* layout : {"left", "sidebar"}) {
        // Both layouts use the same document, so writes and value are reset for the second pass.
        Core().writes.clear();
        Core().Put(kLamp, zkx::kValueKey, false);
        auto* led = Make<ControlItemWithLed>("ItemWithLed", {{L"paramobjid", kLamp}, {L"layout", layout}});
        ASSERT_TRUE(led->IsOk()) << layout;
        ASSERT_NE(led->GetButton(), nullptr);
        EXPECT_TRUE(led->AcceptsFocus());
        EXPECT_EQ(led->GetModifiedMark(), " ");

        Click(led->GetButton(), wxEVT_BUTTON);
        // State 2 is blinking. It is set on the item directly, and the click after it has to
        // switch off, just as for a steadily lit lamp.
        led->SetValue(int32_t{2});
        Click(led->GetButton(), wxEVT_BUTTON);
        const auto writes = WritesOf(kLamp);
        ASSERT_EQ(writes.size(), 2u) << layout;
        EXPECT_EQ(writes[0].value, zk::VariantValue(true));
        EXPECT_EQ(writes[1].value, zk::VariantValue(false)) << "blinking counts as on";
        EXPECT_EQ(writes[0].eventId, ControlItemWithLed::kWriteResultId);
        led->Destroy();
    }
}

TEST_F(LedItem, NoButtonWhereTheUserMayNotWriteAndAMarkWhileNotWritten)
{
    // Level 5 is above the user's 3, so the item is built without a button and has nothing that
    // could take the focus.
    Core().Put(kLamp, zkx::ParameterAttributeNames::kPwlWr, int32_t{5});
    auto* led = Make<ControlItemWithLed>("ItemWithLed", {{L"paramobjid", kLamp}});
    ASSERT_TRUE(led->IsOk());
    EXPECT_EQ(led->GetButton(), nullptr);
    EXPECT_FALSE(led->AcceptsFocus());

    // With an empty port there is no drive to write to. The change is still accepted with result 0
    // and kept in the document, so the lamp shows lit but marked as not written.
    document->Core().Connection().SetDevicePort(zkx::DevicePort());
    ASSERT_EQ(document->Core().Editing().SetParameterValue(kLamp, zkx::kValueKey, true, false, nullptr, -1), 0);
    ASSERT_TRUE(zktest::PumpUntil([&] { return led->GetModifiedMark() == "!"; }));
    EXPECT_EQ(led->GetLed()->GetState(), 1);
}

using PCOnOffItem = SwitchItemHost;

// The start button changes the document in any case, but the write goes out only while the
// override is on.
TEST_F(PCOnOffItem, StartReachesTheDriveOnlyWhileEnabledAndIsMarkedUntilThen)
{
    auto* item = Make<ControlItemPCOnOff>("ItemPCOnOff", {{L"paramobjid", kOnOff}});
    ASSERT_TRUE(item->IsOk());
    // 2 stands for stopped and 1 for started.
    EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{2}));

    Click(item->GetStartButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{1}));
    EXPECT_TRUE(WritesOf(kOnOff).empty()) << "not sent without Enable";
    EXPECT_TRUE(document->Core().Values().GetBool(kOnOff, zkx::kValueKey, false)) << "but changed here";
    ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetModifiedMark() == "!"; }));
    // The document already counts as started, so a second start is not offered, although the first
    // was not sent.
    EXPECT_FALSE(item->GetStartButton()->IsEnabled());

    Core().Put(kOnOff, zkx::ParameterAttributeNames::kManualOverride, true);
    // The item reads the override here and ticks its box. Without this the click below would not
    // be preceded by an item that knows it is enabled.
    item->UpdateFromDocument();
    ASSERT_TRUE(item->GetCheckBox()->GetValue());
    Click(item->GetStopButton(), wxEVT_TOGGLEBUTTON);
    const auto writes = WritesOf(kOnOff);
    // One write, the stop. The start made before the override was on is not sent later.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value, zk::VariantValue(false));
    EXPECT_EQ(writes[0].eventId, ControlItemPCOnOff::kWriteResultId);
}

TEST_F(PCOnOffItem, TwoErrorsAtOnceShowOneBox)
{
    auto* first = Make<ControlItemPCOnOff>("ItemPCOnOff", {{L"paramobjid", kOnOff}});
    // Two items for the same parameter in different layouts, as when both show the same failure at
    // once.
    auto* second = Make<ControlItemPCOnOff>("ItemPCOnOff", {{L"paramobjid", kOnOff}, {L"layout", L"sidebar"}});
    ASSERT_TRUE(first->IsOk() && second->IsOk());
    for (ControlItemPCOnOff* item : {first, second}) {
        wxCommandEvent receipt(wxEVT_COMMAND_ENTER, ControlItemPCOnOff::kWriteResultId);
        receipt.SetInt(static_cast<int>(kOnOff));
        receipt.SetExtraLong(3);
        // Posting queues the receipt, so both are pending before the event loop handles the first.
        wxPostEvent(item, receipt);
    }
    // A fixed time rather than a wait for the first box, since the point is that no second box
    // follows.
    zktest::Pump(100ms);
    EXPECT_EQ(services.messageBoxes.size(), 1u);
    // Once it is closed, the next error shows again.
    wxCommandEvent later(wxEVT_COMMAND_ENTER, ControlItemPCOnOff::kWriteResultId);
    later.SetExtraLong(3);
    // Handled directly instead of queued, so the new box is counted when the call returns. It
    // proves that the suppression ends with the first box.
    second->GetEventHandler()->ProcessEvent(later);
    EXPECT_EQ(services.messageBoxes.size(), 2u);
}

using PushButtonItem = SwitchItemHost;

TEST_F(PushButtonItem, AMissingPictureGivesATextButtonAndTheDrivesErrorIsShown)
{
    // The picture's path does not exist, so the item falls back to a text button with the given
    // label.
    auto* item = Make<ControlItemPushButton>(
        "ControlItemPushButton",
        {{L"paramobjid", kSwitchOff}, {L"bitmap_file", L"/nonexistent/switch-off.png"}, {L"button_label", L"Off"}});
    ASSERT_TRUE(item->IsOk());
    EXPECT_FALSE(item->ShowsPicture());
    EXPECT_EQ(item->GetButton()->GetLabel(), "Off");

    for (int click = 0; click < 2; ++click)
        Click(item->GetButton(), wxEVT_BUTTON);
    const auto writes = WritesOf(kSwitchOff);
    // Unlike a setpoint that is already held, a repeated command is not dropped: two clicks give
    // two writes of true.
    ASSERT_EQ(writes.size(), 2u) << "every click is a command";
    EXPECT_EQ(writes[1].value, zk::VariantValue(true));
    EXPECT_EQ(writes[1].eventId, ControlItemPushButton::kWriteResultId);

    // Answers the newest pending write through its token with error 5, as the drive would. The
    // token ties the answer to one write, since both clicks concern the same parameter.
    document->Core().Listeners().NotifyPendingWrite(kSwitchOff, document->Core().Listeners().GetPendingWrites().back().token, 5);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }));
    // The box has to belong to the item that sent the command.
    EXPECT_EQ(services.messageBoxes[0].parent, static_cast<wxWindow*>(item));
}

TEST_F(PushButtonItem, APictureButtonIsLargeEnoughToShowItsWholePicture)
{
    zktest::TempFolder folder;
    const std::string picture = (folder.Path() / "stop.png").string();
    // The PNG handler is global to the process and may already be registered. wxImage takes
    // ownership of the new one, so it is not deleted here.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(wxImage(24, 24).SaveFile(picture, wxBITMAP_TYPE_PNG));
    auto* item = Make<ControlItemPushButton>(
        "ControlItemPushButton", {{L"paramobjid", kSwitchOff}, {L"bitmap_file", zk::Utf8ToWide(picture)}});
    ASSERT_TRUE(item->ShowsPicture());
    // The toolkit's frame around the picture comes on top of it.
    const wxSize size = item->GetButton()->GetSize();
    const wxSize best = item->GetButton()->GetBestSize();
    EXPECT_GE(size.x, best.x);
    EXPECT_GE(size.y, best.y);
    // The picture is 24 pixels wide, so 26 asks for at least one pixel of frame on either side.
    EXPECT_GE(size.x, 26);
}

using SwitchItemsOffline = SwitchItemHost;

// A parameter file's lamps and values must not pass for a running drive's,
// and its start, stop and command buttons have no drive to reach.
TEST_F(SwitchItemsOffline, AFilesLampsArePaleItsValuesGreyAndItsDriveCommandsOff)
{
    // Separates two questions: live tells whether shown values are current, commands whether there
    // is a drive to address. A drive with a broken link differs in them: its values are stale, yet
    // its buttons stay enabled.
    struct Case {
        const char* what;
        const wchar_t* port;
        bool connected;
        bool live;
        bool commands;
    };
    const Case cases[] = {
        {"a parameter file", L"", false, false, false},
        {"a drive on line", L"serial.ziv:COM3", true, true, true},
        {"a drive whose link is down", L"serial.ziv:COM3", false, false, true},
    };
    for (const Case& c : cases) {
        // Replaces the document, which frees the previous one. No item may exist at this point;
        // the end of each pass destroys them. The new document lacks what SetUp put in, so the
        // values are put again.
        document = panels_test::MakeValueItemDocument(c.port);
        Core().connected = c.connected;
        Core().Put(kLamp, zkx::kValueKey, true);
        Core().Put(kOnOff, zkx::kValueKey, false);
        Core().Put(kOnOff, zkx::ParameterAttributeNames::kManualOverride, false);
        Core().Put(kSwitchOff, zkx::kValueKey, false);
        Core().Put(kDuration, zkx::kValueKey, 3.0);
        auto* text = Make<ControlItemText>("Text", {{L"label", L"parameter:0x20021"}});
        auto* led = Make<ControlItemWithLed>("ItemWithLed", {{L"paramobjid", kLamp}});
        auto* onOff = Make<ControlItemPCOnOff>("ItemPCOnOff", {{L"paramobjid", kOnOff}});
        auto* push = Make<ControlItemPushButton>("ControlItemPushButton",
                                                 {{L"paramobjid", kSwitchOff}, {L"button_label", L"Off"}});
        ASSERT_TRUE(text->IsOk() && led->IsOk() && onOff->IsOk() && push->IsOk()) << c.what;
        EXPECT_EQ(text->ShowsStaleValue(), !c.live) << c.what;
        EXPECT_EQ(text->GetChildren()[0]->GetForegroundColour() == GetStaleValueTextColour(), !c.live) << c.what;
        // The lamp keeps its state in all three cases. Only its live flag changes, so a lit lamp
        // in a file is pale but not off.
        EXPECT_EQ(led->GetLed()->GetState(), 1) << c.what;
        EXPECT_EQ(led->GetLed()->IsLive(), c.live) << c.what;
        EXPECT_EQ(onOff->GetStartButton()->IsEnabled(), c.commands) << c.what;
        // The stop button is off in every case because the value is false; it says nothing about
        // the connection here.
        EXPECT_FALSE(onOff->GetStopButton()->IsEnabled()) << c.what << ": the drive is stopped";
        EXPECT_EQ(onOff->GetCheckBox()->GetCheckBox()->IsEnabled(), c.commands) << c.what;
        EXPECT_EQ(push->GetButton()->IsEnabled(), c.commands) << c.what;
        for (wxWindow* item : {static_cast<wxWindow*>(text), static_cast<wxWindow*>(led),
                               static_cast<wxWindow*>(onOff), static_cast<wxWindow*>(push)})
            item->Destroy();
        // Lets queued events run out while the current document still exists, before the next pass
        // replaces it.
        zktest::Pump(20ms);
    }
}

TEST_F(SwitchItemsOffline, ALampLightsUpWhenTheDrivesLinkComesBack)
{
    Core().Put(kLamp, zkx::kValueKey, true);
    auto* led = Make<ControlItemWithLed>("ItemWithLed", {{L"paramobjid", kLamp}});
    ASSERT_TRUE(led->IsOk());
    // The lamp starts without a connection, so it is lit but not live.
    EXPECT_FALSE(led->GetLed()->IsLive());
    Core().connected = true;
    // Listeners learn of the changed connection through this notification; setting the flag above
    // is only the test's way of changing what the core reports.
    Core().Listeners().NotifyValueListeners(zkx::document_notification::kCommunicationState);
    // The lamp is refreshed through the event queue, so the change is waited for.
    EXPECT_TRUE(zktest::PumpUntil([&] { return led->GetLed()->IsLive(); }));
}

using TimerItem = SwitchItemHost;

TEST_F(TimerItem, ACountdownOfThreeShowsTwoAndOneThenStopsWithTheListenerOff)
{
    auto* timer = Make<ControlItemTimer>("Timer", {{L"paramobjid", kDuration}, {L"listener", kListener}});
    ASSERT_TRUE(timer->IsOk());
    EXPECT_EQ(timer->GetState(), TimerState::kStopped);
    // The listener is a second parameter that the timer sets to 1 while on and to 0 when off.
    // Creating a stopped timer already writes the 0, which gives a known starting state.
    ASSERT_EQ(WritesOf(kListener).size(), 1u) << "creating the item switches its listener off";
    EXPECT_EQ(WritesOf(kListener)[0].value, zk::VariantValue(0.0));
    EXPECT_EQ(timer->GetShownSeconds(), 3.0);

    timer->Press(TimerButton::kStartTimer);
    EXPECT_TRUE(timer->IsCounting());
    // The duration can't be edited while the countdown runs.
    EXPECT_FALSE(timer->GetSecondsField()->IsEnabled());
    EXPECT_EQ(WritesOf(kListener).back().value, zk::VariantValue(1.0));
    std::vector<double> shown;
    for (int tick = 0; tick < 3; ++tick) {
        // Ticks are made by hand and no events are pumped in the loop, so the test needs no real
        // seconds. From 3 the display goes to 2 and 1; the third tick ends the countdown and shows
        // the full 3 again.
        timer->Tick();
        shown.push_back(timer->GetShownSeconds());
    }
    EXPECT_EQ(shown, (std::vector<double>{2.0, 1.0, 3.0})) << "the end shows the document's duration again";
    EXPECT_EQ(timer->GetState(), TimerState::kStopped);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_EQ(WritesOf(kListener).back().value, zk::VariantValue(0.0));
    // The stop button appears pressed at the end, as if the user had stopped the timer.
    EXPECT_TRUE(timer->GetButton(TimerButton::kStop)->GetValue());
}

TEST_F(TimerItem, StartOnInitSwitchesOnAndACountingTimerSwitchesOffWhenDestroyed)
{
    auto* started = Make<ControlItemTimer>(
        "Timer", {{L"paramobjid", kDuration}, {L"listener", kListener}, {L"StartOnInit", true}});
    ASSERT_TRUE(started->IsOk());
    EXPECT_EQ(started->GetState(), TimerState::kStarted);
    // Exactly one write: the listener is switched on directly, without the off that a plain timer
    // writes first.
    ASSERT_EQ(WritesOf(kListener).size(), 1u);
    EXPECT_EQ(WritesOf(kListener)[0].value, zk::VariantValue(1.0));

    started->Press(TimerButton::kStartTimer);
    // Deleted directly, so the destructor's write can be checked at once. The three writes are the
    // on at creation, the on of the countdown and the off from the destructor.
    delete started;
    ASSERT_EQ(WritesOf(kListener).size(), 3u);
    EXPECT_EQ(WritesOf(kListener).back().value, zk::VariantValue(0.0)) << "a page closed while counting";
    zktest::Pump(50ms);

    auto* idle = Make<ControlItemTimer>("Timer", {{L"paramobjid", kDuration}, {L"listener", kListener}});
    // Counted after creating the idle timer, whose own off is thus included; the comparison shows
    // only what deleting it adds.
    const size_t before = WritesOf(kListener).size();
    delete idle;
    EXPECT_EQ(WritesOf(kListener).size(), before) << "a timer that is not counting leaves its listener";
    // Without a listener attribute the buttons still work but write nothing, so the count stays
    // the same.
    auto* silent = Make<ControlItemTimer>("Timer", {{L"paramobjid", kDuration}});
    silent->Press(TimerButton::kStart);
    EXPECT_EQ(WritesOf(kListener).size(), before) << "no listener, no write";
}

TEST_F(TimerItem, ALayoutScaleShrinksFontsAndButtonsButNeverBelowSevenTenths)
{
    auto* timer = Make<ControlItemTimer>("Timer", {{L"paramobjid", kDuration}});
    timer->SetSize(timer->GetBestSize());
    const int base = timer->GetFont().GetPointSize();
    wxWindow* start = timer->GetButton(TimerButton::kStart);
    // The sizes the item recorded when it was built.
    const int wide = start->GetClientSize().x;
    // The scale 0.5 is raised to 0.7, so a font of 10 points becomes 7 and not 5.
    timer->ApplyLayout(0.5, 0, 0);
    EXPECT_EQ(start->GetFont().GetPointSize(), static_cast<int>(base * 0.7));
    EXPECT_EQ(timer->GetSecondsField()->GetFont().GetPointSize(), static_cast<int>(base * 0.7));
    // The width follows the font size actually reached, not the scale. From 9 points, 6.3 is cut
    // to 6, so a width of 100 shrinks by 6/9 to 66 instead of 70.
    EXPECT_EQ(start->GetMinSize().x, static_cast<int>(wide * (static_cast<int>(base * 0.7) / double(base))));
    timer->ApplyLayout(2.0, 0, 0);
    // The scale applies to the size recorded when the item was built. Taking the already shrunk
    // font as the base would give less than twice the original.
    EXPECT_EQ(start->GetFont().GetPointSize(), 2 * base);
}

// No window needs the language here: the tables only fill in the texts.
class IgnoredLanguageMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring& text, const std::vector<std::wstring>*) override { shown.push_back(text); }
    std::vector<std::wstring> shown;
};

// Loads the shipped German tables and reads the global texts through them, which needs no window
// and no fixture.
TEST(SwitchItemTexts, TheShippedTablesTranslateTheButtons)
{
    zk::LanguageTables tables(ZK_SOURCE_RESOURCES);
    IgnoredLanguageMessages messages;
    ASSERT_TRUE(tables.LoadLanguage(L"de_DE", messages));
    EXPECT_EQ(panels::texts::LedOnOff.GetText(), L"ein/aus");
    EXPECT_EQ(panels::texts::LedSidebarOnOff.GetText(), L"ein/aus");
    EXPECT_EQ(panels::texts::PCOnOffStop.GetText(), L"Stopp");
    EXPECT_EQ(panels::texts::TimerStartTimer.GetText(), L"Timer starten");
    // The texts are globals of the process, so German left in place would reach the labels of
    // tests that run later. After the clearing, the English text from the definition is returned
    // again.
    zk::ClearOtherTranslations();
    EXPECT_EQ(panels::texts::TimerStartTimer.GetText(), L"start timer");
}

} // namespace
