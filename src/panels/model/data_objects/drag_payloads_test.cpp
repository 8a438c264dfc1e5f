/*
 * Exercises the payload functions at their limits: the longest unit text, payloads one byte short
 * or a few too long, a unit without an end, and numbers that are not finite. Values are written
 * and read back through the public functions, while foreign payloads are put together byte by
 * byte. Refusals are checked together with the output variables, which must keep what they held
 * before.
 */
#include "panels/model/data_objects/drag_payloads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using panels::DecodeUnit;
using panels::EncodeUnit;
using panels::kValuePayloadSize;
using panels::UnitUnits;

TEST(DragPayloads, UnitKeepsAtMost99UnitsAndNeverHalfACharacter)
{
    struct Case {
        std::wstring text;
        std::wstring carried;
    };
    const std::wstring long150(150, L'm');
    const std::wstring pairAtEnd = std::wstring(98, L'a') + L"\U0001F600";   // the pair would need units 99 and 100
    const std::wstring pairInside = std::wstring(97, L'a') + L"\U0001F600";  // units 98 and 99 fit
    const Case cases[] = {
        {L"", L""},
        {L"rpm", L"rpm"},
        {L"\u00b0C", L"\u00b0C"},
        {long150, long150.substr(0, 99)},
        {std::wstring(99, L'x'), std::wstring(99, L'x')},
        {pairAtEnd, std::wstring(98, L'a')},
        {pairInside, pairInside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const UnitUnits units = EncodeUnit(c.text);
        EXPECT_EQ(DecodeUnit(units), c.carried);
        // Bytes 198 and 199 are the 100th unit, which must be zero even for a text that fills the
        // other 99.
        EXPECT_EQ(units[198], 0);
        EXPECT_EQ(units[199], 0);
    }
}

TEST(DragPayloads, ValueRoundTripsAndShortOrForeignPayloadsAreRefused)
{
    // Three bytes more than a payload needs, so the same buffer serves as the short case and as
    // the overlong one.
    std::vector<unsigned char> bytes(kValuePayloadSize + 3, 0xEE);
    panels::WriteValuePayload(-12.5, EncodeUnit(L"Hz"), bytes.data());
    double value = 7.0;
    UnitUnits unit = EncodeUnit(L"old");
    // 207 bytes: refused, nothing changes.
    EXPECT_FALSE(panels::ReadValuePayload(bytes.data(), kValuePayloadSize - 1, value, unit));
    EXPECT_FALSE(panels::ReadValuePayload(nullptr, kValuePayloadSize, value, unit));
    // The values set before the two refused reads must still be there.
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(DecodeUnit(unit), L"old");
    // Longer payloads give their first 208 bytes.
    ASSERT_TRUE(panels::ReadValuePayload(bytes.data(), bytes.size(), value, unit));
    EXPECT_EQ(value, -12.5);
    EXPECT_EQ(DecodeUnit(unit), L"Hz");

    // A sender without a terminator: the unit ends at its 100th unit.
    std::vector<unsigned char> foreign(kValuePayloadSize, 'A');
    // The buffer starts as all 'A' bytes. The double takes the first eight, and zeroing every
    // second byte from offset 9 turns the rest into 100 little-endian 'A' units with no zero unit
    // among them.
    const double one = 1.0;
    std::memcpy(foreign.data(), &one, sizeof one);
    for (size_t i = sizeof one + 1; i < foreign.size(); i += 2)
        foreign[i] = 0;
    ASSERT_TRUE(panels::ReadValuePayload(foreign.data(), foreign.size(), value, unit));
    // The reader overwrites the 100th unit with zero, which leaves 99 letters.
    EXPECT_EQ(DecodeUnit(unit), std::wstring(99, L'A'));

    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        std::memcpy(foreign.data(), &bad, sizeof bad);
        EXPECT_FALSE(panels::ReadValuePayload(foreign.data(), foreign.size(), value, unit));
        // 1.0 is left from the successful read above, so a refused number has not been stored.
        EXPECT_EQ(value, 1.0);
    }
}

TEST(DragPayloads, WordTakesTheFirstFourBytes)
{
    // On a little-endian machine the first four bytes read as 0x60049; the fifth must have no
    // influence.
    const unsigned char bytes[] = {0x49, 0x00, 0x06, 0x00, 0xFF};
    uint32_t word = 5;
    EXPECT_FALSE(panels::ReadWordPayload(bytes, 3, word));
    // The length is sufficient here, so the refusal can come only from the null pointer.
    EXPECT_FALSE(panels::ReadWordPayload(nullptr, 4, word));
    EXPECT_EQ(word, 5u);
    ASSERT_TRUE(panels::ReadWordPayload(bytes, sizeof bytes, word));
    EXPECT_EQ(word, 0x60049u);
    unsigned char out[4] = {};
    panels::WriteWordPayload(0x60049, out);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
}

} // namespace
