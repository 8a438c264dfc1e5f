/*
 * Pins down the text form of parameter ids: strict when written, with eight padded lower-case
 * digits, and looser when read. Parsing must refuse the whole text as soon as one part does not
 * fit, instead of returning the digits read so far.
 */
#include "model/parameter_id_text.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

TEST(ParameterIdText, Format)
{
    EXPECT_EQ(FormatParameterIdText(0x20101), L"#00020101");
    EXPECT_EQ(FormatParameterIdText(0), L"#00000000");
    EXPECT_EQ(FormatParameterIdText(0xABCDEF12), L"#abcdef12");
}

TEST(ParameterIdText, Parse)
{
    struct Case {
        const wchar_t* text;
        std::optional<NativeID> id;
    };
    // An id of 0 and no id are different results: "#0" holds a value, "#" holds none. "#000000001"
    // is refused although its value would fit, because the digits are counted.
    const Case cases[] = {
        {L"#00020101", 0x20101},
        {L"#20101", 0x20101},
        {L"#0x20101", 0x20101},
        {L"#0X00020101", 0x20101},
        {L"#AbCdEf12", 0xABCDEF12},
        {L"#ffffffff", 0xFFFFFFFF},
        {L"#00000000", 0},
        {L"#0", 0},
        {L"20101", std::nullopt},
        {L"", std::nullopt},
        {L"#", std::nullopt},
        {L"#0x", std::nullopt},
        {L"#zz", std::nullopt},
        {L"#12g4", std::nullopt},
        {L"#123456789", std::nullopt},
        {L"#000000001", std::nullopt},
        {L"#0x123456789", std::nullopt},
        {L"# 12", std::nullopt},
        {L"#12 ", std::nullopt},
        {L"#-1", std::nullopt},
        {L"#+1", std::nullopt},
        {L"##1", std::nullopt},
        {L" #1", std::nullopt},
        {L"#\xFF11", std::nullopt},  // a full-width digit
    };
    // The quotes around the text make a stray blank, as in "#12 ", visible in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(ParseParameterIdText(c.text), c.id) << "'" << c.text << "'";
}

} // namespace
} // namespace zkx
