/*
 * Tests the validator classes mostly without a window, by giving texts to CheckText: creation by
 * class name with default limits, grading by form and then size, and clones that must judge as
 * their originals do. One test starts the toolkit to ask a validator that has no field, and checks
 * the log and the error box. The last one reads the texts that belong to results. Tables of cases
 * pair a validator with a text and the expected result.
 */
#include "zkx/widgets/text_validator.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <memory>

namespace zkx {
namespace {

using R = zk::ValidationResult;

// A validator made by its class name, as a resource or a factory makes it.
std::unique_ptr<TextValidator> CreateByName(const char* name)
{
    // An unknown name gives null rather than a validator, which the caller has to test; otherwise
    // the new object belongs to the caller.
    return std::unique_ptr<TextValidator>(wxDynamicCast(wxCreateDynamicObject(name), TextValidator));
}

TEST(TextValidatorClasses, AreMadeByNameWithTheirDefaults)
{
    // Several numbers sit at the edges of the defaults: -1.7976931348623157e308 is -DBL_MAX and
    // still valid. 2147483648 is one more than INT32_MAX, does not fit the type and therefore
    // counts as an invalid number, not as too large.
    const struct {
        const char* name;
        const char* base;
        const wchar_t* text;
        R result;
    } cases[] = {
        {"TextValidator", "wxTextValidator", L"", R::kValid},
        {"TextValidatorString", "TextValidator", L"", R::kValid},
        {"TextValidatorString", "TextValidator", L"any text at all, however long", R::kValid},
        {"TextValidatorDouble", "TextValidator", L"-1.7976931348623157e308", R::kValid},
        {"TextValidatorDouble", "TextValidator", L"1,5", R::kValid},
        {"TextValidatorDouble", "TextValidator", L"", R::kInvalidNumber},
        {"TextValidatorDecimal", "TextValidator", L"-2147483648", R::kValid},
        {"TextValidatorDecimal", "TextValidator", L"2147483648", R::kInvalidNumber},
        {"TextValidatorDecimal", "TextValidator", L"0x5", R::kInvalidNumber},
        {"TextValidatorUnsignedDecimal", "TextValidator", L"4294967295", R::kValid},
        {"TextValidatorUnsignedDecimal", "TextValidator", L"+1", R::kInvalidNumber},
        {"TextValidatorInt", "TextValidator", L"-0x1", R::kInvalidNumber},
        {"TextValidatorInt", "TextValidator", L"0x7FFFFFFF", R::kValid},
        {"TextValidatorInt", "TextValidator", L"-2147483648", R::kValid},
        {"TextValidatorUnsignedInt", "TextValidator", L"0xFFFFFFFF", R::kValid},
        {"TextValidatorHex", "TextValidator", L"FFFFFFFF", R::kValid},
        {"TextValidatorHex", "TextValidator", L"0x10", R::kInvalidNumber},
        {"TextValidatorTime", "TextValidator", L"10:30:15.250 pm", R::kValid},
        {"TextValidatorTime", "TextValidator", L"24:00", R::kInvalidNumber},
    };
    for (const auto& c : cases) {
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        // RangedTextValidator has no class information of its own, so the ranged classes name
        // TextValidator as their base here.
        EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), c.base) << c.name;
        const std::unique_ptr<TextValidator> validator = CreateByName(c.name);
        ASSERT_NE(validator, nullptr) << c.name;
        EXPECT_EQ(wxString(validator->GetClassInfo()->GetClassName()), c.name);
        EXPECT_EQ(validator->CheckText(c.text), c.result) << c.name << " " << c.text;
    }
}

TEST(TextValidatorClasses, GradeTextsByFormThenSize)
{
    TextValidatorDouble zeroToTen(0, 10, DBL_EPSILON, DBL_MIN);
    TextValidatorDouble withTolerable(1, 10, DBL_EPSILON, DBL_MIN);
    withTolerable.SetTolerableValue(0);
    const TextValidatorDecimal fiveAround(-5, 5);
    TextValidatorDecimal decimalTolerable(0, 10);
    decimalTolerable.SetTolerableValue(-1);
    const TextValidatorUnsignedDecimal unsignedDecimal(1, 100);
    // "010" is octal 8 and within the limits; "08" has no octal reading and fails by form.
    const TextValidatorInt byte(0, 255);
    // In hexadecimal mode "10" means 16 and "100h" means 256, one above the maximum. "FFFFFFFF" is
    // the signed value -1, hence too small.
    TextValidatorInt hexByte(0, 255);
    hexByte.SetHexText(true);
    // The minimum 16 separates "F", which is 15 and too small, from "10", which just meets it.
    // Here "FFFFFFFF" is 4294967295 and too large.
    TextValidatorUnsignedInt unsignedHexByte(16, 255);
    unsignedHexByte.SetHexText(true);
    // The full range accepts eight F digits; sixteen do not fit in 32 bits and count as an invalid
    // number.
    TextValidatorUnsignedInt unsignedHexAll(0, UINT32_MAX);
    unsignedHexAll.SetHexText(true);
    const TextValidatorHex hex(0, 0xFFFF);
    const TextValidatorString three(3);
    const TextValidatorTime clock(2);
    // The rules themselves are tested headless; here each class's checker,
    // rule and limits must be the ones wired together.
    const struct {
        // A reference keeps the real class, so the virtual CheckValue is reached; a TextValidator
        // copy would be sliced to the base rule. The validators must outlive the table.
        const TextValidator& validator;
        const wchar_t* text;
        R result;
    } cases[] = {
        {zeroToTen, L"10", R::kValid},          {zeroToTen, L"10.0000001", R::kTooLarge},
        {zeroToTen, L"-0.5", R::kTooSmall},     {zeroToTen, L"abc", R::kInvalidNumber},
        {zeroToTen, L"1.234,5", R::kInvalidNumber}, {zeroToTen, L"9,5", R::kValid},
        {withTolerable, L"0", R::kValid},       {withTolerable, L"-1", R::kTooSmall},
        {fiveAround, L"+5", R::kValid},         {fiveAround, L"6", R::kTooLarge},
        {fiveAround, L"2147483648", R::kInvalidNumber}, {fiveAround, L"0x5", R::kInvalidNumber},
        {decimalTolerable, L"-1", R::kValid},   {decimalTolerable, L"-2", R::kTooSmall},
        {unsignedDecimal, L"0", R::kTooSmall},  {unsignedDecimal, L"0x10", R::kInvalidNumber},
        {byte, L"0xFF", R::kValid},             {byte, L"0x100", R::kTooLarge},
        {byte, L"010", R::kValid},              {byte, L"08", R::kInvalidNumber},
        {byte, L"FFh", R::kInvalidNumber},
        {hexByte, L"10", R::kValid},            {hexByte, L"FFh", R::kValid},
        {hexByte, L"0xFF", R::kValid},          {hexByte, L"100h", R::kTooLarge},
        {hexByte, L"FFFFFFFF", R::kTooSmall},   {hexByte, L"-1", R::kInvalidNumber},
        {unsignedHexByte, L"10", R::kValid},    {unsignedHexByte, L"00FFh", R::kValid},
        {unsignedHexByte, L"0x20", R::kValid},  {unsignedHexByte, L"F", R::kTooSmall},
        {unsignedHexByte, L"100h", R::kTooLarge}, {unsignedHexByte, L"FFFFFFFF", R::kTooLarge},
        {unsignedHexByte, L"-1", R::kInvalidNumber}, {unsignedHexAll, L"FFFFFFFFh", R::kValid},
        {unsignedHexAll, L"FFFFFFFFFFFFFFFFh", R::kInvalidNumber},
        {hex, L"ffff", R::kValid},              {hex, L"10000", R::kTooLarge},
        {three, L"abc", R::kValid},             {three, L"abcd", R::kTooLong},
        {three, L"", R::kValid},
        {clock, L"23:59", R::kValid},           {clock, L"10:30:00", R::kInvalidNumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.validator.CheckText(c.text), c.result) << c.validator.GetClassInfo()->GetClassName() << " " << c.text;

    // The letter h becomes typable only through SetHexText, which shows that the key filter
    // changes with the checker.
    EXPECT_TRUE(hexByte.IsValidChar(L'h'));
    EXPECT_TRUE(unsignedHexByte.IsValidChar(L'h'));
    EXPECT_FALSE(TextValidatorUnsignedInt().IsValidChar(L'h'));
    EXPECT_FALSE(byte.IsValidChar(L'h'));
    EXPECT_FALSE(clock.IsValidChar(L'.'));
}

TEST(TextValidatorClasses, ClonesKeepTheirCheckerAndFields)
{
    const auto clone = [](const TextValidator& v) {
        return std::unique_ptr<TextValidator>(static_cast<TextValidator*>(v.Clone()));
    };
    // Declared before the validators because they keep its address.
    wxString stored = "12:00";
    const TextValidatorTime clock(2, &stored);
    const std::unique_ptr<TextValidator> clockCopy = clone(clock);
    EXPECT_EQ(wxString(clockCopy->GetClassInfo()->GetClassName()), "TextValidatorTime");
    EXPECT_EQ(clockCopy->CheckText("23:00"), R::kValid);
    // The default validator accepts a time with seconds, so this refusal shows that the copy kept
    // the flags of its original.
    EXPECT_EQ(clockCopy->CheckText("10:30:00"), R::kInvalidNumber);
    EXPECT_EQ(clockCopy->CheckText("10:30 am"), R::kInvalidNumber);
    EXPECT_FALSE(clockCopy->IsValidChar(L'a'));

    TextValidatorInt hexField(0, 255);
    hexField.SetHexText(true);
    // "FFFFFFFFh" reads as -1, outside 0 to 255, and passes in the copy only if the tolerable
    // value was copied too.
    hexField.SetTolerableValue(-1);
    const std::unique_ptr<TextValidator> hexCopy = clone(hexField);
    EXPECT_TRUE(static_cast<TextValidatorInt&>(*hexCopy).IsHexText());
    EXPECT_EQ(hexCopy->CheckText("FFh"), R::kValid);
    EXPECT_EQ(hexCopy->CheckText("FFFFFFFFh"), R::kValid);
    EXPECT_EQ(hexCopy->CheckText("100h"), R::kTooLarge);

    TextValidatorUnsignedInt unsignedHex(0, 255);
    unsignedHex.SetHexText(true);
    unsignedHex.SetTolerableValue(UINT32_MAX);
    const std::unique_ptr<TextValidator> unsignedCopy = clone(unsignedHex);
    EXPECT_TRUE(static_cast<TextValidatorUnsignedInt&>(*unsignedCopy).IsHexText());
    EXPECT_EQ(unsignedCopy->CheckText("FFh"), R::kValid);
    EXPECT_EQ(unsignedCopy->CheckText("FFFFFFFFh"), R::kValid);
    EXPECT_EQ(unsignedCopy->CheckText("100h"), R::kTooLarge);

    EXPECT_EQ(clone(TextValidatorString(3))->CheckText("abcd"), R::kTooLong);
    // A relative tolerance of 0.01 is about 0.1 at the limit 10, so 10.05 still passes; with the
    // tolerance lost in copying it would be too large.
    TextValidatorDouble tolerant(1, 10, 0.01, 0);
    tolerant.SetTolerableValue(-5);
    const std::unique_ptr<TextValidator> doubleCopy = clone(tolerant);
    EXPECT_EQ(doubleCopy->CheckText("10.05"), R::kValid);
    EXPECT_EQ(doubleCopy->CheckText("-5"), R::kValid);
    EXPECT_EQ(clone(TextValidatorHex(0, 0xFF))->CheckText("100"), R::kTooLarge);
    EXPECT_EQ(clone(TextValidatorUnsignedDecimal(5, 6))->CheckText("7"), R::kTooLarge);
    EXPECT_EQ(clone(TextValidatorDecimal(5, 6))->CheckText("-7"), R::kTooSmall);
}

// At namespace scope because wxSetAssertHandler takes a plain function, which has no object to
// count in.
int assertionsRaised = 0;

void CountAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++assertionsRaised;
}

TEST(TextValidatorClasses, WithoutAFieldAnswerInvalidAndLogOnce)
{
    // Destruction runs in reverse: the installation ends before the services it refers to, and the
    // toolkit goes last.
    const wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installed(services);
    assertionsRaised = 0;
    // Asking a validator without a window must not raise a toolkit assertion. The handler is
    // swapped only around the calls and restored before the counts are checked.
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssertion);

    TextValidatorDouble validator(0, 10, DBL_EPSILON, DBL_MIN);
    EXPECT_EQ(validator.GetValidationResult(), R::kInvalidNumber);
    // The second and third questions must stay out of the log, since the first one sets
    // reportedWithoutField_.
    EXPECT_EQ(validator.GetValidationResult(), R::kInvalidNumber);
    EXPECT_FALSE(validator.Validate(nullptr));
    wxSetAssertHandler(previous);

    EXPECT_EQ(assertionsRaised, 0);
    int internalErrors = 0;
    for (const std::wstring& line : services.loggedErrors)
        internalErrors += line.starts_with(L"E99999") ? 1 : 0;
    EXPECT_EQ(internalErrors, 1);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"Invalid number!");
    EXPECT_EQ(services.messageBoxes[0].style, 0x20400u);
}

TEST(TextValidatorClasses, ResultTextsComeFromTheirSection)
{
    EXPECT_EQ(GetValidationResultText(R::kTooLarge), "Value too large!");
    // 7 has no text of its own, so the answer falls back to naming the number.
    EXPECT_EQ(GetValidationResultText(7), "Unknown error # 7!");
}

} // namespace
} // namespace zkx
