/*
 * Exercises the tagged value end to end: the kind each constructor picks, how texts are owned and
 * copied, what a store writes into the state word, which operations are refused, and how values
 * compare and convert. A store is judged twice, by the VariantError it answers and by the content
 * and state word it leaves, because an out-of-range number is kept although the answer is an
 * error. The tests build their own values and so do not depend on each other's order; the object
 * they have in common is VariantNull, which must still be null after the test that tries to change
 * it.
 */
#include "zk/value/variant_value.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace zk {
namespace {

using zktest::kNaN;
using zktest::kInf;

// Walks a table of one value per constructor type. The rows with LL and ULL literals stand beside
// the int64_t and uint64_t ones because those aliases name either long or long long depending on
// the platform, and both spellings must end in the same 64-bit kind.
TEST(VariantValue, ConstructorsChooseTheKindOfTheirType)
{
    struct Case {
        VariantValue value;
        VariantKind kind;
        const wchar_t* text;
    };
    // The float row shows that a float is widened to double before printing: 0.1f is
    // 0.100000001490116..., which 16 digits make visible, while the double 0.1 prints as 0.1.
    const Case cases[] = {
        {VariantValue(), VariantKind::Null, L"<null>"},
        {VariantValue(true), VariantKind::Bool, L"1"},
        {VariantValue(int8_t{-5}), VariantKind::Int8, L"-5"},
        {VariantValue(uint8_t{200}), VariantKind::UInt8, L"200"},
        {VariantValue(int16_t{-300}), VariantKind::Int16, L"-300"},
        {VariantValue(uint16_t{60000}), VariantKind::UInt16, L"60000"},
        {VariantValue(int32_t{-70000}), VariantKind::Long, L"-70000"},
        {VariantValue(uint32_t{4000000000u}), VariantKind::ULong, L"4000000000"},
        {VariantValue(int64_t{-1} << 40), VariantKind::Int64, L"-1099511627776"},
        {VariantValue(-3LL), VariantKind::Int64, L"-3"},
        {VariantValue(std::numeric_limits<uint64_t>::max()), VariantKind::UInt64, L"18446744073709551615"},
        {VariantValue(3ULL), VariantKind::UInt64, L"3"},
        {VariantValue(0.1f), VariantKind::Float, L"0.1000000014901161"},
        {VariantValue(0.1), VariantKind::Double, L"0.1"},
        {VariantValue(L"text"), VariantKind::String, L"text"},
        {VariantValue(std::wstring()), VariantKind::String, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.GetKind(), c.kind) << c.text;
        // The default text goes in so that null and an empty text give different results: the
        // first row answers the default, the last row an empty string.
        EXPECT_EQ(c.value.ToString(L"<null>"), c.text);
        // Construction does not count as a store, so no change bit may be set yet.
        EXPECT_EQ(c.value.GetStateWord(), 0u) << c.text;
    }
}

// A string value can lack a text altogether or hold one of length zero. Both count as empty, and
// only the raw pointer or a comparison with a null pointer tells them apart.
TEST(VariantValue, TextsKeepAbsentAndEmptyApart)
{
    const VariantValue absent(static_cast<const wchar_t*>(nullptr));
    const VariantValue empty(L"");
    EXPECT_EQ(absent.GetKind(), VariantKind::String);
    EXPECT_EQ(VariantValue::TextOf(&absent), nullptr);
    ASSERT_NE(VariantValue::TextOf(&empty), nullptr);
    EXPECT_TRUE(absent.IsEmptyText());
    EXPECT_TRUE(empty.IsEmptyText());

    // The comparison is one-sided: an absent text equals both L"" and a null pointer, but an empty
    // text does not equal a null pointer.
    EXPECT_TRUE(absent.TextEquals(L""));
    EXPECT_TRUE(absent.TextEquals(nullptr));
    EXPECT_FALSE(empty.TextEquals(nullptr));
    EXPECT_TRUE(VariantValue(L"Abc").TextEqualsNoCase(L"aBC"));
    EXPECT_TRUE(absent.TextEqualsNoCase(L""));
    // The number is not turned into letters for the comparison, so a 1 does not match L"1".
    EXPECT_FALSE(VariantValue(1).TextEquals(L"1"));
    EXPECT_EQ(VariantValue(L"abc").TextLength(), 3u);
    EXPECT_EQ(VariantValue(5).TextLength(), 0u);
}

// Follows one text through copy, move, swap and MoveFrom, checking at each step both the receiver
// and what is left in the source.
TEST(VariantValue, CopyMoveAndSwapCarryEveryMember)
{
    VariantValue original(L"abc", 0x10000);
    VariantValue copy(original);
    // IsIdentical looks at the state word too, so this also proves that the copy took over
    // 0x10000.
    EXPECT_TRUE(copy.IsIdentical(original));
    // Different pointers mean that each value owns its letters; changing or destroying one cannot
    // disturb the other.
    EXPECT_NE(VariantValue::TextOf(&copy), VariantValue::TextOf(&original));

    // The given state replaces the source's word instead of being merged into it: the result is
    // 0x20000, not 0x30000.
    VariantValue restated(original, 0x20000);
    EXPECT_EQ(restated.GetStateWord(), 0x20000u);

    VariantValue moved(std::move(copy));
    EXPECT_TRUE(moved.TextEquals(L"abc"));
    // Reading the source after the move is defined here, because the move constructor resets it to
    // null with a zero state.
    EXPECT_TRUE(copy.IsNull());

    VariantValue number(7);
    EXPECT_TRUE(number.Swap(moved));
    EXPECT_TRUE(number.TextEquals(L"abc"));
    EXPECT_EQ(moved.ToLong(0), 7);
    // Swapping with itself is a success without effect; false is kept for the shared null.
    EXPECT_TRUE(number.Swap(number));

    VariantValue target;
    // The explicit state wins over the one the source carried, and the source ends as null with a
    // zero state word.
    EXPECT_TRUE(target.MoveFrom(number, 0x40000));
    EXPECT_TRUE(target.TextEquals(L"abc"));
    EXPECT_EQ(target.GetStateWord(), 0x40000u);
    EXPECT_TRUE(number.IsNull());
    EXPECT_EQ(number.GetStateWord(), 0u);

    target = moved;
    EXPECT_EQ(target.ToLong(0), 7);
    target = target;
    EXPECT_EQ(target.ToLong(0), 7);
}

// An assignment may reuse the text the target holds already: whatever the
// two held before, the target ends as a copy of its own (empty texts share
// one block that nothing writes).
TEST(VariantValue, AssignmentBetweenTextsAndNumbers)
{
    // Forty letters against the two of L"ab", so the pairs below include targets that must grow
    // and targets that shrink.
    const std::wstring longText(40, L'x');
    const VariantValue values[] = {
        VariantValue(static_cast<const wchar_t*>(nullptr)), VariantValue(L""), VariantValue(L"ab"),
        VariantValue(longText, 0x10000), VariantValue(2.5), VariantValue(),
    };
    // All 36 pairs run, including each value over an equal one. The target is built afresh every
    // time, so no pair inherits the result of the one before.
    for (const VariantValue& before : values) {
        for (const VariantValue& source : values) {
            VariantValue target(before);
            target = source;
            EXPECT_TRUE(target.IsIdentical(source)) << before.ToString() << " <- " << source.ToString();
            // Compare treats an absent and an empty text as equal, so the pointers are checked to
            // see that absence itself was carried over.
            EXPECT_EQ(VariantValue::TextOf(&target) == nullptr, VariantValue::TextOf(&source) == nullptr);
            // Empty texts are left out because they share one block, where equal pointers are
            // expected.
            if (VariantValue::TextOf(&source) != nullptr && !source.IsEmptyText()) {
                EXPECT_NE(VariantValue::TextOf(&target), VariantValue::TextOf(&source));
            }
        }
    }
}

// One value stores texts that grow and shrink in turn, so a store either
// writes into the room it has or makes more; every character counts, a zero
// inside a text too, in the text, its length, comparisons and conversions.
TEST(VariantValue, StoredTextsKeepEveryCharacter)
{
    // Texts with a zero inside need an explicit length, since construction from the pointer alone
    // would stop at the zero. The literals are split so that a digit after \0 is not read as part
    // of the octal escape. The lengths run 0, 4, 20, 1, 2, 300, 4, 4, so the same value grows and
    // shrinks in turn.
    const std::wstring texts[] = {
        L"",
        std::wstring(L"12\0" L"3", 4),
        L"label of a parameter",
        L"7",
        std::wstring(L"\0" L"5", 2),
        std::wstring(300, L'\u00e4'),
        L"0x1F",
        std::wstring(L"2.5\0", 4),
    };
    VariantValue stored(L"start");
    VariantValue copied;
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.size()));
        ASSERT_EQ(stored.SetText(text), VariantError::Ok);
        copied = stored;
        const VariantValue made(text);
        // The three ways a text gets in: stored over an older one, copied by assignment, and
        // constructed.
        const VariantValue* const values[] = {&stored, &copied, &made};
        for (const VariantValue* value : values) {
            EXPECT_EQ(value->ToString(), text);
            EXPECT_EQ(value->TextLength(), text.size());
            EXPECT_EQ(value->Compare(VariantValue(text)), 0);
            // The terminator sits at the full length, after any zero inside the text, so the
            // pointer can be handed on as a C string.
            EXPECT_EQ(VariantValue::TextOf(value)[text.size()], L'\0');
        }
        EXPECT_NE(stored.Compare(VariantValue(text + L"x")), 0);
        // TextEquals gets only a pointer and sees its argument end at the first zero. For the four
        // characters of "12", zero, "3" it compares with L"12" and must say no.
        EXPECT_EQ(stored.TextEquals(text.c_str()), text.find(L'\0') == std::wstring::npos);

        VariantError strict = VariantError::Ok;
        VariantError lenient = VariantError::Ok;
        VariantValue fromText;
        const VariantError parsed = fromText.SetFromText(VariantKind::Int64, text);
        // A failed strict parse has to return 0: fromText then stays null and answers its default
        // 0, so both sides agree. For L"7" both give 7.
        EXPECT_EQ(stored.ToInt64Status(strict, true), fromText.ToInt64(0)) << "same number either way";
        stored.ToInt64Status(lenient, false);
        // Only L"7" is a complete signed integer. L"0x1F" is refused by the strict signed parse,
        // and a trailing zero character spoils a text just as a letter would.
        const bool whole = text == L"7";
        EXPECT_EQ(parsed == VariantError::Ok, whole);
        EXPECT_EQ(strict == VariantError::Ok, whole);
        EXPECT_EQ(lenient, VariantError::Ok) << "a lenient parse takes what it can";
        // The strict unsigned and double parses do accept the hexadecimal form that the signed one
        // refuses.
        const bool hexadecimal = text == L"0x1F";
        stored.ToUInt64Status(strict, true);
        EXPECT_EQ(strict == VariantError::Ok, whole || hexadecimal);
        stored.ToDoubleStatus(strict, true);
        EXPECT_EQ(strict == VariantError::Ok, whole || hexadecimal);
    }
}

// A view need not be followed by a zero, so the value must add its own terminator. The slice from
// index 3 of length 5 holds "el", a zero and "12", and the next letter in the line is a semicolon;
// reading on in the source would show that instead of the end.
TEST(VariantValue, ATextMadeFromAViewIsTheTextMadeFromAString)
{
    const std::wstring line = std::wstring(L"label\0" L"12;", 9) + std::wstring(300, L'\u00e4');
    const std::wstring_view view(line);
    for (const std::wstring_view text : {view.substr(0, 0), view.substr(0, 5), view.substr(3, 5), view}) {
        SCOPED_TRACE(testing::PrintToString(text.size()));
        const VariantValue made = VariantValue::FromText(text);
        // Braces are needed: with parentheses this line would declare a function taking a
        // parameter named text.
        const VariantValue fromString{std::wstring(text)};
        EXPECT_TRUE(made.IsIdentical(fromString));
        EXPECT_EQ(made.GetStateWord(), fromString.GetStateWord());
        EXPECT_EQ(made.ToString(), std::wstring(text));
        // Even the view of length zero yields a present, empty text and not an absent one.
        ASSERT_NE(VariantValue::TextOf(&made), nullptr);
        EXPECT_EQ(VariantValue::TextOf(&made)[text.size()], L'\0');
    }
}

// Empty texts share one block: whatever a value stores next, in whichever
// way, every other empty text stays empty and null-terminated, and an empty
// text is still apart from an absent one.
TEST(VariantValue, EmptyTextsStayEmptyWhateverAnotherValueStores)
{
    const std::wstring longText(40, L'y');
    const std::wstring texts[] = {L"", L"abc", L"", longText, L"", L"", L"z"};
    // Nothing stores into this value, so if any later store wrote into the shared empty block, it
    // would show up here.
    const VariantValue witness(L"");
    VariantValue stored(L"");
    VariantValue assigned(L"");
    // The braces keep this a variable; std::wstring() in their place would make the line a
    // function declaration.
    VariantValue viaSetText(std::wstring{});
    VariantValue moved;
    // The sequence alternates between empty and filled texts, so the values repeatedly leave the
    // shared block and come back to it.
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const VariantValue made(text);
        assigned = made;
        ASSERT_EQ(viaSetText.SetText(text), VariantError::Ok);
        ASSERT_EQ(stored.SetText(text.c_str()), VariantError::Ok);
        VariantValue source(text);
        moved = std::move(source);
        const VariantValue* const values[] = {&made, &assigned, &viaSetText, &stored, &moved};
        for (const VariantValue* value : values) {
            EXPECT_TRUE(value->TextEquals(text.c_str()));
            ASSERT_NE(VariantValue::TextOf(value), nullptr);
            EXPECT_EQ(VariantValue::TextOf(value)[text.size()], L'\0');
        }
        EXPECT_TRUE(witness.IsEmptyText());
        ASSERT_NE(VariantValue::TextOf(&witness), nullptr);
        EXPECT_EQ(VariantValue::TextOf(&witness)[0], L'\0');
        EXPECT_FALSE(witness.TextEquals(nullptr));
    }
    // The way there and back: copying an empty text turns an absent one into a present one, and
    // storing a null pointer makes it absent again.
    VariantValue absent(static_cast<const wchar_t*>(nullptr));
    absent = witness;
    EXPECT_NE(VariantValue::TextOf(&absent), nullptr);
    ASSERT_EQ(absent.SetText(static_cast<const wchar_t*>(nullptr)), VariantError::Ok);
    EXPECT_EQ(VariantValue::TextOf(&absent), nullptr);
    EXPECT_TRUE(witness.TextEquals(L""));
}

// Tries the setters, conversions, assignments, swaps and moves on the shared null. Lookups hand
// this object out by reference, so one change that got through would alter what every later failed
// lookup returns.
TEST(VariantNull, RefusesEveryChange)
{
    VariantValue& shared = VariantNull;
    VariantValue other(5);
    EXPECT_TRUE(shared.IsSharedNull());
    EXPECT_FALSE(other.IsSharedNull());
    EXPECT_EQ(shared.SetInt64(1), VariantError::SharedNull);
    EXPECT_EQ(shared.SetUInt64(1), VariantError::SharedNull);
    EXPECT_EQ(shared.SetDouble(1.0), VariantError::SharedNull);
    EXPECT_EQ(shared.SetText(L"x"), VariantError::SharedNull);
    EXPECT_EQ(shared.SetNull(), VariantError::SharedNull);
    EXPECT_EQ(shared.ChangeKind(VariantKind::Long), VariantError::SharedNull);
    EXPECT_EQ(shared.SetFromText(VariantKind::Long, L"1"), VariantError::SharedNull);
    EXPECT_EQ(shared.Assign(other), VariantError::SharedNull);
    // 0x300 selects mode 3, (0x300 >> 8) & 0xF, which takes the source's kind; the refusal
    // therefore comes from the target and not from a refusing mode.
    EXPECT_EQ(shared.AssignWithMode(other, 0x300), VariantError::SharedNull);
    EXPECT_FALSE(shared.Clear());
    EXPECT_FALSE(shared.Swap(other));
    // Both directions matter: a swap writes to its argument, and a move resets its source, so the
    // shared null is refused on either side.
    EXPECT_FALSE(other.Swap(shared));
    EXPECT_FALSE(shared.MoveFrom(other));
    EXPECT_FALSE(other.MoveFrom(shared));
    EXPECT_FALSE(shared.SetStateBits(0x10000));
    EXPECT_FALSE(shared.ToggleStateBits(0x10000));
    // The assignment operators have no way to report a refusal and just return. The move version
    // does so before touching its source, which is why other still holds 5 at the end.
    shared = other;
    shared = std::move(other);
    int32_t variable = 3;
    EXPECT_FALSE(shared.GetInto(variable));

    // Moving from the shared null copies it instead, as the usual reset of the source would be a
    // write.
    VariantValue fromShared(std::move(shared));
    EXPECT_TRUE(fromShared.IsNull());
    EXPECT_TRUE(shared.IsNull());
    EXPECT_EQ(shared.GetStateWord(), 0u);
    EXPECT_EQ(other.ToLong(0), 5);
}

// One value goes through a chain of stores, and the state word is read after each. The bits for
// value, kind and range describe the latest store only, while VariantChanged stays until the state
// is cleared.
TEST(VariantValue, StoresRecordWhatTheyChanged)
{
    VariantValue value;
    EXPECT_EQ(value.SetInt64(5, VariantKind::Long), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord(), VariantChanged | VariantValueChanged | VariantKindChanged);

    value.ClearChangeBits();
    EXPECT_EQ(value.SetInt64(5, VariantKind::Long), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord(), VariantChanged) << "same value: only the sticky bit stays";

    EXPECT_EQ(value.SetInt64(6, VariantKind::Long), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord(), VariantChanged | VariantValueChanged);

    // 300 lies beyond the Int8 limit of 127. The number is kept, the answer is OutOfRange, and
    // GetState then strips the per-store bits and leaves VariantChanged.
    EXPECT_EQ(value.SetInt64(300, VariantKind::Int8), VariantError::OutOfRange);
    EXPECT_EQ(value.ToInt64(0), 300) << "an out-of-range value is stored all the same";
    EXPECT_EQ(value.GetStateWord(), VariantChanged | VariantValueChanged | VariantKindChanged | VariantOutOfRange);
    EXPECT_EQ(value.GetState(), VariantChanged);

    // The next store that fits takes the range flag away again; no separate reset is needed.
    EXPECT_EQ(value.SetInt64(100, VariantKind::Int8), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord() & VariantOutOfRange, 0u);

    EXPECT_EQ(value.SetText(L"abc"), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord() & VariantKindChanged, VariantKindChanged);
    EXPECT_EQ(value.SetText(L"abc"), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord() & VariantValueChanged, 0u);
    EXPECT_EQ(value.SetText(L"abd"), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord() & (VariantValueChanged | VariantKindChanged), VariantValueChanged);

    // The answer says whether there was anything to clear, hence false the second time.
    EXPECT_TRUE(value.ClearState());
    EXPECT_FALSE(value.ClearState());
    EXPECT_EQ(value.SetNull(), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord(), VariantChanged | VariantValueChanged | VariantKindChanged);
    EXPECT_TRUE(value.IsNull());
}

// Probes both sides of each limit, as an off-by-one in the range check would only show there.
TEST(VariantValue, RangeCheckOfEachDeclaredKind)
{
    struct Case {
        VariantKind kind;
        int64_t inside;
        int64_t outside;
    };
    const Case signedCases[] = {
        {VariantKind::Int8, -128, -129},
        {VariantKind::Int8, 127, 128},
        {VariantKind::Int16, -32768, -32769},
        {VariantKind::Int16, 32767, 32768},
        {VariantKind::Long, INT32_MIN, int64_t{INT32_MIN} - 1},
        {VariantKind::Long, INT32_MAX, int64_t{INT32_MAX} + 1},
    };
    for (const auto& c : signedCases) {
        VariantValue value;
        EXPECT_EQ(value.SetInt64(c.inside, c.kind), VariantError::Ok) << c.inside;
        EXPECT_EQ(value.SetInt64(c.outside, c.kind), VariantError::OutOfRange) << c.outside;
    }
    VariantValue value;
    // Bool and Error are stored as signed 64-bit numbers without a narrower range, so even the
    // smallest integer passes.
    EXPECT_EQ(value.SetInt64(INT64_MIN, VariantKind::Bool), VariantError::Ok);
    EXPECT_EQ(value.SetInt64(INT64_MIN, VariantKind::Error), VariantError::Ok);
    EXPECT_EQ(value.SetUInt64(255, VariantKind::UInt8), VariantError::Ok);
    EXPECT_EQ(value.SetUInt64(256, VariantKind::UInt8), VariantError::OutOfRange);
    EXPECT_EQ(value.SetUInt64(65536, VariantKind::UInt16), VariantError::OutOfRange);
    EXPECT_EQ(value.SetUInt64(UINT32_MAX, VariantKind::ULong), VariantError::Ok);
    EXPECT_EQ(value.SetUInt64(uint64_t{UINT32_MAX} + 1, VariantKind::ULong), VariantError::OutOfRange);
    EXPECT_EQ(value.SetDouble(FLT_MAX, VariantKind::Float), VariantError::Ok);
    // FLT_MAX is about 3.4028e38, so 3.5e38 is just too large. Infinity is also out of range for
    // Float, but NaN passes, and Double accepts infinity.
    EXPECT_EQ(value.SetDouble(3.5e38, VariantKind::Float), VariantError::OutOfRange);
    EXPECT_EQ(value.SetDouble(kInf, VariantKind::Float), VariantError::OutOfRange);
    EXPECT_EQ(value.SetDouble(kNaN, VariantKind::Float), VariantError::Ok);
    EXPECT_EQ(value.SetDouble(kInf, VariantKind::Double), VariantError::Ok);
    // Each setter serves the kinds of its own storage; a kind of another storage is refused rather
    // than converted.
    EXPECT_EQ(value.SetInt64(1, VariantKind::Double), VariantError::UnsupportedKind);
    EXPECT_EQ(value.SetDouble(1.0, VariantKind::Long), VariantError::UnsupportedKind);
}

// The flag follows the tolerant comparison, the stored number does not. The next double above
// 100.0 is only about 1.4e-14 away, so it replaces the old one silently; 100.0001 is flagged. Code
// that waits for VariantValueChanged will not notice such tiny steps.
TEST(VariantValue, DoubleChangesWithinTheToleranceAreStoredButNotFlagged)
{
    VariantValue value(100.0);
    EXPECT_EQ(value.SetDouble(100.00000000000001), VariantError::Ok);
    EXPECT_EQ(value.ToDouble(0), 100.00000000000001);
    EXPECT_EQ(value.GetStateWord() & VariantValueChanged, 0u);
    EXPECT_EQ(value.SetDouble(100.0001), VariantError::Ok);
    EXPECT_EQ(value.GetStateWord() & VariantValueChanged, VariantValueChanged);
}

// Each operation answers whether it changed the word. The steps are 0x3, then 0x2 after clearing
// 0x1, then 0x2 ^ 0x5 = 0x7 after the toggle.
TEST(VariantValue, StateBitsOfTheOwner)
{
    VariantValue value(1);
    EXPECT_TRUE(value.SetStateBits(0x3));
    EXPECT_FALSE(value.SetStateBits(0x1));
    EXPECT_TRUE(value.ClearStateBits(0x1));
    EXPECT_FALSE(value.ClearStateBits(0x1));
    EXPECT_TRUE(value.ToggleStateBits(0x5));
    EXPECT_EQ(value.GetStateWord(), 0x7u);
    EXPECT_FALSE(value.ToggleStateBits(0));

    // ClearText reports true only while there is a text to drop, so a second call and a call on a
    // number both say false.
    VariantValue text(L"abc");
    EXPECT_TRUE(text.ClearText());
    EXPECT_EQ(VariantValue::TextOf(&text), nullptr);
    EXPECT_FALSE(text.ClearText());
    EXPECT_FALSE(value.ClearText());
}

TEST(VariantValue, KindNamesAndTables)
{
    EXPECT_EQ(VariantValue::GetKindName(VariantKind::Error), L"error");
    EXPECT_EQ(VariantValue::GetKindName(VariantKind::Bool), L"bool");
    EXPECT_EQ(VariantValue::GetKindName(static_cast<VariantKind>(5)), L"");

    bool unknown = false;
    EXPECT_EQ(VariantValue::KindFromName(L"Float", &unknown), VariantKind::Float);
    EXPECT_FALSE(unknown);
    // "null" is a real name with the same result as an unknown one; only the flag separates the
    // two.
    EXPECT_EQ(VariantValue::KindFromName(L"null", &unknown), VariantKind::Null);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(VariantValue::KindFromName(L"", &unknown), VariantKind::Null);
    EXPECT_TRUE(unknown);
    // The flag is lowered by hand so that the next check proves this call raised it, not the one
    // before.
    unknown = false;
    EXPECT_EQ(VariantValue::KindFromName(L"int", &unknown), VariantKind::Null);
    EXPECT_TRUE(unknown);

    struct Row {
        VariantKind kind;
        int digits10;
        int bitWidth;
        int hexDigits;
        uint32_t bit;
    };
    // digits10 counts the decimal digits that always fit: UInt8 ends at 255, so only two do. For
    // the sized integers the hex digits are the width divided by four. The last row is a number
    // that names no kind and gets the bit 0x1.
    const Row rows[] = {
        {VariantKind::Null, 0, 0, 0, 0x2},        {VariantKind::Int64, 18, 64, 16, 0x80},
        {VariantKind::UInt64, 19, 64, 16, 0x800}, {VariantKind::Double, 15, 64, 0, 0x2000},
        {VariantKind::String, 0, 0, 0, 0x4},      {VariantKind::Bool, 0, 1, 0, 0x8},
        {VariantKind::Int8, 2, 8, 2, 0x10},       {VariantKind::UInt8, 2, 8, 2, 0x100},
        {VariantKind::Int16, 4, 16, 4, 0x20},     {VariantKind::UInt16, 4, 16, 4, 0x200},
        {VariantKind::Long, 9, 32, 8, 0x40},      {VariantKind::ULong, 9, 32, 8, 0x400},
        {VariantKind::Float, 6, 32, 0, 0x1000},   {VariantKind::Error, 19, 64, 16, 0x4000},
        {static_cast<VariantKind>(0x77), 0, 0, 0, 0x1},
    };
    for (const auto& row : rows) {
        const std::wstring name = VariantValue::GetKindName(row.kind);
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<uint32_t>(row.kind));
        // The unknown kind has an empty name, which would map back to Null and not to itself.
        if (!name.empty()) {
            EXPECT_EQ(VariantValue::KindFromName(name), row.kind);
        }
        EXPECT_EQ(VariantValue::Digits10Of(row.kind), row.digits10);
        EXPECT_EQ(VariantValue::BitWidthOf(row.kind), row.bitWidth);
        EXPECT_EQ(VariantValue::HexDigitsOf(row.kind), row.hexDigits);
        EXPECT_EQ(VariantValue::KindBit(row.kind), row.bit);
        EXPECT_TRUE(VariantValue::IsKindInSet(row.kind, row.bit));
    }
    EXPECT_EQ(VariantValue::DefaultRelEpsilon(VariantKind::Float), FLT_EPSILON);
    EXPECT_EQ(VariantValue::DefaultAbsEpsilon(VariantKind::Long), DBL_MIN);
}

TEST(VariantValue, MinAndMaxOfEachKind)
{
    EXPECT_EQ(VariantValue::MinOf(VariantKind::Int8).ToString(), L"-128");
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::UInt16).ToString(), L"65535");
    EXPECT_EQ(VariantValue::MinOf(VariantKind::Long).ToString(), L"-2147483648");
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::ULong).ToString(), L"4294967295");
    EXPECT_EQ(VariantValue::MinOf(VariantKind::Int64).ToString(), L"-9223372036854775808");
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::UInt64).ToString(), L"18446744073709551615");
    // Sixteen digits round the largest double, 1.7976931348623157e+308, up in its last place.
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::Double).ToString(), L"1.797693134862316e+308");
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::Float).GetKind(), VariantKind::Float);
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::Float).ToDouble(0), FLT_MAX);
    EXPECT_EQ(VariantValue::MaxOf(VariantKind::Bool).GetKind(), VariantKind::Bool);
    // A kind without limits answers null. Error has a maximum of its own, not the shared null that
    // refuses changes.
    EXPECT_TRUE(VariantValue::MaxOf(VariantKind::String).IsNull());
    EXPECT_FALSE(VariantValue::MaxOf(VariantKind::Error).IsSharedNull());
}

TEST(VariantValue, RawAccessorsHaveFallbacks)
{
    const VariantValue value(-2);
    EXPECT_EQ(VariantValue::Int64Of(&value), -2);
    // The fallbacks differ: a null pointer gives the smallest integer here, but zero for the
    // double and the raw bits.
    EXPECT_EQ(VariantValue::Int64Of(nullptr), INT64_MIN);
    EXPECT_EQ(VariantValue::DoubleOf(nullptr), 0.0);
    EXPECT_EQ(VariantValue::BitsOf(nullptr), 0u);
    EXPECT_EQ(VariantValue::TextOf(nullptr), nullptr);
    // The raw bits of a negative number are its two's complement, so -2 reads as 2^64 - 2.
    EXPECT_EQ(VariantValue::BitsOf(&value), static_cast<uint64_t>(-2));
}

TEST(VariantValue, SignOfEachStorage)
{
    EXPECT_EQ(VariantValue(-3).Sign(9), -1);
    EXPECT_EQ(VariantValue(0u).Sign(9), 0);
    EXPECT_EQ(VariantValue(3.0).Sign(9), 1);
    // 1e-310 is below DBL_MIN, about 2.2e-308, and counts as zero. NaN and texts have no sign and
    // give the caller's default.
    EXPECT_EQ(VariantValue(1e-310).Sign(9), 0);
    EXPECT_EQ(VariantValue(kNaN).Sign(9), 9);
    EXPECT_EQ(VariantValue(L"1").Sign(9), 9);
}

TEST(VariantValue, CompareOrdersAcrossKinds)
{
    struct Case {
        VariantValue left;
        VariantValue right;
        int expected;
    };
    // A signed -1 must stay below an unsigned 0 and not wrap to the largest value. Texts order by
    // UTF-16 units: U+FFFD beats U+1F600, whose first unit is D83D. The right-hand kind sets the
    // tolerance: 1.0f equals the float 1.0000001f but is less than the double 1.0000001. Equal
    // infinities need a match without subtraction, as their difference is NaN.
    const Case cases[] = {
        {VariantValue(), VariantValue(), 0},
        {VariantValue(), VariantValue(0), kNotComparable},
        {VariantValue(0), VariantValue(), kNotComparable},
        {VariantValue(L"a"), VariantValue(L"b"), -1},
        {VariantValue(L"ab"), VariantValue(L"a"), 1},
        {VariantValue(static_cast<const wchar_t*>(nullptr)), VariantValue(L""), 0},
        {VariantValue(L"\uFFFD"), VariantValue(L"\U0001F600"), 1},
        {VariantValue(L"1"), VariantValue(int64_t{1}), kNotComparable},
        {VariantValue(int64_t{1}), VariantValue(L"1"), kNotComparable},
        {VariantValue(int64_t{-1}), VariantValue(uint64_t{0}), -1},
        {VariantValue(uint64_t{0}), VariantValue(int64_t{-1}), 1},
        {VariantValue(std::numeric_limits<uint64_t>::max()), VariantValue(int64_t{-1}), 1},
        {VariantValue(1.0), VariantValue(int64_t{1}), 0},
        {VariantValue(1.0), VariantValue(1.0000000000000002), 0},
        {VariantValue(1.0000000000000002), VariantValue(1.0), 0},
        {VariantValue(1.0), VariantValue(1.000001), -1},
        {VariantValue(0.1f), VariantValue(0.1), 1},
        {VariantValue(0.1f), VariantValue(0.1f), 0},
        {VariantValue(1.0f), VariantValue(1.0000001f), 0},
        {VariantValue(1.0f), VariantValue(1.0000001), -1},
        {VariantValue(int64_t{1}), VariantValue(1.0000001f), 0},
        {VariantValue(16777217), VariantValue(16777216.0f), 0},
        {VariantValue(true), VariantValue(int8_t{1}), 0},
        {VariantValue(kNaN), VariantValue(1.0), kNotComparable},
        {VariantValue(1.0), VariantValue(kNaN), kNotComparable},
        {VariantValue(kInf), VariantValue(kInf), 0},
        {VariantValue(-kInf), VariantValue(-kInf), 0},
        {VariantValue(kInf), VariantValue(DBL_MAX), 1},
        {VariantValue(3e38f), VariantValue(kInf), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left.ToString(L"null") << " vs " << c.right.ToString(L"null"));
        // The six operators are checked against the one Compare result. For kNotComparable, as
        // with NaN against 1.0, != is the only one that holds.
        EXPECT_EQ(c.left.Compare(c.right), c.expected);
        EXPECT_EQ(c.left == c.right, c.expected == 0);
        EXPECT_EQ(c.left != c.right, c.expected != 0);
        EXPECT_EQ(c.left < c.right, c.expected == -1);
        EXPECT_EQ(c.left > c.right, c.expected == 1);
        EXPECT_EQ(c.left <= c.right, c.expected == -1 || c.expected == 0);
        EXPECT_EQ(c.left >= c.right, c.expected == 1 || c.expected == 0);
    }
}

TEST(VariantValue, IdenticalNeedsKindAndStateToo)
{
    EXPECT_TRUE(VariantValue(5).IsIdentical(VariantValue(5)));
    // The plain 5 becomes Long and the other Int64: the same number, yet not identical.
    EXPECT_FALSE(VariantValue(5).IsIdentical(VariantValue(int64_t{5})));
    EXPECT_FALSE(VariantValue(5).IsIdentical(VariantValue(VariantValue(5), 0x10000)));
    // NaN compares as unequal even to another NaN, so == cannot be used to find one.
    EXPECT_TRUE(VariantValue(kNaN) != VariantValue(kNaN));
}

} // namespace
} // namespace zk
