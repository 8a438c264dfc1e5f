#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cmath>
#include <vector>

namespace zkx {
namespace {

class ValueFieldTest : public testing::Test {
protected:
    ValueFieldTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fields");
        frame_->Bind(zkxEVT_TEXTWITHUNIT_CHANGED, [this](wxCommandEvent& e) { events_.push_back({'C', e.GetId()}); });
        frame_->Bind(zkxEVT_TEXTWITHUNIT_ENTER, [this](wxCommandEvent& e) { events_.push_back({'E', e.GetId()}); });
    }
    ~ValueFieldTest() override { delete frame_; }

    // Types the text into the field and presses Enter; the events are queued.
    void TypeAndEnter(TextWithUnitCtrl* field, const wxString& text)
    {
        events_.clear();
        field->GetEditField()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetEditField()->GetId());
        enter.SetEventObject(field->GetEditField());
        field->GetEditField()->GetEventHandler()->ProcessEvent(enter);
        EXPECT_TRUE(events_.empty());
        wxTheApp->ProcessPendingEvents();
    }

    struct Event {
        char kind;
        int id;
        bool operator==(const Event&) const = default;
    };
    wxFrame* frame_;
    std::vector<Event> events_;
};

zk::PropertyMap Properties(std::initializer_list<std::pair<const wchar_t*, zk::VariantValue>> entries)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : entries)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

TEST_F(ValueFieldTest, UnitsAreShownBetweenBlanksAndBracketedAfterADigit)
{
    const struct {
        const char* unit;
        const char* shown;
    } cases[] = {{"V", " V "}, {"10ms", " [10ms] "}, {"", " "}, {"1/min", " [1/min] "}};
    auto* field = new DoubleWithUnitCtrl(frame_, 1, "", "", zk::PropertyMap());
    for (const auto& c : cases) {
        field->SetUnit(c.unit);
        EXPECT_EQ(field->GetUnitDisplayText(), c.shown) << c.unit;
    }
}

TEST_F(ValueFieldTest, DoubleStartsWithoutValueAndShowsItsPrecision)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 1, "", "V", Properties({{L"prec", int32_t(2)}}));
    EXPECT_TRUE(std::isnan(field->GetValue()));
    EXPECT_EQ(field->GetValueText(), "");
    field->SetValue(1.25);
    EXPECT_EQ(field->GetLabel(), "1.25");
    EXPECT_EQ(field->GetEditField()->GetValue(), "1.25");
    field->SetValue(3.14159);
    EXPECT_EQ(field->GetLabel(), "3.14");
    EXPECT_EQ(field->GetValueText(), "3.14159");
}

TEST_F(ValueFieldTest, DoubleTakesTypedValuesWithinItsLimitsAndReportsChangeOrEnter)
{
    auto* field = new DoubleWithUnitCtrl(
        frame_, 7, "", "s",
        Properties({{L"minvalue", 1.0}, {L"maxvalue", 10.0}, {L"value_tolerable", 0.0}, {L"epsilon_rel", 0.01}}));
    const struct {
        const char* typed;
        double value;
        char event;
    } cases[] = {
        {"5", 5, 'C'},    {"5.02", 5, 'E'}, // equal within 1 %
        {"0", 0, 'C'},                      // tolerable outside the limits
        {"11", 0, 'E'},   {"-1", 0, 'E'},   {"x", 0, 'E'}, {"", 0, 'E'}, {"10.05", 10.05, 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(field, c.typed);
        EXPECT_DOUBLE_EQ(field->GetValue(), c.value);
        EXPECT_EQ(events_, (std::vector<Event>{{c.event, 7}}));
    }
}

TEST_F(ValueFieldTest, EnterMovesTheFocusOn)
{
    auto* field = new DoubleWithUnitCtrl(frame_, 7, "", "s", zk::PropertyMap());
    int forward = 0;
    frame_->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) { forward += event.GetDirection(); });
    TypeAndEnter(field, "1");
    EXPECT_EQ(forward, 1);
}

TEST_F(ValueFieldTest, HelpTextIsFollowedByTheLimitsHint)
{
    auto* plain = new DoubleWithUnitCtrl(frame_, 1, "", "s", Properties({{L"helptext", L"Period"}}));
    EXPECT_EQ(plain->GetHelpText(), "Period");
    auto* limited = new DoubleWithUnitCtrl(frame_, 1, "", "s", Properties({{L"helptext", L"Period"}, {L"minvalue", 0.5}}));
    EXPECT_TRUE(limited->GetHelpText().StartsWith("Period\n"));
    EXPECT_TRUE(limited->GetHelpText().Contains("0.5")) << limited->GetHelpText();
}

TEST_F(ValueFieldTest, UInt32HasItsOwnIdAndShowsHexOnlyForEditing)
{
    auto* hex = new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"display int as hex", true}, {L"prec", int32_t(4)}}));
    EXPECT_EQ(hex->GetId(), 6054);
    hex->SetValue(255);
    EXPECT_EQ(hex->GetLabel(), "255");
    EXPECT_EQ(hex->GetValueText(), "00FFh");
    auto* plain = new UInt32WithUnitCtrl(frame_, "", "", zk::PropertyMap());
    plain->SetValue(255);
    EXPECT_EQ(plain->GetValueText(), "255");
}

TEST_F(ValueFieldTest, UInt32TakesOnlyDecimalDigitsThatFit32Bits)
{
    auto* field = new UInt32WithUnitCtrl(frame_, "", "", zk::PropertyMap());
    const struct {
        const wchar_t* text;
        bool changed;
        uint32_t value;
    } cases[] = {
        {L"007", true, 7},  {L"7", false, 7},         {L"7x", false, 7},  {L"4294967296", false, 7},
        {L"-1", false, 7},  {L"+5", false, 7},        {L" 5", false, 7},  {L"0x10", false, 7},
        {L"", false, 7},    {L"4294967295", true, 4294967295u},           {L"0", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(field->SetValueFromText(c.text), c.changed) << c.text;
        EXPECT_EQ(field->GetValue(), c.value) << c.text;
    }
}

TEST_F(ValueFieldTest, UInt32LimitsAndTolerableValueAreUnsigned)
{
    auto* open = new UInt32WithUnitCtrl(frame_, "", "", Properties({{L"minvalue", 0u}, {L"maxvalue", 4294967295u}}));
    EXPECT_EQ(open->GetHelpText(), "");
    EXPECT_EQ(open->GetTextValidator()->CheckText("4294967295"), zk::ValidationResult::kValid);

    auto* field = new UInt32WithUnitCtrl(
        frame_, "", "ms", Properties({{L"minvalue", 10u}, {L"maxvalue", 100u}, {L"value_tolerable", 4000000000u}}));
    TextValidator* validator = field->GetTextValidator();
    EXPECT_EQ(validator->CheckText("4000000000"), zk::ValidationResult::kValid);
    EXPECT_EQ(validator->CheckText("9"), zk::ValidationResult::kTooSmall);
    EXPECT_EQ(validator->CheckText("101"), zk::ValidationResult::kTooLarge);
    EXPECT_EQ(validator->CheckText("-1"), zk::ValidationResult::kInvalidNumber);
    EXPECT_TRUE(field->GetHelpText().Contains("4000000000")) << field->GetHelpText();
    EXPECT_FALSE(field->GetHelpText().Contains("-")) << field->GetHelpText();

    TypeAndEnter(field, "50");
    EXPECT_EQ(field->GetValue(), 50u);
    EXPECT_EQ(events_, (std::vector<Event>{{'C', 6054}}));
    TypeAndEnter(field, "200");
    EXPECT_EQ(field->GetValue(), 50u);
    EXPECT_EQ(field->GetLabel(), "50");
}

TEST_F(ValueFieldTest, ValidatorKeyFilterConsumesCharactersOfTheWrongForm)
{
    auto* field = new UInt32WithUnitCtrl(frame_, "", "", zk::PropertyMap());
    TextValidatorUnsignedInt validator;
    validator.SetWindow(field->GetEditField());
    wxValidator::SuppressBellOnError();
    const auto consumed = [&](int code) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : static_cast<wxChar>(WXK_NONE);
        return validator.ProcessEvent(key);
    };
    EXPECT_TRUE(consumed('-'));
    EXPECT_TRUE(consumed('g'));
    EXPECT_FALSE(consumed('5'));
    EXPECT_FALSE(consumed('x'));
    EXPECT_FALSE(consumed(WXK_BACK));
    EXPECT_FALSE(consumed(WXK_LEFT));
    wxValidator::SuppressBellOnError(false);

    const std::unique_ptr<wxObject> copy(validator.Clone());
    EXPECT_EQ(static_cast<TextValidator*>(copy.get())->CheckText("+1"), zk::ValidationResult::kInvalidNumber);
}

} // namespace
} // namespace zkx
