/*
 * Checks PropertyMap from outside, building small maps and comparing answers, states and dumps
 * with what the header promises. The first tests run tables over the set modes and entry states,
 * and later ones compare two routes to one result: copied against moved values, texts against made
 * keys, and in-place conversion against a plain Set. Others cover key lookup as maps grow, shrink
 * and are copied, then merging, typed getters, scaled geometry and the XML form. Each test builds
 * its own maps, but the position remembered in a property key outlives a single lookup, so one
 * test interleaves maps on purpose.
 */
#include "zk/property/property_map.h"

#include "zk/value/value_text.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zk {
namespace {

using Mode = PropertySetMode;
using State = PropertyState;

// A map with "n" a long 5 in the given state.
PropertyMap WithLong(State state)
{
    PropertyMap map;
    // The value goes in before the state: creating the entry makes it clean, and the requested
    // state then replaces that.
    map.SetLong(L"n", 5);
    map.SetState(L"n", state);
    return map;
}

TEST(PropertyMap, SetModesOnMissingKeys)
{
    // What one mode must do when the key is absent. The result and the creation are separate
    // columns because kConvertIfPresent and kStoreIfPresent succeed without creating anything.
    struct Case {
        Mode mode;
        bool result;
        bool created;
    };
    const Case cases[] = {
        {Mode::kCreateOrConvert, true, true}, {Mode::kConvertExisting, false, false},
        {Mode::kConvertIfPresent, true, false}, {Mode::kCreateOrStore, true, true},
        {Mode::kAddOnly, true, true}, {Mode::kAddMissing, true, true},
        {Mode::kStoreExisting, false, false}, {Mode::kStoreIfPresent, true, false},
        {Mode::kCreateOrRemove, true, true},
    };
    for (const auto& c : cases) {
        // A fresh map for each mode keeps the key missing; an entry left by an earlier mode would
        // turn this into the existing-key case.
        PropertyMap map;
        bool changed = false;
        EXPECT_EQ(map.Set(L"k", VariantValue(1.5), c.mode, &changed), c.result) << static_cast<int>(c.mode);
        EXPECT_EQ(map.Contains(L"k"), c.created) << static_cast<int>(c.mode);
        // On a missing key the only possible change is the creation, so the flag must match the
        // created column. It has to start false because Set never clears it.
        EXPECT_EQ(changed, c.created) << static_cast<int>(c.mode);
        if (c.created) {
            EXPECT_EQ(map.GetState(L"k"), State::kClean);
            EXPECT_FALSE(map.IsKindFree(L"k"));
        }
    }
}

TEST(PropertyMap, SetModesOnExistingKeysInEveryState)
{
    // Storing the text "12" into the long 5: converting modes turn it into
    // the number 12, storing modes meet a kind the entry may not take.
    struct Case {
        Mode mode;
        bool result;      // for an entry that is not locked
        int32_t value;    // afterwards, -1: removed
    };
    // Only the three converting modes reach 12. kAddMissing answers true because keeping the
    // stored 5 counts as success, while kAddOnly treats the same situation as failure.
    const Case cases[] = {
        {Mode::kCreateOrConvert, true, 12}, {Mode::kConvertExisting, true, 12},
        {Mode::kConvertIfPresent, true, 12}, {Mode::kCreateOrStore, false, 5},
        {Mode::kAddOnly, false, 5}, {Mode::kAddMissing, true, 5},
        {Mode::kStoreExisting, false, 5}, {Mode::kStoreIfPresent, false, 5},
        {Mode::kCreateOrRemove, true, -1},
    };
    for (const State state : {State::kClean, State::kModified, State::kMarked, State::kLocked}) {
        for (const auto& c : cases) {
            PropertyMap map = WithLong(state);
            bool changed = false;
            const bool result = map.Set(L"n", VariantValue(L"12"), c.mode, &changed);
            // The value 12 appears only in the rows of the converting modes, so it serves to
            // recognise them.
            const bool converting = c.value == 12;
            const bool locked = state == State::kLocked;
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " state "
                                            << static_cast<int>(state));
            // A lock turns only the converting modes from true to false. kAddMissing still answers
            // true on a locked entry since it changes nothing, and kCreateOrRemove does too since
            // removal ignores the lock.
            EXPECT_EQ(result, converting && locked ? false : c.result);
            if (c.value < 0) {
                EXPECT_FALSE(map.Contains(L"n"));
                // The entry is gone, so the checks below, which read its value and state, do not
                // apply to this row.
                continue;
            }
            const bool stored = converting && !locked;
            // The strict getter also proves the kind: had the text "12" replaced the long, it
            // would answer the default -1 rather than 12.
            EXPECT_EQ(map.GetLongStrict(L"n", -1), stored ? 12 : 5);
            // A stored change ends as modified whatever the state before, marked included. A
            // refused or needless one leaves the state as it was.
            EXPECT_EQ(map.GetState(L"n"), stored ? State::kModified : state);
            EXPECT_EQ(changed, stored);
        }
    }
}

// A moved value must land exactly as a copied one: same answer, same change
// flag, same entries and states, in every mode and starting map.
TEST(PropertyMap, MovedValuesAndMadeKeysSetAsCopiedOnes)
{
    // Builds the maps anew on every call, because each Set under test alters the map it works on.
    // They are an empty map, a long 5, a locked long 5, and a text whose kind may change.
    const auto startingMaps = [] {
        std::vector<PropertyMap> maps(4);
        maps[1].SetLong(L"k", 5);
        maps[2].SetLong(L"k", 5);
        maps[2].SetState(L"k", State::kLocked);
        maps[3].Set(L"k", VariantValue(L"old text that is long"), Mode::kCreateOrStore);
        maps[3].SetKindFree(L"k", true);
        return maps;
    };
    // The long text needs converting and cannot become a number, 7 differs from the stored 5 in
    // value only, and 5.0 and "5" name the stored number in another kind.
    const VariantValue values[] = {VariantValue(L"a text longer than small strings"), VariantValue(int32_t{7}),
                                   VariantValue(5.0), VariantValue(L"5")};
    for (int mode = 0; mode <= static_cast<int>(Mode::kCreateOrRemove); ++mode) {
        for (size_t start = 0; start < 4; ++start) {
            for (const VariantValue& value : values) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " map " << start << " value "
                                                << value.ToString());
                // Indexing the temporary vector gives a reference, so this copies the element
                // before the vector is destroyed at the end of the statement.
                PropertyMap copied = startingMaps()[start];
                PropertyMap moved = startingMaps()[start];
                bool copiedChanged = false;
                bool movedChanged = false;
                const bool copiedResult = copied.Set(L"k", value, static_cast<Mode>(mode), &copiedChanged);
                // The move gets its own copy, since moving from the shared table would spoil the
                // value for the rounds that follow.
                VariantValue source(value);
                const bool movedResult = moved.Set(L"k", std::move(source), static_cast<Mode>(mode), &movedChanged);
                EXPECT_EQ(movedResult, copiedResult);
                EXPECT_EQ(movedChanged, copiedChanged);
                EXPECT_EQ(moved.Dump(L"|"), copied.Dump(L"|"));
                EXPECT_EQ(moved.GetState(L"k"), copied.GetState(L"k"));
                EXPECT_EQ(moved.IsKindFree(L"k"), copied.IsKindFree(L"k"));
                // A key made once sets as its text, copied or moved.
                const PropertyKey key(L"k");
                // The two branches differ only in whether the argument is an rvalue, which picks
                // the moving or the copying overload for a made key.
                for (const bool move : {false, true}) {
                    PropertyMap keyed = startingMaps()[start];
                    bool keyedChanged = false;
                    VariantValue keyedSource(value);
                    const bool keyedResult = move ? keyed.Set(key, std::move(keyedSource), static_cast<Mode>(mode),
                                                              &keyedChanged)
                                                  : keyed.Set(key, value, static_cast<Mode>(mode), &keyedChanged);
                    EXPECT_EQ(keyedResult, copiedResult) << move;
                    EXPECT_EQ(keyedChanged, copiedChanged) << move;
                    EXPECT_EQ(keyed.Dump(L"|"), copied.Dump(L"|")) << move;
                    EXPECT_EQ(keyed.GetState(L"k"), copied.GetState(L"k")) << move;
                }
            }
        }
    }
}

// A text converted in place ends as the same text set as a text value with
// kConvertExisting, into every kind, state and freedom an entry may have.
TEST(PropertyMap, ConvertedTextsSetAsTextValues)
{
    // Index 0 stays empty, so the missing key is covered too. The others vary the stored kind, the
    // state and the freedom of the kind, and include a null value and an empty text.
    const auto startingMaps = [] {
        std::vector<PropertyMap> maps(14);
        maps[1].SetLong(L"k", 5);
        maps[2].SetULong(L"k", 5);
        maps[3].SetDouble(L"k", 5.0);
        maps[4].Set(L"k", VariantValue(L"5"), Mode::kCreateOrStore);
        maps[5].Set(L"k", VariantValue(5.0f), Mode::kCreateOrStore);
        maps[6].SetLong(L"k", 5);
        maps[6].SetState(L"k", State::kLocked);
        maps[7].Set(L"k", VariantValue(int8_t{5}), Mode::kCreateOrStore);
        maps[7].SetState(L"k", State::kMarked);
        maps[8].Set(L"k", VariantValue(), Mode::kCreateOrStore);
        maps[8].SetKindFree(L"k", true);
        maps[9].SetBool(L"k", true);
        maps[10].Set(L"k", VariantValue(L"5"), Mode::kCreateOrStore);
        maps[10].SetState(L"k", State::kLocked);
        maps[11].Set(L"k", VariantValue(L"a text longer than any converted"), Mode::kCreateOrStore);
        maps[11].SetState(L"k", State::kMarked);
        maps[12].Set(L"k", VariantValue(L""), Mode::kCreateOrStore);
        // A stored text whose value still tells of its last change.
        VariantValue changed(L"abd");
        changed.SetText(L"abc");
        maps[13].Set(L"k", changed, Mode::kCreateOrStore);
        return maps;
    };
    // Several texts fit one number kind and overflow another: 300 is too large for an int8_t,
    // 3000000000 exceeds the int32_t limit of 2147483647 but fits a uint32_t, and 1e40 fits a
    // double but not a float.
    const wchar_t* const texts[] = {L"5",   L"6",          L"-7", L"5.0", L"5.5",  L"-0",  L"1e40",
                                    L"300", L"3000000000", L"",   L"abc", L"0x10", L"#ff", L"1"};
    const PropertyKey key(L"k");
    for (size_t start = 0; start < startingMaps().size(); ++start) {
        for (const wchar_t* text : texts) {
            SCOPED_TRACE(testing::Message() << "map " << start << " text '" << std::wstring(text) << "'");
            PropertyMap converted = startingMaps()[start];
            PropertyMap set = startingMaps()[start];
            const uint64_t revision = converted.GetRevision();
            // Starts as clean so that a call which forgets to write the state is caught: on the
            // empty map it must come back as kMissing.
            PropertyState state = State::kClean;
            const bool convertedResult = converted.ConvertText(key, text, &state);
            EXPECT_EQ(convertedResult, set.Set(key, VariantValue(std::wstring(text)), Mode::kConvertExisting));
            EXPECT_EQ(converted.Dump(L"|"), set.Dump(L"|"));
            EXPECT_EQ(converted.GetState(L"k"), set.GetState(L"k"));
            EXPECT_EQ(state, set.GetState(L"k"));
            // The dump shows key, kind and value text only, so the state words of the two values
            // are compared separately.
            EXPECT_EQ(converted.GetValueRef(L"k").GetStateWord(), set.GetValueRef(L"k").GetStateWord());
            // The revision has to differ even where the text was refused or the key is missing. A
            // reader may therefore trust an unchanged revision, but must not take a new one as
            // proof of a new value.
            EXPECT_NE(converted.GetRevision(), revision);
            // A text its caller has parsed as a double already ends alike.
            double parsed = 0.0;
            // ConvertParsedText expects a text that its caller has already parsed strictly as a
            // number, so a text such as "abc" takes no part in the remaining checks.
            if (ParseDoubleStatus(SizedText(text, std::wcslen(text)), parsed, true) != VariantError::Ok)
                continue;
            PropertyMap given = startingMaps()[start];
            PropertyState givenState = State::kClean;
            // The parsed number only saves work, so the answer, the dump, the entry's state and
            // the value's state word must all equal those of the plain route.
            EXPECT_EQ(given.ConvertParsedText(key, text, parsed, &givenState), convertedResult);
            EXPECT_EQ(given.Dump(L"|"), set.Dump(L"|"));
            EXPECT_EQ(givenState, state);
            EXPECT_EQ(given.GetValueRef(L"k").GetStateWord(), set.GetValueRef(L"k").GetStateWord());
        }
    }
}

TEST(PropertyMap, AKeyMadeOnceFindsMarksAndModifiesAsItsText)
{
    PropertyMap map;
    map.SetLong(L"a", 1);
    map.SetLong(L"b", 2);
    // Compares the pointers, so both lookups must reach the very same entry and not merely equal
    // ones.
    EXPECT_EQ(map.Find(PropertyKey(L"b")), map.Find(L"b"));
    EXPECT_EQ(map.Find(PropertyKey(L"not in the map")), nullptr);
    EXPECT_EQ(map.Mark(PropertyKey(L"b")), 1);
    EXPECT_EQ(map.GetState(L"a"), State::kClean);
    EXPECT_EQ(map.GetState(L"b"), State::kMarked);
    // Marking counts the entries that changed: "b" is already marked, so only "a" adds to the
    // count.
    EXPECT_EQ(map.Mark(PropertyKey(PropertyMap::kAllKeys)), 1);
    EXPECT_EQ(map.GetState(L"a"), State::kMarked);
    EXPECT_EQ(map.SetModified(PropertyKey(L"b")), 1);
    EXPECT_EQ(map.GetState(L"b"), State::kModified);
    EXPECT_EQ(map.SetModified(PropertyKey(L"b")), 0);
    EXPECT_EQ(map.SetModified(PropertyKey(L"not in the map")), 0);
    map.SetState(L"a", State::kLocked);
    EXPECT_EQ(map.SetModified(PropertyKey(L"a")), 0);
    // Unlike Mark, the "*" form here counts all entries, so the answer is 2 although the locked
    // "a" keeps its state.
    EXPECT_EQ(map.SetModified(PropertyKey(PropertyMap::kAllKeys)), 2);
    EXPECT_EQ(map.GetState(L"a"), State::kLocked);
    for (int mode = 0; mode <= 8; ++mode) {
        // "*" addressed every entry in the calls above, but Set accepts it in no mode, whether the
        // key is a text or made beforehand.
        for (const wchar_t* key : {L"*", L"?", L""})
            EXPECT_FALSE(map.Set(PropertyKey(key), VariantValue(1), static_cast<Mode>(mode)));
    }
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(PropertyMap, RefusedKeysInEveryMode)
{
    for (int mode = 0; mode <= 8; ++mode) {
        for (const std::wstring key : {L"*", L"?", L""}) {
            PropertyMap map;
            EXPECT_FALSE(map.Set(key, VariantValue(1), static_cast<Mode>(mode)));
            EXPECT_FALSE(map.Set(PropertyKey(key), VariantValue(1), static_cast<Mode>(mode)));
            EXPECT_TRUE(map.IsEmpty());
        }
    }
    PropertyMap map;
    EXPECT_TRUE(map.Add(L"*", VariantValue(1)));
}

TEST(PropertyMap, StoringKeepsOrSetsTheState)
{
    PropertyMap map = WithLong(State::kMarked);
    bool changed = false;
    // Storing an equal value succeeds without counting as a change, so the mark survives.
    EXPECT_TRUE(map.Set(L"n", VariantValue(int32_t{5}), Mode::kCreateOrStore, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(map.GetState(L"n"), State::kMarked);

    // The entry holds a long and its kind is not free, so the double is refused. Once the flag is
    // set, the same call replaces both kind and value.
    EXPECT_FALSE(map.SetDouble(L"n", 7.0));
    EXPECT_EQ(map.SetKindFree(L"n", true), 1);
    EXPECT_TRUE(map.SetDouble(L"n", 7.0));
    EXPECT_EQ(map.GetKind(L"n"), VariantKind::Double);
    EXPECT_EQ(map.GetState(L"n"), State::kModified);

    // The kind is still free, yet this mode converts to the stored kind instead of taking the
    // text, so "abc" fails and 7.0 stays.
    EXPECT_FALSE(map.Set(L"n", VariantValue(L"abc"), Mode::kCreateOrConvert));
    EXPECT_EQ(map.GetDouble(L"n", 0.0), 7.0);
}

// A floating value within the tolerance of the stored one of its kind is
// equal: the store changes neither the value nor the state. NaN equals nothing.
TEST(PropertyMap, FloatingStoresWithinToleranceKeepTheState)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One store into an entry of the same kind; kept says whether the old value must survive it.
    struct Case {
        VariantValue stored;
        VariantValue given;
        bool kept;
    };
    // The neighbour of 1.0 is about 2.2e-16 away and counts as equal, while 1e-12 is thousands of
    // such steps and does not. The neighbour of 1e300 differs by a huge absolute amount, so the
    // tolerance has to grow with the value.
    const Case cases[] = {
        {VariantValue(1.0), VariantValue(1.0), true},
        {VariantValue(1.0), VariantValue(std::nextafter(1.0, 2.0)), true},
        {VariantValue(1e300), VariantValue(std::nextafter(1e300, 2e300)), true},
        {VariantValue(0.0), VariantValue(-0.0), true},
        {VariantValue(1.0), VariantValue(1.0 + 1e-12), false},
        {VariantValue(nan), VariantValue(nan), false},
        {VariantValue(0.5f), VariantValue(0.5f), true},
        {VariantValue(0.5f), VariantValue(0.25f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.ToDouble(0) << " " << c.given.ToDouble(0));
        PropertyMap map;
        map.Set(L"x", c.stored, Mode::kCreateOrStore);
        // A mark tells a kept state apart both from the clean state of a new entry and from the
        // modified state of a changed one.
        map.SetState(L"x", State::kMarked);
        bool changed = false;
        EXPECT_TRUE(map.Set(PropertyKey(L"x"), VariantValue(c.given), Mode::kCreateOrStore, &changed));
        EXPECT_EQ(changed, !c.kept);
        EXPECT_EQ(map.GetState(L"x"), c.kept ? State::kMarked : State::kModified);
        // When the store is skipped the old value must remain exactly: storing -0.0 over 0.0
        // leaves the positive zero.
        const VariantValue& expected = c.kept ? c.stored : c.given;
        EXPECT_EQ(map.GetKind(L"x"), expected.GetKind());
        // Bits are compared because == cannot tell 0.0 from -0.0 and is false for NaN even against
        // itself.
        EXPECT_EQ(VariantValue::BitsOf(&map.GetValueRef(L"x")), VariantValue::BitsOf(&expected));
    }
}

TEST(PropertyMap, StateTransitions)
{
    PropertyMap map;
    map.SetLong(L"a", 1);
    map.SetLong(L"b", 2);
    map.SetLong(L"c", 3);
    map.SetLong(L"d", 4);
    // With "a" left clean, the four entries now cover the four states an existing entry can have.
    map.SetState(L"b", State::kModified);
    map.SetState(L"c", State::kMarked);
    map.SetState(L"d", State::kLocked);

    // Only the clean "a" and the modified "b" change; "c" is marked already and "d" is locked.
    EXPECT_EQ(map.MarkAll(), 2);
    EXPECT_EQ(map.GetState(L"a"), State::kMarked);
    EXPECT_EQ(map.GetState(L"b"), State::kMarked);
    EXPECT_EQ(map.GetState(L"d"), State::kLocked);

    EXPECT_EQ(map.SetModified(L"a"), 1);
    EXPECT_EQ(map.SetModified(L"a"), 0);
    EXPECT_EQ(map.SetModified(L"d"), 0);
    EXPECT_TRUE(map.IsAnyModified());
    EXPECT_EQ(map.Mark(L"a"), 1);
    EXPECT_EQ(map.Mark(L"a"), 0);
    EXPECT_EQ(map.Mark(L"d"), 0);
    EXPECT_EQ(map.Mark(L"missing"), 0);
    EXPECT_EQ(map.SetModified(L"a"), 1);
    // "a" is the only modified entry at this point, so "*" changes one.
    EXPECT_EQ(map.Mark(L"*"), 1);
    EXPECT_FALSE(map.IsAnyModified());
    // Counts all four entries even though the locked "d" does not become modified.
    EXPECT_EQ(map.SetModified(L"*"), 4);
    EXPECT_EQ(map.GetState(L"d"), State::kLocked);

    EXPECT_FALSE(map.SetLong(L"d", 9));
    // The lock guards the value, not the entry: the store just above is refused, but removal goes
    // through. The null value passed here is never stored.
    EXPECT_TRUE(map.Set(L"d", VariantValue(), Mode::kCreateOrRemove));
    EXPECT_FALSE(map.Contains(L"d"));

    EXPECT_EQ(map.SetAllStates(State::kLocked), 3);
    // SetAllStates also overwrites locks, so this unlocks the three remaining entries and lets the
    // next SetLong succeed.
    EXPECT_EQ(map.SetAllStates(State::kClean), 3);
    EXPECT_TRUE(map.SetLong(L"a", 10));
    // The change from 1 to 10 left "a" modified, so the expected state matches and the entry is
    // locked. The same expectation then fails on the next call.
    EXPECT_TRUE(map.CompareAndSetState(L"a", State::kModified, State::kLocked));
    EXPECT_FALSE(map.CompareAndSetState(L"a", State::kModified, State::kClean));
    // "b" and "c" are still clean; the locked "a" does not match and is not counted.
    EXPECT_EQ(map.CompareAndSetAllStates(State::kClean, State::kMarked), 2);
    EXPECT_EQ(map.SetState(L"missing", State::kClean), State::kMissing);
}

TEST(PropertyMap, KeysOrderRemoveAndRename)
{
    PropertyMap map;
    // These two keys differ only in the case of the first letter and must become two entries.
    map.SetLong(L"Value", 1);
    map.SetLong(L"value", 2);
    map.SetLong(L"z", 3);
    EXPECT_EQ(map.GetLong(L"Value", 0), 1);
    EXPECT_EQ(map.GetLong(L"value", 0), 2);

    EXPECT_TRUE(map.Remove(L"value"));
    EXPECT_FALSE(map.Remove(L"value"));
    std::vector<std::wstring> keys;
    EXPECT_EQ(map.GetKeys(keys), 2);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Value", L"z"}));

    // Renaming onto a key that is already held is refused, which keeps keys unique.
    EXPECT_FALSE(map.Rename(L"Value", L"z"));
    EXPECT_FALSE(map.Rename(L"missing", L"new"));
    EXPECT_TRUE(map.Rename(L"Value", L"a"));
    EXPECT_EQ(map.GetLong(L"a", 0), 1);
    EXPECT_FALSE(map.Contains(L"Value"));
    // The renamed entry keeps its place at the front, and with two entries left index 2 is already
    // past the end.
    EXPECT_EQ(map.GetAt(0)->key, L"a");
    EXPECT_EQ(map.GetAt(2), nullptr);
}

// Short and long keys alike: keys that differ only in their last letter,
// or only in an embedded null, stay distinct through every operation.
TEST(PropertyMap, KeysOfEveryLengthStayDistinct)
{
    const size_t boundary = 16;
    std::vector<std::wstring> keys;
    // Gives lengths 1, 15, 16, 17 and 48, with two keys each that differ only in the last letter.
    // These ten take indexes 0 to 9, and the three keys with nulls follow as 10 to 12.
    for (const size_t length : {size_t{1}, boundary - 1, boundary, boundary + 1, 3 * boundary}) {
        const std::wstring stem(length - 1, L'k');
        keys.push_back(stem + L'a');
        keys.push_back(stem + L'b');
    }
    // The explicit length is needed because construction from a plain literal would stop at the
    // first null and make both keys "k".
    keys.push_back(std::wstring(L"k\0a", 3));
    keys.push_back(std::wstring(L"k\0b", 3));
    keys.push_back(std::wstring(boundary, L'k') + std::wstring(1, L'\0'));

    PropertyMap map;
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(map.Set(keys[i], VariantValue(static_cast<int32_t>(i)), Mode::kAddOnly)) << i;
    // Each key's value is its index in the list, so a lookup that lands on a neighbouring key
    // shows up as a wrong number. The order and the full key text are checked as well.
    const auto expectAll = [&](const PropertyMap& checked, const char* what) {
        ASSERT_EQ(checked.GetCount(), static_cast<int>(keys.size())) << what;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(checked.GetLong(keys[i], -1), static_cast<int32_t>(i)) << what << " " << i;
            EXPECT_EQ(std::wstring_view(checked.GetAt(static_cast<int>(i))->key), keys[i]) << what << " " << i;
        }
    };
    expectAll(map, "set");
    PropertyMap copied(map);
    expectAll(copied, "copied");
    PropertyMap moved(std::move(copied));
    expectAll(moved, "moved");
    PropertyMap assigned;
    // A key of the map's own that must vanish on assignment; if it stayed, the count check would
    // fail.
    assigned.SetLong(std::wstring(3 * boundary, L'x'), 1);
    assigned = moved;
    expectAll(assigned, "assigned");
    // Seventeen letters k match no key, though the list holds keys of that length that differ only
    // in the last character.
    EXPECT_FALSE(map.Contains(std::wstring(boundary + 1, L'k')));
    EXPECT_FALSE(map.Contains(std::wstring(L"k\0", 2)));

    // Removing moves the later entries, long keys and short ones, down.
    EXPECT_TRUE(map.Remove(keys[0]));
    // The last key still answers 12, its original index, although its entry has moved down by one
    // place.
    EXPECT_EQ(map.GetLong(keys.back(), -1), static_cast<int32_t>(keys.size() - 1));
    EXPECT_EQ(std::wstring_view(map.GetAt(0)->key), keys[1]);

    // Renames to longer and shorter keys, also onto a part of the key itself.
    const std::wstring longKey(2 * boundary, L'r');
    EXPECT_TRUE(map.Rename(keys[1], longKey));
    EXPECT_EQ(map.GetLong(longKey, -1), 1);
    // The new name is a view into the entry's own key, so Rename has to cope with an argument that
    // refers to the text being replaced.
    EXPECT_TRUE(map.Rename(longKey, std::wstring_view(map.Find(longKey)->key).substr(0, 2)));
    EXPECT_EQ(map.GetLong(L"rr", -1), 1);
    // A copy of the 48-character key, kept so that the old name can still be looked up after the
    // rename. The new name drops the first letter and has 47 characters.
    const std::wstring longest = keys[9];
    EXPECT_TRUE(map.Rename(longest, std::wstring_view(map.Find(longest)->key).substr(1)));
    EXPECT_EQ(map.GetLong(longest.substr(1), -1), 9);
    EXPECT_FALSE(map.Contains(longest));
}

// Far more keys than a map has presence bits, entering in every way: each
// is found, by its text and by a made key, exactly while the map holds it.
TEST(PropertyMap, EveryKeyIsFoundExactlyWhileTheMapHoldsIt)
{
    // With 200 keys and a 64-bit mask, many keys must share a presence bit, so a set bit alone
    // cannot prove that a key is there.
    std::vector<std::wstring> universe;
    for (int i = 0; i < 200; ++i)
        universe.push_back(L"held " + std::to_wstring(i));
    std::vector<std::wstring> held;
    // Checks all 200 keys, absent ones included, against the plain list held, which the test keeps
    // in step with the map by hand.
    const auto expectHeld = [&](const PropertyMap& map, const char* what) {
        ASSERT_EQ(map.GetCount(), static_cast<int>(held.size())) << what;
        for (const std::wstring& key : universe) {
            const bool holds = std::find(held.begin(), held.end(), key) != held.end();
            EXPECT_EQ(map.Find(key) != nullptr, holds) << what << " " << key;
            EXPECT_EQ(map.Find(PropertyKey(key)) != nullptr, holds) << what << " " << key;
        }
    };
    using Enter = void (*)(PropertyMap&, const std::wstring&);
    // The lambdas capture nothing, so they convert to plain function pointers and fit in one
    // table. Each must leave exactly the given key added to the map.
    const std::pair<const char*, Enter> ways[] = {
        {"set by text", [](PropertyMap& map, const std::wstring& key) { map.SetLong(key, 1); }},
        {"set by made key",
         [](PropertyMap& map, const std::wstring& key) {
             map.Set(PropertyKey(key), VariantValue(L"t"), Mode::kCreateOrConvert);
         }},
        {"added", [](PropertyMap& map, const std::wstring& key) { map.AddDouble(key, 1.5); }},
        {"added typed", [](PropertyMap& map, const std::wstring& key) { map.AddTyped(key, L"long", L"3"); }},
        {"renamed",
         [](PropertyMap& map, const std::wstring& key) {
             // The key enters under a temporary name first, so that the final name can only be
             // noted by Rename.
             map.SetLong(L"renamed from", 2);
             map.Rename(L"renamed from", key);
         }},
        {"merged",
         [](PropertyMap& map, const std::wstring& key) {
             PropertyMap other;
             other.SetLong(key, 4);
             map.Merge(other, Mode::kCreateOrStore);
         }},
    };
    PropertyMap map;
    // Enters the 100 even-numbered keys and leaves the odd ones out as absent probes. The ways
    // take turns: key 0 uses the first, key 2 the second, and key 12 the first again.
    for (size_t i = 0; i < universe.size(); i += 2) {
        const auto& [name, enter] = ways[(i / 2) % std::size(ways)];
        enter(map, universe[i]);
        held.push_back(universe[i]);
        ASSERT_NE(map.Find(universe[i]), nullptr) << name << " " << universe[i];
    }
    expectHeld(map, "entered");
    // The presence bit of the old name stays set after a rename, so this lookup gets past the bit
    // test and must still find nothing.
    EXPECT_EQ(map.Find(L"renamed from"), nullptr);

    PropertyMap copied(map);
    expectHeld(copied, "copied");
    PropertyMap moved(std::move(copied));
    expectHeld(moved, "moved");
    PropertyMap assigned;
    // An odd key, never in the source, so it has to be gone after the assignment. The move
    // assignment below is checked the same way.
    assigned.SetLong(universe[1], 1);
    assigned = moved;
    expectHeld(assigned, "assigned");
    PropertyMap moveAssigned;
    moveAssigned.SetLong(universe[3], 1);
    moveAssigned = std::move(assigned);
    expectHeld(moveAssigned, "move-assigned");

    // Removes every second held key, 50 of the 100. Their bits remain in the mask, so the lookups
    // must rely on the entries themselves.
    for (size_t i = 0; i < universe.size(); i += 4) {
        EXPECT_TRUE(map.Remove(universe[i]));
        std::erase(held, universe[i]);
    }
    expectHeld(map, "removed");
    map.Clear();
    held.clear();
    expectHeld(map, "cleared");
    // Clearing resets the mask, so this proves that a key entered afterwards is noted again.
    map.SetLong(universe[5], 5);
    held.push_back(universe[5]);
    expectHeld(map, "set after clearing");
}

// Maps holding one key at different places, or not at all, in turn: each
// finds its own entry, whichever map found the key last.
TEST(PropertyMap, AKeyIsFoundWhereverEachMapHoldsIt)
{
    // One key object serves all the maps, and it carries the position where it was last found from
    // one map to the next.
    const PropertyKey key(L"placed key");
    std::vector<PropertyMap> maps(4);
    for (const wchar_t* other : {L"placed a", L"placed b"})
        maps[0].SetLong(other, -1);
    maps[0].SetLong(key, 0);
    maps[1].SetLong(key, 1);
    for (const wchar_t* other : {L"placed a", L"placed b", L"placed c"})
        maps[2].SetLong(other, -1);
    for (const wchar_t* other : {L"placed a", L"placed b", L"placed c", L"placed d"})
        maps[3].SetLong(other, -1);
    // The key sits at index 2 in map 0, index 0 in map 1 and index 4 here, while map 2 lacks it.
    maps[3].SetLong(key, 3);
    for (int round = 0; round < 3; ++round) {
        // The last map's key moves forward in the second round.
        if (round == 1)
            maps[3].Remove(L"placed a");
        for (size_t i = 0; i < maps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " map " << i);
            // The remembered position is only a hint. Map 0 leaves it at 2, which is past the end
            // of map 1, so that map is scanned and leaves 0; in map 3 index 0 holds "placed a", so
            // a scan finds the key at 4.
            const PropertyMapEntry* entry = maps[i].Find(key);
            if (i == 2) {
                EXPECT_EQ(entry, nullptr);
                continue;
            }
            // An assertion rather than an expectation, because the next lines dereference the
            // pointer.
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->key == key);
            EXPECT_EQ(entry->value.ToInt(-1), static_cast<int32_t>(i));
        }
    }
}

TEST(PropertyMap, CopyMergeAndConvert)
{
    PropertyMap source;
    source.SetLong(L"a", 1);
    source.SetString(L"b", L"two");
    PropertyMap map;
    map.SetLong(L"a", 0);

    // A key the source lacks counts as success for CopyValue, whereas CopyWithin below fails when
    // its source key is missing.
    EXPECT_TRUE(map.CopyValue(L"missing", source, Mode::kCreateOrStore));
    EXPECT_FALSE(map.Contains(L"missing"));
    EXPECT_TRUE(map.CopyValueFrom(L"c", source, L"b", Mode::kCreateOrStore));
    EXPECT_EQ(map.GetString(L"c", L""), L"two");
    EXPECT_FALSE(map.CopyWithin(L"d", L"missing", Mode::kCreateOrStore));
    EXPECT_TRUE(map.CopyWithin(L"d", L"a", Mode::kCreateOrStore));
    // Keeps the existing "a" at 0 and adds "b", so the map now holds "a", "c", "d" and "b".
    EXPECT_TRUE(map.Merge(source, Mode::kAddMissing));
    EXPECT_EQ(map.GetLong(L"a", -1), 0);
    // Merging a map into itself stores each value over an equal one, so it must succeed and add
    // nothing.
    EXPECT_TRUE(map.Merge(map, Mode::kCreateOrStore));
    EXPECT_EQ(map.GetCount(), 4);

    EXPECT_FALSE(map.ConvertKind(L"a", VariantKind::Double));
    // No entry is addressed, so none holds the wrong kind and the answer is true.
    EXPECT_TRUE(map.ConvertKind(L"missing", VariantKind::Double));
    map.SetKindFree(L"*", true);
    EXPECT_TRUE(map.ConvertKind(L"a", VariantKind::Double));
    EXPECT_EQ(map.GetKind(L"a"), VariantKind::Double);
    EXPECT_FALSE(map.ConvertKind(L"*", VariantKind::Long));  // "two" does not convert
    EXPECT_TRUE(map.ConvertKindByName(L"c", L"string"));
}

TEST(PropertyMap, Getters)
{
    PropertyMap map;
    map.SetBool(L"flag", true);
    map.SetDouble(L"x", 2.5);
    map.SetString(L"text", L"12");
    map.SetULong(L"bgr", 0x00FF0000);
    // An entry that exists but holds null, to be told apart from a missing key.
    map.Add(L"null", VariantValue());

    EXPECT_TRUE(map.IsTrue(L"flag"));
    // 2.5 is a double, and IsTrue accepts nothing but an actual bool.
    EXPECT_FALSE(map.IsTrue(L"x"));
    EXPECT_EQ(map.GetLong(L"text", 0), 12);
    EXPECT_EQ(map.GetLong(L"missing", -7), -7);
    // The ordinary getter above reads the text "12" as a number, but the strict one sees another
    // kind and answers the default.
    EXPECT_EQ(map.GetDoubleStrict(L"text", -1.0), -1.0);
    EXPECT_EQ(map.GetStringStrict(L"text", L""), L"12");
    EXPECT_EQ(map.GetString(L"null", L"default"), L"default");
    EXPECT_TRUE(map.GetValueRef(L"missing").IsNull());
    EXPECT_TRUE(map.HasKindName(L"x", L"double"));
    EXPECT_EQ(map.GetKindName(L"missing"), L"null");
    EXPECT_EQ(GetLongProperty(map, L"text", 0), 12);

    // The lowest byte is red here, so 0x00FF0000 is pure blue, and the alpha is filled in as
    // opaque.
    EXPECT_EQ(map.GetColour(L"bgr", {}), (Colour{0, 0, 255, 255}));
    const Colour fallback{1, 2, 3, 4};
    EXPECT_EQ(map.GetColour(L"missing", fallback), fallback);
    map.SetULong(L"argb", 0x80FF0000);
    // In this layout the top byte is alpha: 0x80 gives 128, and the next byte, FF, is red.
    EXPECT_EQ(GetArgbColour(map, L"argb"), (Colour{255, 0, 0, 128}));
    EXPECT_EQ(GetArgbColour(map, L"missing"), (Colour{0, 0, 0, 0}));
}

TEST(PropertyMap, ValuesEqual)
{
    PropertyMap map;
    map.SetDouble(L"a", 1.0);
    map.SetDouble(L"b", 1.0 + 1e-12);
    map.SetLong(L"c", 1);
    map.SetString(L"s", L"x");
    map.SetString(L"t", L"x");
    // The difference of 1e-12 lies within 1e-9 of the reference, and with both tolerances at zero
    // the same pair is unequal.
    EXPECT_TRUE(map.ValuesEqual(L"a", L"b", 1e-9, 0.0));
    EXPECT_FALSE(map.ValuesEqual(L"a", L"b", 0.0, 0.0));
    // The tolerances apply between doubles only, so a double 1.0 and a long 1 differ however wide
    // they are.
    EXPECT_FALSE(map.ValuesEqual(L"a", L"c", 1.0, 1.0));
    EXPECT_TRUE(map.ValuesEqual(L"s", L"t", 0.0, 0.0));
    EXPECT_TRUE(map.ValuesEqual(L"missing", L"other", 0.0, 0.0));
}

TEST(PropertyMap, ScaledGeometry)
{
    PropertyMap map;
    map.SetLong(L"width", 200);
    map.SetDouble(L"scaling factor", 0.75);
    // 200 times 0.75 is 150. The height is missing, so its default is scaled too: 30 times 0.75 is
    // 22.5, which becomes 22.
    EXPECT_EQ(GetScaledSize(map, {10, 30}), (Size{150, 22}));
    map.SetDouble(L"scaling factor", 1.5);
    map.SetLong(L"x", 101);
    map.SetLong(L"y", -101);
    // The products are 151.5 and -151.5, and both lose their fraction toward zero; rounding down
    // would give -152 for the second.
    EXPECT_EQ(GetScaledPoint(map, {}), (Point{151, -151}));
    map.SetDouble(L"scaling factor", 1e12);
    // 101 times 1e12 is far outside the 32-bit range, so the results stop at its limits instead of
    // wrapping.
    EXPECT_EQ(GetScaledPoint(map, {}), (Point{INT32_MAX, INT32_MIN}));
    // GetPoint ignores the scaling factor, which is still 1e12 here, and the missing key takes its
    // default on its own.
    EXPECT_EQ(GetPoint(map, {1, 2}, L"x", L"missing"), (Point{101, 2}));
}

TEST(PropertyMap, XmlForm)
{
    PropertyMap map;
    map.SetLong(L"prec", 2);
    map.SetString(L"label", L"a<b\"c");
    map.Add(L"none", VariantValue());
    XmlTreeNode parent = XmlTreeNode::CreateElement(L"parameter");
    EXPECT_TRUE(WritePropertyMap(parent, map));
    // Fixes the exact text, including the escapes for the angle bracket and the quote, the entry
    // order, and an empty value for null.
    EXPECT_EQ(parent.ToXmlText(),
              L"<parameter>\n"
              L" <property-map>\n"
              L"  <property key=\"prec\" type=\"long\" value=\"2\"/>\n"
              L"  <property key=\"label\" type=\"string\" value=\"a&lt;b&#34;c\"/>\n"
              L"  <property key=\"none\" type=\"null\" value=\"\"/>\n"
              L" </property-map>\n"
              L"</parameter>\n");

    XmlParseResult result;
    const XmlTreeNode back = ParseXmlString(parent.ToXmlText(), L"parameter", result);
    PropertyMap read;
    // The null entry counts as accepted too.
    EXPECT_EQ(ReadPropertyMap(back, read), 3);
    EXPECT_EQ(read.GetLongStrict(L"prec", 0), 2);
    EXPECT_EQ(read.GetString(L"label", L""), L"a<b\"c");
    EXPECT_EQ(read.GetState(L"prec"), State::kClean);
    // Reading the same element again stores equal values, so all three are accepted once more and
    // none becomes modified.
    EXPECT_EQ(ReadPropertyMap(back, read), 3);
    EXPECT_FALSE(read.IsAnyModified());

    XmlTreeNode empty = XmlTreeNode::CreateElement(L"parameter");
    // An empty map writes no element yet reports success, and reading from a parent without that
    // element answers 0.
    EXPECT_TRUE(WritePropertyMap(empty, PropertyMap()));
    EXPECT_EQ(empty.GetChildCount(), 0);
    EXPECT_EQ(ReadPropertyMap(empty, read), 0);
}

TEST(PropertyMap, XmlReadCountsOnlyAcceptedProperties)
{
    XmlParseResult result;
    // The element name is in capitals to show that it is matched without regard to case. The list
    // mixes good properties with an empty key, "*", a missing key attribute, a second "n" of
    // another kind and an unknown type.
    const XmlTreeNode node = ParseXmlString(
        L"<p><PROPERTY-MAP>"
        L"<property key='x' type='double' value='1.5'/>"
        L"<property key='' type='long' value='1'/>"
        L"<property key='*' type='long' value='1'/>"
        L"<property type='long' value='1'/>"
        L"<property key='n' type='long' value='7'/>"
        L"<property key='n' type='string' value='other kind'/>"
        L"<property key='u' type='unknown' value='1'/>"
        L"</PROPERTY-MAP></p>",
        L"p", result);
    PropertyMap map;
    // Accepted are "x", the first "n" and "u". The second "n" is refused because the entry holds a
    // long whose kind is not free, and "u" is kept without a value.
    EXPECT_EQ(ReadPropertyMap(node, map), 3);
    EXPECT_EQ(map.GetDoubleStrict(L"x", 0.0), 1.5);
    EXPECT_EQ(map.GetLongStrict(L"n", 0), 7);
    EXPECT_TRUE(map.GetValueRef(L"u").IsNull());
}

TEST(PropertyMap, Dump)
{
    PropertyMap map;
    map.SetLong(L"a", 1);
    map.SetString(L"b", L"x");
    // The separator stands only between the three quoted parts, and every line ends with a
    // newline, the last one included.
    EXPECT_EQ(map.Dump(L"\t"), L"'a'\t'long'\t'1'\n'b'\t'string'\t'x'\n");
}

} // namespace
} // namespace zk
