/*
 * Tests the value fields and their edit popup with real windows. ValueFieldTest puts fields into a
 * hidden frame, edits them through the popup and compares value, text and the events the frame
 * receives. PopupTest opens the popup without a field and logs the events it sends to a handler of
 * its own. Field events are queued, so a test has to run the pending events before it looks at
 * them. The case tables mostly run on one field from top to bottom, so a refused text is expected
 * to leave the value of the case before it.
 */
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/int32_with_unit_ctrl.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"
#include "zkx/widgets/widget_test_support.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace zkx {
namespace {

using namespace std::chrono_literals;
using test::EnterInPopup;
using test::OpenPopup;
using test::PressInPopup;

// Builds the property map of a field in one expression. The tests spell out types such as
// int32_t(2) or 300u, because the type of the literal decides what the variant holds.
zk::PropertyMap Properties(std::initializer_list<std::pair<const wchar_t*, zk::VariantValue>> entries)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : entries)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

// Gives each test a frame as parent and a record of the four field events as kind and id. The
// frame is not shown; fields created in it belong to it and are not deleted by the tests.
class ValueFieldTest : public testing::Test {
protected:
    ValueFieldTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fields");
        const auto record = [this](const wxEventTypeTag<wxCommandEvent>& type, char kind) {
            // Does not skip the event. A handler a test binds later for the same type runs first
            // and, unless it skips, keeps the event out of events_.
            frame_->Bind(type, [this, kind](wxCommandEvent& e) { events_.push_back({kind, e.GetId()}); });
        };
        record(zkxEVT_TEXTWITHUNIT_CHANGED, 'C');
        record(zkxEVT_TEXTWITHUNIT_ENTER, 'E');
        record(zkxEVT_TEXTWITHUNIT_POPUP, 'P');
        record(zkxEVT_TEXTWITHUNIT_CANCEL, 'X');
    }
    // Deletes the fields with the frame. Destroy would put the deletion off until an event loop is
    // idle, and these tests do not run one to the end.
    ~ValueFieldTest() override { delete frame_; }

    // Opens the popup with the text and presses Enter there; a refused text
    // is cancelled. The queued events are run; the POPUP event is not kept.
    bool TypeAndEnter(TextWithUnitCtrl* field, const wxString& text)
    {
        // Starts afresh, so that events_ afterwards holds the outcome of this one edit.
        events_.clear();
        const bool taken = EnterInPopup(field, text);
        // Each opened popup posts a POPUP event first; without it a test can compare against a
        // single expected event.
        std::erase_if(events_, [](const Event& e) { return e.kind == 'P'; });
        return taken;
    }

    // Sends a character to the field as a key press would.
    // Whether the field took the key; one it passes on goes to the window.
    static bool Char(wxWindow* field, int code, int modifiers = 0)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        // Codes from WXK_START on are special keys such as F2, which carry no character.
        key.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : static_cast<wxChar>(WXK_NONE);
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        key.m_altDown = (modifiers & wxMOD_ALT) != 0;
        key.SetEventObject(field);
        // ProcessEvent returns false when the handler skipped the event and nobody else took it,
        // which is how a test sees a key being passed on.
        return field->GetEventHandler()->ProcessEvent(key);
    }

    struct Event {
        char kind;
        int id;
        // Lets EXPECT_EQ compare whole vectors of events.
        bool operator==(const Event&) const = default;
    };
    wxFrame* frame_;
    std::vector<Event> events_;
};

TEST_F(ValueFieldTest, UnitsAreShownBetweenBlanksAndBracketedAfterADigit)
{
    const struct {
        const char* unit;
        const char* shown;
    } cases[] = {{"V", " V "}, {"10ms", " [10ms] "}, {"", " "}, {"1/min", " [1/min] "}};
    // One field takes all the units in turn, so a unit must also replace the display text of the
    // one before.
    auto* field = new DoubleWithUnitCtrl(frame_, 1, "", "", zk::PropertyMap());
    for (const auto& c : cases) {
        field->SetUnit(c.unit);
        EXPECT_EQ(field->GetUnitDisplayText(), c.shown) << c.unit;
    }
}

TEST_F(ValueFieldTest, DoubleStartsWithoutValueAndShowsItsPrecision)
{
    // With two decimals 3.14159 is shown as "3.14", but the popup starts from the full "3.14159";
    // starting from the shown text would lose digits as soon as the user confirmed it. Before the
    // first value the field holds NaN and an empty text.
    auto* field = new DoubleWithUnitCtrl(frame_, 1, "", "V", Properties({{L"prec", int32_t(2)}}));
    EXPECT_TRUE(std::isnan(field->GetValue()));
    EXPECT_EQ(field->GetValueText(), "");
    field->SetValue(1.25);
    EXPECT_EQ(field->GetLabel(), "1.25");
    field->SetValue(3.14159);
    EXPECT_EQ(field->GetLabel(), "3.14");
    EXPECT_EQ(field->GetValueText(), "3.14159");
}

TEST_F(ValueFieldTest, DoubleTakesTypedValuesWithinItsLimitsAndReportsChangeOrEnter)
{
    auto* field = new DoubleWithUnitCtrl(
        frame_, 7, "", "s",
        Properties({{L"minvalue", 1.0}, {L"maxvalue", 10.0}, {L"value_tolerable", 0.0}, {L"epsilon_rel", 0.01}}));
    // A refused text never leaves the popup: cancelling it is all there is.
    const struct {
        const char* typed;
        double value;
        char event;
    } cases[] = {
        {"5", 5, 'C'},    {"5.02", 5, 'E'}, // equal within 1 %
        {"0", 0, 'C'},                      // tolerable outside the limits
        {"11", 0, 'X'},   {"-1", 0, 'X'},   {"x", 0, 'X'}, {"", 0, 'X'}, {"10.05", 10.05, 'C'},
    };
    // With a relative epsilon of 0.01, 5.02 is 0.02 away from 5, within the 0.05 allowed, so it
    // counts as no change and the value stays 5. 10.05 is over the maximum of 10 by 0.05, within
    // the 0.1 allowed, and is taken. 0 lies under the minimum of 1 but is the tolerable value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeAndEnter(field, c.typed), c.event != 'X');
        EXPECT_DOUBLE_EQ(field->GetValue(), c.value);
        // Exactly one event per edit, with the id of the field.
        EXPECT_EQ(events_, (std::vector<Event>{{c.event, 7}}));
    }
}

// A parent writes only what the user confirmed: Enter on the field posts the
// same event as a popup confirmed without a change, and only the integer
// tells them apart.
TEST_F(ValueFieldTest, OnlyAConfirmedPopupMarksItsEventsAsConfirmed)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "s", zk::PropertyMap());
    std::vector<std::pair<char, int>> marks;
    // These handlers are bound after the ones of the fixture, so they get the events first and can
    // read the integer, which events_ does not keep.
    frame_->Bind(zkxEVT_TEXTWITHUNIT_ENTER, [&](wxCommandEvent& e) { marks.push_back({'E', e.GetInt()}); });
    frame_->Bind(zkxEVT_TEXTWITHUNIT_CHANGED, [&](wxCommandEvent& e) { marks.push_back({'C', e.GetInt()}); });
    ASSERT_TRUE(TypeAndEnter(field, "5"));
    // The same text again changes nothing, so this edit ends in ENTER with 1, while Enter on the
    // field itself gives ENTER with 0.
    ASSERT_TRUE(TypeAndEnter(field, "5"));
    // Char does not run the queue, unlike TypeAndEnter, so the pending events are processed by
    // hand.
    Char(field, WXK_RETURN);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(marks, (std::vector<std::pair<char, int>>{{'C', 1}, {'E', 1}, {'E', 0}}));
}

TEST_F(ValueFieldTest, DoubleReadsEitherDecimalSeparatorButNeverBoth)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "V", zk::PropertyMap());
    const struct {
        const char* typed;
        bool taken;
        double value;
    } cases[] = {{"7,5", true, 7.5}, {"2.25", true, 2.25}, {"1.234,5", false, 2.25}, {"1,000,000", false, 2.25}};
    // "7,5" and "2.25" each use one separator and are taken. "1.234,5" mixes both and "1,000,000"
    // repeats one; they are refused and 2.25 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeAndEnter(field, c.typed), c.taken);
        EXPECT_DOUBLE_EQ(field->GetValue(), c.value);
    }
}

TEST_F(ValueFieldTest, Int32HasItsOwnIdAndReadsTypedTextAsItsValidatorJudgesIt)
{
    // The id 99 and the width 400 are handed over to show that they are not used: the field has
    // its own id and size. It also wants Tab and Enter as keys although the style is 0.
    auto* field = new Int32WithUnitCtrl(frame_, 99, "", "",
                                        Properties({{L"minvalue", int32_t(-20)}, {L"maxvalue", int32_t(300)}}),
                                        wxDefaultPosition, wxSize(400, 50), 0);
    EXPECT_EQ(field->GetId(), Int32WithUnitCtrl::kId);
    EXPECT_NE(field->GetSize().x, 400);
    EXPECT_TRUE(field->HasFlag(wxWANTS_CHARS));
    const struct {
        const char* typed;
        int32_t value; // after confirming it; a refused text leaves the value
    } cases[] = {{"12", 12}, {"010", 8}, {"0x1A", 26}, {"-20", -20}, {"08", -20}, {"301", -20}, {"1A", -20}};
    // A leading 0 means octal and 0x hexadecimal, so "010" is 8 and "0x1A" is 26. "08" has no
    // octal digit 8, "301" is over the maximum of 300 and "1A" lacks the prefix; all three leave
    // -20 in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(field, c.typed);
        EXPECT_EQ(field->GetValue(), c.value);
        // However it was typed, the value is offered for editing in decimal.
        EXPECT_EQ(field->GetValueText(), wxString::Format("%d", c.value));
    }
}

TEST_F(ValueFieldTest, UInt32StoresTypedTextAsItsValidatorJudgesIt)
{
    auto* field = new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"maxvalue", 300u}}));
    const struct {
        const char* typed;
        uint32_t value; // after confirming it; a refused text leaves the value
    } cases[] = {{"12", 12}, {"010", 8}, {"0x10", 16}, {"08", 16}, {"301", 16}, {"-1", 16}};
    // Reads prefixes as the signed field does: "010" is 8 and "0x10" is 16. "08" is not octal,
    // "301" is over the maximum and "-1" has a sign, so 16 stays to the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(field, c.typed);
        EXPECT_EQ(field->GetValue(), c.value);
    }
}

TEST_F(ValueFieldTest, Int32InHexShowsPrecisionDigitsAndTakesItsOwnTextBack)
{
    // The precision is a least number of digits, not a limit: 26 is filled up to "001Ah", while
    // 0x12345 keeps its five digits.
    auto* field = new Int32WithUnitCtrl(frame_, wxID_ANY, "", "",
                                        Properties({{L"display int as hex", true}, {L"prec", int32_t(4)}}));
    const struct {
        int32_t value;
        const char* shown;
    } shown[] = {{26, "001Ah"}, {255, "00FFh"}, {0x12345, "12345h"}, {-1, "FFFFFFFFFFFFFFFFh"}};
    // -1 is shown with 16 digits, as a 64-bit number, although the value has 32 bits. That long
    // text must be read back as -1 too, or merely opening and confirming the popup would fail.
    for (const auto& c : shown) {
        field->SetValue(c.value);
        EXPECT_EQ(field->GetLabel(), c.shown);
        EXPECT_EQ(field->GetValueText(), c.shown);
        // Confirming the text the popup starts with changes nothing.
        EXPECT_TRUE(TypeAndEnter(field, field->GetValueText())) << c.shown;
        EXPECT_EQ(events_, (std::vector<Event>{{'E', Int32WithUnitCtrl::kId}})) << c.shown;
    }
    const struct {
        const char* typed;
        int32_t value;
    } typed[] = {{"1A", 26}, {"0x10", 16}, {"7FFFFFFFh", INT32_MAX}, {"FFFFFFFF", -1}};
    // In this mode "1A" needs neither prefix nor suffix, and "FFFFFFFF" is the bit pattern of -1.
    // "10G" holds a character that is no hexadecimal digit and is refused.
    for (const auto& c : typed) {
        EXPECT_TRUE(TypeAndEnter(field, c.typed)) << c.typed;
        EXPECT_EQ(field->GetValue(), c.value) << c.typed;
    }
    EXPECT_FALSE(TypeAndEnter(field, "10G"));
    EXPECT_EQ(field->GetValue(), -1);
}

TEST_F(ValueFieldTest, HelpTextIsFollowedByTheLimitsHint)
{
    // Without limits there is no hint and the help text stands alone. With one, the test asks for
    // the line break and the limit's number but leaves the wording open.
    auto* plain = new DoubleWithUnitCtrl(frame_, 1, "", "s", Properties({{L"helptext", L"Period"}}));
    EXPECT_EQ(plain->GetHelpText(), "Period");
    auto* limited = new DoubleWithUnitCtrl(frame_, 1, "", "s", Properties({{L"helptext", L"Period"}, {L"minvalue", 0.5}}));
    EXPECT_TRUE(limited->GetHelpText().StartsWith("Period\n"));
    EXPECT_TRUE(limited->GetHelpText().Contains("0.5")) << limited->GetHelpText();
}

TEST_F(ValueFieldTest, UInt32HasItsOwnIdAndShowsHexOnlyForEditing)
{
    auto* hex = new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"display int as hex", true}, {L"prec", int32_t(4)}}));
    // A literal instead of kId, so a change of the id's number makes the test fail.
    EXPECT_EQ(hex->GetId(), 6054);
    hex->SetValue(255);
    // Unlike the signed field, this one shows decimal in spite of the hexadecimal property; the
    // property shapes just the text the popup starts from.
    EXPECT_EQ(hex->GetLabel(), "255");
    EXPECT_EQ(hex->GetValueText(), "00FFh");
    auto* plain = new UInt32WithUnitCtrl(frame_, "", "", zk::PropertyMap());
    plain->SetValue(255);
    EXPECT_EQ(plain->GetValueText(), "255");
}

TEST_F(ValueFieldTest, UInt32TakesWholeNumbersAsCReadsThemThatFit32Bits)
{
    // SetValueFromText is called directly, with no popup and no validator before it, so it has to
    // refuse bad text by itself.
    auto* field = new UInt32WithUnitCtrl(frame_, "", "", zk::PropertyMap());
    const struct {
        const wchar_t* text;
        bool changed;
        uint32_t value;
    } cases[] = {
        {L"007", true, 7},   {L"7", false, 7},    {L"7x", false, 7},   {L"4294967296", false, 7},
        {L"-1", false, 7},   {L"+5", true, 5},    {L" 6", true, 6},    {L"0x10", true, 16},
        {L"010", true, 8},   {L"08", false, 8},   {L"", false, 8},     {L"4294967295", true, 4294967295u},
        {L"0", true, 0},
    };
    // The result is false both for an unchanged value ("7" after 7) and for a refused text.
    // 4294967296 is one more than 32 bits can hold, 4294967295 is the largest that fits. A plus
    // sign and a leading blank are accepted here, "08" and the empty text are not.
    for (const auto& c : cases) {
        EXPECT_EQ(field->SetValueFromText(c.text), c.changed) << c.text;
        EXPECT_EQ(field->GetValue(), c.value) << c.text;
    }
}

TEST_F(ValueFieldTest, UInt32LimitsAndTolerableValueAreUnsigned)
{
    // These limits span the whole range of the type and so exclude nothing, which is why no hint
    // is expected.
    auto* open = new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"minvalue", 0u}, {L"maxvalue", 4294967295u}}));
    EXPECT_EQ(open->GetHelpText(), "");
    EXPECT_EQ(open->GetTextValidator()->CheckText("4294967295"), zk::ValidationResult::kValid);

    // 4000000000 does not fit a signed 32-bit integer; read as one it would be -294967296. The
    // checks for the number and for the missing minus sign in the help text would both catch that.
    auto* field = new UInt32WithUnitCtrl(
        frame_, "", "ms", Properties({{L"minvalue", 10u}, {L"maxvalue", 100u}, {L"value_tolerable", 4000000000u}}));
    TextValidator* validator = field->GetTextValidator();
    // The tolerable value is valid although it is far over the maximum of 100.
    EXPECT_EQ(validator->CheckText("4000000000"), zk::ValidationResult::kValid);
    EXPECT_EQ(validator->CheckText("9"), zk::ValidationResult::kTooSmall);
    EXPECT_EQ(validator->CheckText("101"), zk::ValidationResult::kTooLarge);
    EXPECT_EQ(validator->CheckText("-1"), zk::ValidationResult::kInvalidNumber);
    EXPECT_TRUE(field->GetHelpText().Contains("4000000000")) << field->GetHelpText();
    EXPECT_FALSE(field->GetHelpText().Contains("-")) << field->GetHelpText();

    EXPECT_TRUE(TypeAndEnter(field, "50"));
    EXPECT_EQ(field->GetValue(), 50u);
    EXPECT_EQ(events_, (std::vector<Event>{{'C', 6054}}));
    // A refused text changes neither the value nor what the field shows.
    EXPECT_FALSE(TypeAndEnter(field, "200"));
    EXPECT_EQ(field->GetValue(), 50u);
    EXPECT_EQ(field->GetLabel(), "50");
}

TEST_F(ValueFieldTest, UInt32InHexJudgesAndStoresTheHexadecimalTextItStartsFrom)
{
    auto* field =
        new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"display int as hex", true}, {L"prec", int32_t(4)}}));
    field->SetValue(255);
    // This is the text the first case below confirms again; being the same value, it must end in
    // ENTER and not in CHANGED.
    ASSERT_EQ(field->GetValueText(), "00FFh");
    // A refused text never leaves the popup: cancelling it is all there is.
    const struct {
        wxString typed;
        uint32_t value;
        char event;
    } cases[] = {
        {field->GetValueText(), 255, 'E'}, {"1Ah", 26, 'C'},      {"10", 16, 'C'},
        {"0x20", 32, 'C'},                 {"FFFFFFFF", 4294967295u, 'C'},
        {"100000000", 4294967295u, 'X'},   {"-1", 4294967295u, 'X'}, {"1G", 4294967295u, 'X'},
    };
    // "10" is read as hexadecimal and gives 16. "100000000" has nine digits and needs 33 bits, so
    // it is refused, as are the sign and the G, and the value stays at 4294967295.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeAndEnter(field, c.typed), c.event != 'X');
        EXPECT_EQ(field->GetValue(), c.value);
        EXPECT_EQ(events_, (std::vector<Event>{{c.event, UInt32WithUnitCtrl::kId}}));
    }

    auto* bounded = new UInt32WithUnitCtrl(
        frame_, "", "", Properties({{L"display int as hex", true}, {L"minvalue", 16u}, {L"maxvalue", 255u}}));
    // "100h" is 256, one over the maximum of 255, and "F" is 15, one under the minimum of 16. Read
    // as decimal, 100 would have been within the limits.
    ASSERT_TRUE(bounded->OpenEditPopup("100h", false));
    // A weak reference turns null when the popup is destroyed, so a popup that closed by mistake
    // fails the test instead of crashing it.
    wxWeakRef<TextEditWithUnitPopupWindow> popup = OpenPopup(bounded);
    ASSERT_TRUE(popup);
    PressInPopup(popup, WXK_RETURN);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsErrorShown());
    EXPECT_EQ(popup->GetErrorText(), "Value too large!");
    popup->GetTextField()->SetValue("F");
    PressInPopup(popup, WXK_RETURN);
    EXPECT_EQ(popup->GetErrorText(), "Value too small!");
    popup->Cancel();
    wxTheApp->ProcessPendingEvents();
    // Nothing was confirmed, so the field still has its starting value 0, even though that lies
    // under the minimum.
    EXPECT_EQ(bounded->GetValue(), 0u);
}

TEST_F(ValueFieldTest, ValidatorKeyFilterConsumesCharactersOfTheWrongForm)
{
    auto* edit = new wxTextCtrl(frame_, wxID_ANY);
    TextValidatorUnsignedInt validator;
    validator.SetWindow(edit);
    // The setting is global to all validators, so it is switched back below; refused keys would
    // beep otherwise.
    wxValidator::SuppressBellOnError();
    const auto consumed = [&](int code) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : static_cast<wxChar>(WXK_NONE);
        // True means the validator refused the key and kept it from the edit control, false that
        // it let it through.
        return validator.ProcessEvent(key);
    };
    EXPECT_TRUE(consumed('-'));
    EXPECT_TRUE(consumed('g'));
    EXPECT_FALSE(consumed('5'));
    // x passes because of prefixes as in "0x10"; g cannot be part of any number here. Backspace
    // and the arrows pass as they are no characters.
    EXPECT_FALSE(consumed('x'));
    EXPECT_FALSE(consumed(WXK_BACK));
    EXPECT_FALSE(consumed(WXK_LEFT));
    wxValidator::SuppressBellOnError(false);

    // wxWidgets windows keep a clone of the validator they are given, so the copy must refuse the
    // same texts. Clone hands over ownership, hence the unique_ptr.
    const std::unique_ptr<wxObject> copy(validator.Clone());
    EXPECT_EQ(static_cast<TextValidator*>(copy.get())->CheckText("+1"), zk::ValidationResult::kInvalidNumber);
}

TEST_F(ValueFieldTest, KeysOpenThePopupWithTheirTextAndSelection)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "V", zk::PropertyMap());
    // The value gives F2 a text to start from: "2.5", all selected. A typed character replaces it
    // instead of being added to it.
    field->SetValue(2.5);
    const struct {
        int code;
        bool opens;
        const char* text;
        bool selectAll;
        int modifiers = 0;
    } cases[] = {
        {'5', true, "5", false},  {'-', true, "-", false},  {WXK_F2, true, "2.5", true},
        {'x', false, "", false},  {' ', false, "", false},  {WXK_ESCAPE, false, "", false},
        // A mnemonic of the dialog around it, as Alt+N for Next.
        {'5', false, "", false, wxMOD_ALT}, {'n', false, "", false, wxMOD_ALT},
    };
    test::MovePointerAway();
    // A blank and x are refused by the validator of the field, Escape is passed on as a control
    // code, and with Alt even a 5 that would otherwise open the popup is left to the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        events_.clear();
        const bool taken = Char(field, c.code, c.modifiers);
        if (c.modifiers != 0) {
            EXPECT_FALSE(taken) << "passed on to the window";
        }
        wxTheApp->ProcessPendingEvents();
        wxWeakRef<TextEditWithUnitPopupWindow> popup = OpenPopup(field);
        ASSERT_EQ(popup != nullptr, c.opens);
        // Opening posts one POPUP event with the field's id; a key that opens nothing posts no
        // event.
        EXPECT_EQ(events_, (c.opens ? std::vector<Event>{{'P', 7}} : std::vector<Event>{}));
        if (!popup)
            continue;
        wxTextCtrl* text = popup->GetTextField();
        EXPECT_EQ(text->GetValue(), c.text);
        zktest::Pump(100ms); // the field's focus arrives, which must not select it all
        ASSERT_TRUE(popup);
        long from = 0, to = 0;
        text->GetSelection(&from, &to);
        // Without a selection both ends lie behind the last character, so further typing goes on
        // after the first key.
        EXPECT_EQ(from, c.selectAll ? 0 : text->GetLastPosition());
        EXPECT_EQ(to, text->GetLastPosition());
        // The popup has to be gone before the next case, or OpenPopup might find the old one.
        popup->Cancel();
        wxTheApp->ProcessPendingEvents();
    }
}

TEST_F(ValueFieldTest, CopyPutsTheShownValueOnTheClipboardAndPasteEditsItsFirstLine)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "V", Properties({{L"prec", int32_t(1)}}));
    field->SetValue(3.25);
    // Copying takes the shown text, rounded to one decimal, and not the longer text the popup
    // would start from.
    Char(field, WXK_CONTROL_C, wxMOD_CONTROL);
    wxTextDataObject copied;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->GetData(copied);
    // Reading and writing share one opening of the clipboard, which then owns the new data object.
    wxTheClipboard->SetData(new wxTextDataObject("7,5\nsecond line"));
    wxTheClipboard->Close();
    EXPECT_EQ(copied.GetText(), field->GetLabel());

    // Ctrl+V opens the popup with the text up to the line break.
    Char(field, WXK_CONTROL_V, wxMOD_CONTROL);
    TextEditWithUnitPopupWindow* popup = OpenPopup(field);
    ASSERT_NE(popup, nullptr);
    // The key filter never saw it: confirming judges the pasted text.
    EXPECT_EQ(popup->GetTextField()->GetValue(), "7,5");
    popup->Cancel();
}

TEST_F(ValueFieldTest, ReadOnlyFieldOpensNoPopupAndPostsNoEnterButStillCopies)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "V", zk::PropertyMap());
    field->SetValue(4);
    field->SetReadOnly();
    // The clipboard gets text that would open the popup, so the paste attempt below can fail just
    // because the field is read-only.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("9"));
    wxTheClipboard->Close();
    int forward = 0;
    // The direction is true for forwards, so the count becomes 1 for a single step on and stays 0
    // for a step back.
    frame_->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) { forward += event.GetDirection(); });
    // Each way into the popup is tried: F2, a typed character, paste, double-click and the direct
    // call. All of them run through OpenEditPopup, where the read-only flag is checked.
    const std::function<void()> attempts[] = {
        [&] { Char(field, WXK_F2); },
        [&] { Char(field, '5'); },
        [&] { Char(field, WXK_CONTROL_V, wxMOD_CONTROL); },
        [&] {
            wxMouseEvent click(wxEVT_LEFT_DCLICK);
            click.SetEventObject(field);
            field->GetEventHandler()->ProcessEvent(click);
        },
        [&] { EXPECT_FALSE(field->OpenEditPopup("1", true)); },
    };
    for (const auto& attempt : attempts) {
        attempt();
        EXPECT_EQ(OpenPopup(field), nullptr);
    }
    Char(field, WXK_RETURN);
    wxTheApp->ProcessPendingEvents();
    // Neither POPUP nor ENTER may have been posted by any of the attempts or by the Enter key.
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(forward, 1) << "Enter still moves the focus on";

    Char(field, WXK_CONTROL_C, wxMOD_CONTROL);
    wxTextDataObject copied;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    EXPECT_EQ(copied.GetText(), "4");
}

// A field updated with every poll gives or takes its tool tip only when it
// changes: each time would keep every tool tip of the program from showing.
TEST_F(ValueFieldTest, ToolTipShowsTheValueWithUnitOnlyWhenItFillsTheField)
{
    // The counting class adds up how often the tool tip is set or taken away.
    auto* field = new test::ToolTipCounting<TextWithUnitCtrl>(frame_, 7, "", "V", zk::PropertyMap(),
                                                                wxDefaultPosition, wxSize(100, -1));
    const wxString wide(L'W', 40);
    const struct {
        wxString label;
        bool tip;
        int settings;
    } cases[] = {{"1", false, 0}, {"3", false, 0}, {wide, true, 1}, {wide, true, 1}, {"2", false, 2}, {"4", false, 2}};
    // The count grows over the cases: the wide text sets the tool tip once, the same text again
    // does nothing, and "2" takes it away, which makes 2. Short texts after one another leave it
    // alone.
    for (const auto& c : cases) {
        field->SetLabel(c.label);
        EXPECT_EQ(field->GetToolTipText(), c.tip ? c.label + " V " : wxString()) << c.label;
        EXPECT_EQ(field->toolTipSettings, c.settings) << c.label;
    }
    // Created with its text and without a size, the field must not judge the text before it has
    // its width.
    auto* bestSize = new TextWithUnitCtrl(frame_, 8, "12.5", "V", zk::PropertyMap());
    EXPECT_EQ(bestSize->GetToolTipText(), "") << "a new field of its best size";
}

// A sizer may narrow a field after its value came: the value is then cut,
// and the tool tip shows it whole; widened again, the tip goes.
TEST_F(ValueFieldTest, AFieldNarrowedUnderItsValueShowsTheValueInItsToolTip)
{
    auto* field = new TextWithUnitCtrl(frame_, 7, "", "", zk::PropertyMap(), wxDefaultPosition, wxSize(300, -1));
    field->SetLabel("1193046:28:15");
    ASSERT_EQ(field->GetToolTipText(), "");
    const struct {
        int width;
        bool tip;
    } steps[] = {{40, true}, {300, false}};
    // At a width of 40 the limit is 36 pixels, too few for the text; at 300 it is 270, which is
    // enough. The blank at the end of the tool tip is the display text of an empty unit.
    for (const auto& step : steps) {
        field->SetSize(step.width, -1);
        // Lets a size event that is still waiting reach the field, which judges the tool tip again
        // there.
        wxYield();
        EXPECT_EQ(field->GetToolTipText(), step.tip ? wxString("1193046:28:15 ") : wxString()) << step.width;
    }
}

// The popup without its field: validation, close reasons and its parts.
class PopupTest : public testing::Test {
protected:
    PopupTest()
    {
        // Frame and owner have fixed places, and the frame is really shown: some tests compare
        // screen positions or move the focus.
        frame_ = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(40, 40), wxSize(300, 200));
        owner_ = new wxWindow(frame_, wxID_ANY, wxPoint(20, 20), wxSize(120, 24));
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        // An event becomes "ok", the number of the close reason, a colon and the value, such as
        // "ok2:9 ". The blank at the end keeps several events apart, so a second one cannot go
        // unnoticed.
        handler_.Bind(zkxEVT_POPUP_OK, [this](PopupWindowOKEvent& event) {
            log_ += "ok" + std::to_string(event.GetCloseReason()) + ":" + event.GetValue().ToString() + " ";
        });
        handler_.Bind(zkxEVT_POPUP_CANCEL, [this](PopupWindowCancelEvent&) { log_ += "cancel "; });
    }
    // Destroy takes effect later, so the loop runs on for a moment; popups that end with the frame
    // can still send their event while handler_ and log_ exist.
    ~PopupTest() override
    {
        if (frame_)
            frame_->Destroy();
        zktest::Pump(50ms);
    }

    TextEditWithUnitPopupWindow* Open(const wxValidator& validator, zk::PropertyMap properties = {},
                                      const wxSize& size = wxSize(120, 22))
    {
        auto* popup = ShowTextEditWithUnitPopup(properties, owner_, owner_->GetScreenPosition(), size, validator);
        // Sends the events to handler_ instead of the owner, which is a plain window.
        popup->SetPopupEventHandler(&handler_);
        return popup;
    }

    std::string Log()
    {
        wxTheApp->ProcessPendingEvents();
        // Hands out the log and empties it, so each call shows what has come since the last one.
        return std::exchange(log_, std::string());
    }

    wxFrame* frame_;
    wxWindow* owner_;
    wxEvtHandler handler_;
    std::string log_;
};

TEST_F(PopupTest, RefusedValueShowsTheErrorRowUntilCorrected)
{
    TextValidatorDouble range(0, 10, DBL_EPSILON, DBL_MIN);
    // The popup closes itself at the end of the test, hence the weak reference.
    wxWeakRef<TextEditWithUnitPopupWindow> popup = Open(range);
    wxTextCtrl* text = popup->GetTextField();
    text->SetValue("11");
    EXPECT_FALSE(popup->IsErrorShown()) << "other errors wait for the confirmation";
    // Kept to show that the error row makes the popup higher and that the height returns once the
    // text is corrected.
    const int closedHeight = popup->GetSize().y;
    // 11 is over the maximum of 10, so Enter opens the error row, sends no event and leaves the
    // popup open.
    PressInPopup(popup, WXK_RETURN);
    EXPECT_TRUE(popup->IsErrorShown());
    EXPECT_EQ(popup->GetErrorText(), "Value too large!");
    EXPECT_GT(popup->GetSize().y, closedHeight);
    EXPECT_EQ(Log(), "");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsDone());

    // Any new text that is valid takes the error away at once, without another Enter.
    text->SetValue("9");
    EXPECT_FALSE(popup->IsErrorShown());
    EXPECT_EQ(popup->GetErrorText(), "");
    EXPECT_EQ(popup->GetSize().y, closedHeight);
    PressInPopup(popup, WXK_RETURN);
    EXPECT_EQ(Log(), "ok2:9 ");
}

TEST_F(PopupTest, TooLongTextIsReportedAtOnce)
{
    // Three characters are the limit: "abc" fits, and "abcd" shows the error while typing, unlike
    // a number out of range, which waits for Enter.
    TextValidatorString three(3);
    TextEditWithUnitPopupWindow* popup = Open(three);
    wxTextCtrl* text = popup->GetTextField();
    text->SetValue("abc");
    EXPECT_FALSE(popup->IsErrorShown());
    text->SetValue("abcd");
    EXPECT_TRUE(popup->IsErrorShown());
    EXPECT_EQ(popup->GetErrorText(), "Text too long!");
    // Short enough again, the text clears the error by itself.
    text->SetValue("abd");
    EXPECT_FALSE(popup->IsErrorShown());
    popup->Cancel();
}

TEST_F(PopupTest, FieldLiesOnTheAnchorAndTheStartingKeyActsOnIt)
{
    TextValidatorDouble any;
    TextEditWithUnitPopupWindow* popup = Open(any, Properties({{L"value", L"12"}, {L"unit", L" V "}}));
    // Positions on the screen are settled just after the window is shown.
    ASSERT_TRUE(zktest::PumpUntil([&] { return popup->IsShownOnScreen(); }));
    // Shown, it sits over its owner; moved, it follows the point it is given.
    EXPECT_EQ(popup->GetTextField()->GetScreenPosition(), owner_->GetScreenPosition() + wxPoint(1, 1));
    const wxPoint anchor = owner_->GetScreenPosition() + wxPoint(30, 40);
    // The point given is where the text field goes, not the corner of the popup around it.
    popup->MoveTo(anchor);
    EXPECT_TRUE(zktest::PumpUntil([&] { return popup->GetTextField()->GetScreenPosition() == anchor; }));
    // Near the display's corner it stays whole on the display instead.
    const wxRect display = wxDisplay(wxDisplay::GetFromWindow(frame_)).GetClientArea();
    // Ten pixels from the corner there is no room for the popup, so it must move back to fit.
    popup->MoveTo(display.GetBottomRight() - wxPoint(10, 10));
    EXPECT_TRUE(zktest::PumpUntil([&] { return display.Contains(popup->GetScreenRect()); }))
        << popup->GetScreenRect().GetBottomRight().x << "," << popup->GetScreenRect().GetBottomRight().y;

    const struct {
        int code;
        wxChar unicode;
        const char* text;
        long from;
    } keys[] = {{WXK_F2, WXK_NONE, "12", 0}, {'7', '7', "7", 1}, {WXK_LEFT, WXK_NONE, "7", 1}};
    // The cases build on each other: F2 selects all of "12", the 7 then replaces it and leaves the
    // caret behind itself, and the left arrow changes neither text nor caret.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.code);
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = k.code;
        key.m_uniChar = k.unicode;
        popup->StartingKey(key);
        long from = -1, to = -1;
        popup->GetTextField()->GetSelection(&from, &to);
        EXPECT_EQ(popup->GetTextField()->GetValue(), k.text);
        EXPECT_EQ(from, k.from);
        EXPECT_EQ(to, popup->GetTextField()->GetLastPosition());
    }
    popup->Cancel();
}

TEST_F(PopupTest, KeysTypedAsTheFieldTakesTheFocusAreKept)
{
    TextValidatorDouble any;
    TextEditWithUnitPopupWindow* popup = Open(any, Properties({{L"value", L"5.0"}}));
    wxTextCtrl* field = popup->GetTextField();
    field->SetFocus();
    ASSERT_TRUE(zktest::PumpUntil([&] { return field->HasFocus(); }));
    wxKeyEvent f2(wxEVT_CHAR);
    f2.m_keyCode = WXK_F2;
    // F2 asks for the whole text to be selected, so the first typed character is meant to replace
    // "5.0".
    popup->StartingKey(f2);
    // A fast typist's first key lands before the selection is set again
    // after the focus came.
    wxFocusEvent gained(wxEVT_SET_FOCUS, field->GetId());
    gained.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(gained);
    field->WriteText("7");
    // Runs whatever the focus event has queued. If that selected the text again, ".5" would
    // replace the 7 and leave ".5" instead of "7.5".
    wxTheApp->ProcessPendingEvents();
    field->WriteText(".5");
    EXPECT_EQ(field->GetValue().ToStdString(), "7.5");
    popup->Cancel();
}

TEST_F(PopupTest, KeysAndButtonsEndThePopupWithExactlyOneEvent)
{
    // Returns a function, so the table below can hold key presses and button clicks side by side.
    const auto press = [](int code, int modifiers) {
        return [=](TextEditWithUnitPopupWindow* popup) { PressInPopup(popup, code, modifiers); };
    };
    const auto click = [](int id) {
        return [=](TextEditWithUnitPopupWindow* popup) {
            wxCommandEvent button(wxEVT_BUTTON, id);
            button.SetEventObject(popup->FindWindow(id));
            // Sent to the button itself; as a command event it travels up to the popup the way a
            // real click does.
            popup->FindWindow(id)->GetEventHandler()->ProcessEvent(button);
        };
    };
    // The numbers in the log are the close reasons: 2 for Enter and the OK button, 3 for Tab, 4
    // for Shift+Tab. The fields use them to choose where the focus goes next.
    const struct {
        const char* what;
        std::function<void(TextEditWithUnitPopupWindow*)> act;
        const char* log;
    } cases[] = {
        {"Enter", press(WXK_RETURN, 0), "ok2:3 "},
        {"keypad Enter", press(WXK_NUMPAD_ENTER, 0), "ok2:3 "},
        {"Tab", press(WXK_TAB, 0), "ok3:3 "},
        {"Shift+Tab", press(WXK_TAB, wxMOD_SHIFT), "ok4:3 "},
        {"OK", click(TextEditWithUnitPopupWindow::kOkId), "ok2:3 "},
        {"Escape", press(WXK_ESCAPE, 0), "cancel "},
        {"Ctrl+F4", press(WXK_F4, wxMOD_CONTROL), "cancel "},
        {"Alt+F4", press(WXK_F4, wxMOD_ALT), "cancel "},
        {"Cancel", click(TextEditWithUnitPopupWindow::kCancelId), "cancel "},
    };
    TextValidatorDouble any;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A popup ends with its first confirmation or cancel, so each case opens a new one.
        TextEditWithUnitPopupWindow* popup = Open(any, Properties({{L"value", L"3"}}));
        c.act(popup);
        EXPECT_TRUE(popup->IsDone());
        // Gives the popup time to be destroyed; a second event sent on the way out would show up
        // in the log.
        zktest::Pump(50ms);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(PopupTest, LosingTheFocusToItsOwnButtonsKeepsThePopupOpen)
{
    TextValidatorDouble any;
    wxWeakRef<TextEditWithUnitPopupWindow> popup = Open(any);
    // The field is told that it lost the focus before the OK button gets it. The popup must not
    // take the loss alone as a reason to close, or its buttons could not be used.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, popup->GetTextField()->GetId());
    lost.SetEventObject(popup->GetTextField());
    popup->GetTextField()->GetEventHandler()->ProcessEvent(lost);
    popup->GetOkButton()->SetFocus();
    // Waits long enough for a delayed close to happen, if there were one.
    zktest::Pump(100ms);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsDone());
    EXPECT_EQ(Log(), "");
    popup->Cancel();
}

TEST_F(PopupTest, DestroyingTheOwnerEndsThePopupWithOneCancel)
{
    TextValidatorDouble any;
    Open(any);
    // The popup has to end with its owner and report that as a cancel, once, although nobody
    // pressed a key.
    owner_->Destroy();
    zktest::Pump(100ms);
    EXPECT_EQ(Log(), "cancel ");
}

TEST_F(PopupTest, PartsFollowUnitAndHelpText)
{
    TextValidatorDouble any;
    const struct {
        const wchar_t* unit;
        const wchar_t* help; // null: no "helptext"
    } cases[] = {{L" ms ", L"Ramp time\nof the drive"}, {L"", nullptr}};
    // An empty unit gives no unit label and a missing help text no help lines; the second case
    // checks both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        zk::PropertyMap properties = Properties({{L"unit", c.unit}});
        if (c.help)
            properties.SetString(L"helptext", c.help);
        TextEditWithUnitPopupWindow* popup = Open(any, properties);
        auto* unit = wxDynamicCast(popup->FindWindow(TextEditWithUnitPopupWindow::kUnitId), wxStaticText);
        EXPECT_EQ(unit != nullptr, *c.unit != 0);
        wxWindow* text = popup->GetTextField();
        // The field and the unit together take the width given.
        EXPECT_EQ(text->GetSize().x + (unit ? unit->GetSize().x : 0), 120);
        const wxRect beforeGap = unit ? unit->GetRect() : text->GetRect();
        // GetRight is the last pixel inside the rectangle, hence the 1: with a right edge at 119
        // and the button at 125, 5 pixels lie between them.
        const int gap = popup->GetOkButton()->GetPosition().x - beforeGap.GetRight() - 1;
        EXPECT_EQ(gap, 5);
        bool helpShown = false;
        // The help text is split at its line break, and the first line has a label of its own.
        for (wxWindow* child : popup->GetChildren())
            helpShown |= child->IsKindOf(wxCLASSINFO(wxStaticText)) && child->GetLabel() == "Ramp time";
        EXPECT_EQ(helpShown, c.help != nullptr);
        popup->Cancel();
    }
}

TEST(ValueFieldFocus, ConfirmingTheEditMovesTheFocusByTheCloseReason)
{
    // Opens the popup with a valid text and closes it with the given key, so the three runs differ
    // just in the close reason.
    const auto confirmWith = [](int code, int modifiers) {
        return [=](wxWindow* window) {
            auto* field = static_cast<TextWithUnitCtrl*>(window);
            field->OpenEditPopup("1", false);
            if (TextEditWithUnitPopupWindow* popup = OpenPopup(field))
                PressInPopup(popup, code, modifiers);
        };
    };
    // FocusAfterEachEdit reports where the focus ended after each edit: Tab and Enter go to the
    // window after the field, Shift+Tab to the one before.
    const std::string reached = test::FocusAfterEachEdit(
        [](wxWindow* parent) { return new DoubleWithUnitCtrl(parent, 7, "", "V", zk::PropertyMap()); },
        {confirmWith(WXK_TAB, 0), confirmWith(WXK_TAB, wxMOD_SHIFT), confirmWith(WXK_RETURN, 0)});
    EXPECT_EQ(reached, "after before after ");
}

// Value fields of every kind and an open popup with its help text and
// error row, written to $ZK_SCREENSHOT when that is set, for a person to
// look at.
TEST(ValueFieldLooks, Screenshot)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "value fields", wxPoint(20, 20), wxSize(420, 300));
    auto* grid = new wxFlexGridSizer(2, 8, 12);
    // Puts a caption and its field side by side in one row of the two-column grid.
    const auto add = [&](const char* label, TextWithUnitCtrl* field) {
        grid->Add(new wxStaticText(frame, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field);
        return field;
    };
    auto* speed = new DoubleWithUnitCtrl(frame, 1, "", "1/min", Properties({{L"prec", int32_t(1)},
        {L"minvalue", 0.0}, {L"maxvalue", 3000.0}, {L"helptext", L"Speed setpoint of the drive"}}),
        wxDefaultPosition, wxSize(140, -1));
    auto* disabled = new DoubleWithUnitCtrl(frame, 2, "", "ms", zk::PropertyMap(), wxDefaultPosition, wxSize(140, -1));
    disabled->SetValue(20);
    disabled->Enable(false);
    add("disabled", disabled);
    auto* readOnly = new DoubleWithUnitCtrl(frame, 3, "", "V", zk::PropertyMap(), wxDefaultPosition, wxSize(140, -1));
    readOnly->SetValue(400);
    readOnly->SetReadOnly();
    add("read-only", readOnly);
    auto* hex =
        new Int32WithUnitCtrl(frame, 4, "", "", Properties({{L"display int as hex", true}, {L"prec", int32_t(4)}}));
    hex->SetValue(26);
    add("Int32, hex", hex);
    auto* plain = new TextWithUnitCtrl(frame, 5, "no unit", "", zk::PropertyMap(), wxDefaultPosition, wxSize(140, -1));
    add("text, no unit", plain);
    speed->SetValue(1450);
    add("Double, unit", speed);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, 12);
    frame->SetSizer(outer);
    frame->Layout();
    frame->Show();
    // The popup is placed by the field's position on the screen, so the frame has to be visible
    // first.
    ASSERT_TRUE(zktest::PumpUntil([&] { return speed->IsShownOnScreen(); }));
    zktest::Pump(100ms);
    // 3500 is over the maximum of 3000, so Enter brings up the error row and keeps the popup open
    // for the picture.
    ASSERT_TRUE(speed->OpenEditPopup("3500", false));
    wxWeakRef<TextEditWithUnitPopupWindow> popup = OpenPopup(speed);
    ASSERT_TRUE(popup);
    PressInPopup(popup, WXK_RETURN);
    zktest::Pump(300ms);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetErrorText(), "Value too large!");
    // Without the variable no picture is written, but the checks above have still run.
    if (const char* path = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(path));
    }
    if (popup)
        popup->Cancel();
    // The frame goes away when the loop is idle, so the loop runs once more before the test
    // returns.
    frame->Destroy();
    zktest::Pump(50ms);
}

} // namespace
} // namespace zkx
