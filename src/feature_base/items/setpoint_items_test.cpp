/*
 * Drives the two setpoint items, with and without start and stop buttons, against a document whose
 * core records what is written to it. A test puts values into the core, lets the item read them
 * with UpdateFromDocument, then sends synthetic widget events and compares the recorded writes
 * with the expected setpoints. Report clears the recorded writes, so the order report, update,
 * act, check matters in each step. Answers that travel through the event queue are waited for by
 * pumping events. The fixture owns the document, while the toolkit owns the frame and the items in
 * it.
 */
#include "shell/window_makers.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_setpoint.h"
#include "panels/panel_windows.h"
#include "feature_base/items/value_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/message/message_style.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using panels_test::ValueItemCore;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

constexpr NativeID kController = 0xD005B;
constexpr NativeID kPCSetpoint = 0xD005D;

// Fixture with a shown frame, a document and two prepared setpoint parameters. The frame has to go
// before the document, because the items inside it were built with a raw pointer to that document;
// TearDown runs before the members are destroyed, which gives this order.
struct SetpointItemHost : ::testing::Test {
    void SetUp() override
    {
        services.SetAccessLevel(3);
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(600, 400));
        ASSERT_TRUE(zkx::test::WaitShown(frame));
        document = panels_test::MakeValueItemDocument();
        // Both parameters get the same limits: -100 to 100, with a band from -5 to 5 in which only
        // 0 is a permitted setpoint. The worked values in the tests below rest on these numbers.
        for (NativeID id : {kController, kPCSetpoint}) {
            Core().Put(id, zkx::kLabelKey, id == kController ? L"Setpoint" : L"PC setpoint");
            Core().Put(id, zkx::kValueKey, 0.0);
            Core().Put(id, zkx::kUnitKey, L"%");
            Core().Put(id, names::kLimitLo, -100.0);
            Core().Put(id, names::kMinValueNeg, -5.0);
            Core().Put(id, names::kMinValuePos, 5.0);
            Core().Put(id, names::kLimitHi, 100.0);
            Core().Put(id, names::kManualOverride, false);
            Core().Put(id, names::kInfotext, L"From the PC");
        }
        // Only the controller has a started state; the plain PC setpoint has no such attribute and
        // its item has no start button.
        Core().Put(kController, names::kSpcIsStarted, false);
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroying a top-level window only schedules its deletion, so events are pumped here to
        // have it deleted while the document still exists.
        zktest::Pump(20ms);
    }

    ValueItemCore& Core() { return panels_test::CoreOf(*document); }
    // Builds the item through the registry, as a child of the frame. A wrong type or a failed
    // creation is reported without ending the test and gives null, so callers check the pointer
    // before using it. The layout run gives the slider a real width, on which its thumb position
    // depends.
    template <typename Item = SetpointItemBase>
    Item* Make(const wxString& type, NativeID id, const wchar_t* layout = L"left")
    {
        zk::PropertyMap attributes;
        attributes.Set(L"paramobjid", zk::VariantValue(id), zk::PropertySetMode::kCreateOrStore);
        attributes.Set(L"layout", zk::VariantValue(std::wstring(layout)), zk::PropertySetMode::kCreateOrStore);
        auto* item = dynamic_cast<Item*>(CreateControlItem(type, attributes, document.get(), frame, wxID_ANY,
                                                           wxDefaultPosition, wxDefaultSize, 0, "item"));
        EXPECT_NE(item, nullptr) << type;
        if (item != nullptr)
            frame->Layout();
        return item;
    }
    // Returns copies, so a result stays usable after the core's list of writes is cleared.
    std::vector<ValueItemCore::Write> WritesOf(NativeID id, std::wstring_view key) const
    {
        std::vector<ValueItemCore::Write> found;
        for (const auto& write : panels_test::CoreOf(*document).writes)
            if (write.id == id && write.key == key)
                found.push_back(write);
        return found;
    }
    // The setpoints written so far.
    std::vector<double> Written(NativeID id) const
    {
        std::vector<double> values;
        for (const auto& write : WritesOf(id, zkx::kValueKey))
            values.push_back(write.value.ToDouble(0.0));
        return values;
    }
    // The document reports a new setpoint as the drive's.
    void Report(NativeID id, double value)
    {
        // The value is put first and the list cleared afterwards, so the next Written call sees
        // only what the item does from here on. The clearing covers every id, not just this one.
        // Callers follow up with UpdateFromDocument to have the item take the value over.
        Core().Put(id, zkx::kValueKey, value);
        Core().writes.clear();
    }
    // Processes the event at once, so handlers have run when this returns. It does not change the
    // widget's own state; a test that needs a ticked box sets that first.
    static void Send(wxWindow* window, wxEventType type)
    {
        wxCommandEvent event(type, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    static void Scroll(wxSlider* slider, int position)
    {
        // Setting a slider's value from code raises no event, so the scroll event that a dragged
        // thumb would cause is sent separately.
        slider->SetValue(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), position, wxHORIZONTAL);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }
    // True when the slider consumed the key.
    static bool Key(wxSlider* slider, int code, bool ctrl = false, bool shift = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(ctrl);
        event.SetShiftDown(shift);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
        // A handler that leaves a key to the toolkit calls Skip() on the event, so a flag that is
        // not set stands for a consumed key.
        return !event.GetSkipped();
    }

    panels_test::ModalBoxServices services;
    // Built from services and therefore declared after it: members are destroyed in reverse order,
    // so the document goes first, then the installation, then the services.
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    // Not owned here; the toolkit deletes the frame after Destroy().
    wxFrame* frame = nullptr;
};

using SetpointItem = SetpointItemHost;

// Runs four cases, each type in each layout, and checks the children, their ids and ranges, and
// that the document's value, limits and info text arrive in the item.
TEST_F(SetpointItem, BothTypesBuildTheirChildrenAndShowTheDocument)
{
    for (const char* type : {"CtrlItemPCSetpoint", "ItemSetpointController"}) {
        for (const wchar_t* layout : {L"left", L"sidebar"}) {
            SCOPED_TRACE(std::string(type));
            const bool controller = std::string(type) == "ItemSetpointController";
            Core().Put(kController, zkx::kValueKey, 52.5);
            Core().Put(kPCSetpoint, zkx::kValueKey, 52.5);
            SetpointItemBase* item = Make(type, controller ? kController : kPCSetpoint, layout);
            ASSERT_TRUE(item != nullptr && item->IsOk());
            EXPECT_STREQ(item->GetClassInfo()->GetBaseClassName1(), L"ControlItem");
            EXPECT_EQ(item->GetOverrideBox()->GetCheckBox()->GetId(), 6052);
            EXPECT_EQ(item->GetField()->GetId(), 6053);
            EXPECT_EQ(item->GetField()->GetName(), "text");
            EXPECT_EQ(item->GetSlider()->GetId(), 6054);
            // The slider counts in its own steps, not in percent. One line step of 200 is a
            // hundredth of the whole span of 20000, a page of 2000 a tenth.
            EXPECT_EQ(item->GetSlider()->GetMin(), -10000);
            EXPECT_EQ(item->GetSlider()->GetMax(), 10000);
            EXPECT_EQ(item->GetSlider()->GetLineSize(), 200);
            EXPECT_EQ(item->GetSlider()->GetPageSize(), 2000);
            EXPECT_EQ(item->GetStartButton() != nullptr, controller);
            if (controller) {
                EXPECT_EQ(item->GetStartButton()->GetId(), 6055);
                EXPECT_EQ(item->GetStopButton()->GetId(), 6056);
                EXPECT_EQ(item->GetStartButton()->GetLabel(), "start");
                // A controller's value tells its running state, 1 for started and 2 for stopped.
                // The PC setpoint has no such state and gives 0.
                EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{2})) << "stopped";
            } else {
                EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{0}));
            }
            EXPECT_EQ(item->GetField()->GetUnit(), "%");
            EXPECT_DOUBLE_EQ(item->GetField()->GetValue(), 52.5);
            // The thumb follows the slider's width as the layout sets it.
            EXPECT_TRUE(zktest::PumpUntil([&] {
                return item->GetSlider()->GetValue() == item->GetRange().ValueToSliderPosition(52.5);
            }));
            // 52.5 is a little over half of the upper limit 100, so the thumb has to stand beyond
            // 5000, the middle of the slider's positive half.
            EXPECT_GT(item->GetSlider()->GetValue(), 5000);
            EXPECT_TRUE(item->GetField()->GetProperties().GetBool(names::kPermitZero, false));
            // The field's lower bound is the document's low limit, not the edge of the band; 0 is
            // let through by the separate permission checked above.
            EXPECT_EQ(item->GetField()->GetProperties().GetDouble(L"minvalue", 0), -100.0);
            EXPECT_EQ(item->GetProperties().GetDouble(names::kMinValuePos, 0), 5.0) << "limits copied";
            EXPECT_EQ(item->GetToolTipText(), "From the PC");
            EXPECT_FALSE(item->GetOverrideBox()->GetValue());
            item->Destroy();
        }
    }
    // A parameter the document lacks leaves an empty item.
    SetpointItemBase* missing = Make("CtrlItemPCSetpoint", 0xD0099);
    // Creation itself succeeds, so the pointer is valid while IsOk() is false and the slider is
    // null. Code that reaches for the children has to ask IsOk() first.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsOk());
    EXPECT_EQ(missing->GetSlider(), nullptr);
}

// Follows one item through the ways of asking for a setpoint: directly, by the thumb and by keys.
TEST_F(SetpointItem, FieldSliderAndKeysWriteRoundedSetpointsOutsideTheBand)
{
    SetpointItemBase* item = Make("CtrlItemPCSetpoint", kPCSetpoint);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    // Three requests, two writes: 3 lies inside the band and is moved out to its edge 5, -0.04
    // rounds to 0 and leaves no write, and 7.25 rounds to one decimal as 7.3.
    item->SetSetpoint(3);
    item->SetSetpoint(-0.04);
    item->SetSetpoint(7.25);
    EXPECT_EQ(Written(kPCSetpoint), (std::vector<double>{5, 7.3})) << "0 is held already";
    const auto writes = WritesOf(kPCSetpoint, zkx::kValueKey);
    ASSERT_FALSE(writes.empty());
    // The item sends this id along with the write, and the receipt for the write comes back to it
    // as an event under the same id.
    EXPECT_EQ(writes[0].eventId, SetpointItemBase::kWriteResultId);
    EXPECT_DOUBLE_EQ(item->GetField()->GetValue(), 7.3) << "the field shows what was written";

    Core().writes.clear();
    // The ends of the slider stand for the limits themselves, 10000 for 100 and -10000 for -100.
    Scroll(item->GetSlider(), 10000);
    Scroll(item->GetSlider(), -10000);
    EXPECT_EQ(Written(kPCSetpoint), (std::vector<double>{100, -100}));
    Report(kPCSetpoint, 20);
    item->UpdateFromDocument();
    // One step inside the edge of the zero zone. The document holds 20 at this point, so asking
    // for 0 is a change and shows up as a write.
    Scroll(item->GetSlider(), item->GetRange().GetZeroZoneHalfWidth() - 1);
    EXPECT_EQ(Written(kPCSetpoint), std::vector<double>{0}) << "the zero zone asks for 0";

    Core().writes.clear();
    // These calls check only that the keys are consumed; the Report below discards their writes.
    // The values that keys produce are checked in the next test.
    EXPECT_TRUE(Key(item->GetSlider(), WXK_RIGHT));
    EXPECT_TRUE(Key(item->GetSlider(), WXK_LEFT));
    EXPECT_TRUE(Key(item->GetSlider(), WXK_END));
    EXPECT_FALSE(Key(item->GetSlider(), WXK_TAB)) << "other keys keep their meaning";
    Report(kPCSetpoint, 10);
    item->UpdateFromDocument();
    EXPECT_TRUE(Key(item->GetSlider(), WXK_LEFT, true));
    Report(kPCSetpoint, -20);
    item->UpdateFromDocument();
    EXPECT_TRUE(Key(item->GetSlider(), '5'));
    Report(kPCSetpoint, 90);
    item->UpdateFromDocument();
    EXPECT_TRUE(Key(item->GetSlider(), WXK_PAGEUP, false, true));
    // Each Report dropped the writes before it, so only the last key is left here. The step up
    // from 90 ends at the upper limit 100.
    EXPECT_EQ(Written(kPCSetpoint), (std::vector<double>{100})) << "from 90, Shift+Page Up";
}

TEST_F(SetpointItem, KeysStepFromTheDocumentSetpoint)
{
    SetpointItemBase* item = Make("CtrlItemPCSetpoint", kPCSetpoint);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    // Each row gives the held setpoint, the key, whether Ctrl is down, and the one value expected.
    // An arrow crosses the band in one step, from 0 to 5 and from 5 back to 0. With Ctrl the step
    // is finer, 10 to 9.5. The digit 5 asks for 50 percent with the sign of the held value, so -20
    // becomes -50.
    const struct {
        double from;
        int code;
        bool ctrl;
        double written;
    } rows[] = {{0, WXK_RIGHT, false, 5}, {0, WXK_LEFT, false, -5}, {5, WXK_LEFT, false, 0},
                {-5, WXK_RIGHT, false, 0}, {10, WXK_LEFT, true, 9.5}, {-20, '5', false, -50},
                {20, WXK_HOME, false, -100}, {20, '0', false, 0}};
    for (const auto& row : rows) {
        // Starts every row with an empty list, so the check below also proves that the key caused
        // exactly one write.
        Report(kPCSetpoint, row.from);
        item->UpdateFromDocument();
        EXPECT_TRUE(Key(item->GetSlider(), row.code, row.ctrl));
        EXPECT_EQ(Written(kPCSetpoint), std::vector<double>{row.written}) << row.from << " key " << row.code;
    }
}

// Covers a band that makes no sense: first a negative edge of +5, then a positive edge that is not
// a number. The slider can't map values then and falls back to 0.
TEST_F(SetpointItem, LimitsOutOfOrderOrNotNumbersKeepTheSliderAtTheCentre)
{
    SetpointItemBase* item = Make("CtrlItemPCSetpoint", kPCSetpoint);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    // Limits the document itself does not check, so it takes the 0 asked for.
    const struct {
        std::wstring_view key;
        double value;
    } rows[] = {{names::kMinValueNeg, 5.0}, {names::kMinValuePos, std::nan("")}};
    for (const auto& row : rows) {
        // Restores both edges before spoiling one, otherwise the second row would still carry the
        // bad edge of the first.
        Core().Put(kPCSetpoint, names::kMinValueNeg, -5.0);
        Core().Put(kPCSetpoint, names::kMinValuePos, 5.0);
        Core().Put(kPCSetpoint, row.key, row.value);
        Report(kPCSetpoint, 50);
        item->UpdateFromDocument();
        EXPECT_EQ(item->GetSlider()->GetValue(), 0) << row.value;
        // With proper limits 50 would stand right of the centre and 8000 would ask for a large
        // setpoint. Here the thumb rests at 0 and the same position asks for 0.
        Scroll(item->GetSlider(), 8000);
        EXPECT_EQ(Written(kPCSetpoint), std::vector<double>{0}) << "the slider asks for 0";
    }
}

TEST_F(SetpointItem, ARefusedValueShowsTheErrorOnceAndTheDocumentsValueAgain)
{
    SetpointItemBase* item = Make("CtrlItemPCSetpoint", kPCSetpoint);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    Report(kPCSetpoint, 20);
    item->UpdateFromDocument();
    // The document refuses the value and keeps its own.
    Core().writeAnswer = 1;
    // Runs while the write is in progress and puts 20 back, so the item finds the old value when
    // it reads the document again after the refusal.
    Core().duringWrite = [&] { Core().Put(kPCSetpoint, zkx::kValueKey, 20.0); };
    item->SetSetpoint(30);
    Core().duringWrite = nullptr;
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].style, zk::message_style::kError);
    EXPECT_DOUBLE_EQ(item->GetField()->GetValue(), 20);
    // Field and thumb both have to return to 20; otherwise the item would go on showing the 30
    // that was refused.
    EXPECT_EQ(item->GetSlider()->GetValue(), item->GetRange().ValueToSliderPosition(20));

    // Refusals of two items of one type at once give one box.
    SetpointItemBase* second = Make("CtrlItemPCSetpoint", kPCSetpoint, L"sidebar");
    ASSERT_TRUE(second != nullptr && second->IsOk());
    services.messageBoxes.clear();
    for (SetpointItemBase* refused : {item, second}) {
        // Imitates a write's late answer, whose error code travels in the extra long. Posting only
        // queues the events, so both receipts are waiting before either is handled.
        wxCommandEvent receipt(wxEVT_COMMAND_ENTER, SetpointItemBase::kWriteResultId);
        receipt.SetExtraLong(3);
        wxPostEvent(refused, receipt);
    }
    zktest::PumpUntil([&] { return !services.messageBoxes.empty(); });
    // The wait above ends with the first box. Pumping on gives a second one time to appear, which
    // the count would then reveal.
    zktest::Pump(50ms);
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

// Without the override a start changes the document's value but is not written to the drive, and
// the item marks the difference with an exclamation mark.
TEST_F(SetpointItem, StartWithoutTheOverrideChangesTheDocumentOnlyAndIsMarked)
{
    auto* item = Make<ControlItemSetpointController>("ItemSetpointController", kController);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    Send(item->GetStartButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{1}));
    EXPECT_TRUE(WritesOf(kController, names::kSpcIsStarted).empty()) << "not sent without the override";
    EXPECT_TRUE(document->Core().Values().GetBool(kController, names::kSpcIsStarted, false));
    // The mark is not expected straight after the click, so events are pumped until it shows.
    ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetModifiedMark() == "!"; }));
    EXPECT_FALSE(item->GetStartButton()->IsEnabled());

    Core().Put(kController, names::kManualOverride, true);
    item->UpdateFromDocument();
    Send(item->GetStopButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(item->GetValue(), zk::VariantValue(int32_t{2}));
    const auto writes = WritesOf(kController, names::kSpcIsStarted);
    // Only the stop is recorded: switching the override on does not send the earlier start
    // afterwards.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value, zk::VariantValue(false));
}

// The first tick of an override asks in the warning; its answer decides.
TEST_F(SetpointItem, TheFirstOverrideOfADocumentAsksForTheWarningOnce)
{
    SetpointItemBase* item = Make("CtrlItemPCSetpoint", kPCSetpoint);
    ASSERT_TRUE(item != nullptr && item->IsOk());
    wxCheckBox* box = item->GetOverrideBox()->GetCheckBox();
    // Ticks the override box, answers the warning if one opens, and returns whether one did. An
    // empty answer means that no warning is expected. The answering object lives until the lambda
    // returns, so it also covers a dialog that opens during the pumping.
    const auto tick = [&](std::optional<int> answer) {
        // Cancels a warning that should not come, so the test goes on.
        zktest::ModalAnswer modal([answer](wxDialog& dialog) {
            // An empty optional never equals the id, so only the explicit forward answer ticks the
            // dialog's own check box before pressing the button.
            if (answer == wxID_FORWARD) {
                auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check", &dialog));
                ASSERT_NE(check, nullptr);
                check->SetValue(true);
                Send(check, wxEVT_CHECKBOX);
            }
            Send(dialog.FindWindow(answer.value_or(wxID_CANCEL)), wxEVT_BUTTON);
        });
        box->SetValue(true);
        Send(box, wxEVT_CHECKBOX);
        zktest::Pump(50ms);
        return modal.Answered();
    };

    EXPECT_TRUE(tick(wxID_CANCEL));
    EXPECT_TRUE(WritesOf(kPCSetpoint, names::kManualOverride).empty());
    // A cancelled warning leaves nothing written, and the tick is taken back, though possibly only
    // after further events.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !item->GetOverrideBox()->GetValue(); }));

    EXPECT_TRUE(tick(wxID_FORWARD));
    EXPECT_EQ(WritesOf(kPCSetpoint, names::kManualOverride).size(), 1u);

    // Takes the override back in the document, so the next tick is a change again. The recorded
    // writes are kept, which is why the count below is two.
    Core().Put(kPCSetpoint, names::kManualOverride, false);
    item->UpdateFromDocument();
    EXPECT_FALSE(tick(std::nullopt)) << "confirmed for the document's lifetime";
    EXPECT_EQ(WritesOf(kPCSetpoint, names::kManualOverride).size(), 2u);
    // Takes a picture only when the environment variable is set; its value is passed on as the
    // target.
    if (const char* shot = std::getenv("ZK_SETPOINT_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
}

} // namespace
