/*
 * Tests the validators attached to real text controls: the verdict and error box for a field's
 * current text, the pass given to disabled fields, and the filtering of single keys. The fixture
 * builds a frame with a panel, and recording application services take the message boxes so that
 * the tests can count and read them.
 */
#include "zkx/widgets/text_validator.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace zkx {
namespace {

using R = zk::ValidationResult;

// The destructor body deletes the frame, and with it the panel and its fields, before the members
// go, so the recording services are still installed while the windows are destroyed.
class TextValidatorFieldTest : public testing::Test {
protected:
    TextValidatorFieldTest() : frame_(new wxFrame(nullptr, wxID_ANY, "validators")), panel_(new wxPanel(frame_)) {}
    ~TextValidatorFieldTest() override { delete frame_; }

    // A field in the panel with its own copy of the validator.
    wxTextCtrl* FieldWith(const TextValidator& validator, const wxString& text)
    {
        auto* field = new wxTextCtrl(panel_, wxID_ANY, text);
        field->SetValidator(validator);
        return field;
    }

    // Whether the field's validator consumes the key, as it would refuse it.
    static bool Consumed(wxWindow* field, int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : static_cast<wxChar>(WXK_NONE);
        // ProcessEvent answers true only when a handler took the event without calling Skip, which
        // is how OnChar refuses a key.
        return field->GetValidator()->ProcessEvent(key);
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installed_{services_};
    wxFrame* frame_;
    wxPanel* panel_;
};

TEST_F(TextValidatorFieldTest, ValidationJudgesTheFieldAsItIsAndShowsTheVerdict)
{
    wxTextCtrl* field = FieldWith(TextValidatorDouble(0, 10, DBL_EPSILON, DBL_MIN), "11");
    auto* validator = static_cast<TextValidator*>(field->GetValidator());
    EXPECT_EQ(validator->GetValidationResult(), R::kTooLarge);
    EXPECT_FALSE(validator->Validate(frame_));
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"Value too large!");
    EXPECT_EQ(services_.messageBoxes[0].style, 0x20400u);
    EXPECT_EQ(services_.messageBoxes[0].parent, static_cast<zk::WindowHandle>(frame_));
    EXPECT_TRUE(services_.messageBoxes[0].details.empty());
    // The panel validates its children, so the field's validator shows a second box.
    EXPECT_FALSE(panel_->Validate());
    EXPECT_EQ(services_.messageBoxes.size(), 2u);

    field->ChangeValue("9,5");
    EXPECT_TRUE(panel_->Validate());
    field->ChangeValue("abc");
    EXPECT_EQ(validator->GetValidationResult(), R::kInvalidNumber);

    // A disabled field, itself or through its parent, is always valid.
    field->Disable();
    EXPECT_EQ(validator->GetValidationResult(), R::kValid);
    field->Enable();
    panel_->Disable();
    EXPECT_EQ(validator->GetValidationResult(), R::kValid);
    EXPECT_TRUE(validator->Validate(frame_));
    // Still two: a disabled field passes without a box.
    EXPECT_EQ(services_.messageBoxes.size(), 2u);

    // Any other window is no text field.
    TextValidatorString onPanel(3);
    onPanel.SetWindow(panel_);
    EXPECT_EQ(onPanel.GetValidationResult(), R::kInvalidNumber);
}

TEST_F(TextValidatorFieldTest, KeyFilterRefusesWhatTheCheckerRefuses)
{
    // The silence is a static setting shared by all validators, so it is switched back at the end.
    wxValidator::SuppressBellOnError();
    wxTextCtrl* bareClock = FieldWith(TextValidatorTime(0), "");
    wxTextCtrl* fullClock = FieldWith(TextValidatorTime(15), "");
    wxTextCtrl* hexField = FieldWith(
        [] {
            TextValidatorInt v;
            v.SetHexText(true);
            return v;
        }(),
        "");
    // The filter covers codes 32 to 300 except 127: 31 and 301 pass unasked, while 300, which
    // carries no Unicode value here, goes to the checker and is refused. The same '.' is refused
    // with flags 0 and accepted with 15.
    const struct {
        wxTextCtrl* field;
        int code;
        bool consumed;
    } cases[] = {
        {bareClock, '.', true},       {bareClock, 'a', true},      {bareClock, ' ', true},
        {bareClock, ':', false},      {bareClock, '5', false},     {bareClock, WXK_BACK, false},
        {bareClock, WXK_DELETE, false}, {bareClock, 31, false},    {bareClock, WXK_LEFT, false},
        {bareClock, 300, true},       {bareClock, 301, false},
        {fullClock, '.', false},      {fullClock, 'P', false},     {fullClock, ' ', false},
        {fullClock, 'x', true},
        {hexField, 'h', false},       {hexField, 'x', false},      {hexField, '-', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Consumed(c.field, c.code), c.consumed) << c.code;
    wxValidator::SuppressBellOnError(false);
}

} // namespace
} // namespace zkx
