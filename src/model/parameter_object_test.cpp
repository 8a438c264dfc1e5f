/*
 * Tests how one object's properties are set, copied, compared and read, and what an observer hears
 * of it. SetOutcome does the central work: it builds an entry in a given state, makes one set and
 * packs the result, state, notice and value into a short string, which a table of modes is checked
 * against. RecordingObserver keeps full notices for such checks, while other tests use a collector
 * that keeps ids. The later tests cover comparison with tolerances, the kind-free flag and the
 * list keys kept between reads, where the steps build on each other and must stay in order.
 */
#include "model/modified_or_created_collector.h"
#include "model/parameter_object.h"
#include "model/parameter_object_observer.h"
#include "model/parameter_object_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zkx {
namespace {

using zk::PropertySetMode;
using zk::PropertyState;
using zk::VariantValue;

// One notice as it was heard. The object is not owned, so the pointer may be used only while the
// object under test lives.
struct Heard {
    NativeID id;
    ParameterObject* object;
    std::wstring key;
};

class RecordingObserver : public ParameterObjectObserver {
public:
    bool OnPropertyChanged(NativeID id, ParameterObject* object, std::wstring_view key) override
    {
        // The key arrives as a view and is copied into a string, because the view need not stay
        // valid after the call.
        heard.push_back({id, object, std::wstring(key)});
        return true;
    }
    std::vector<Heard> heard;
};

// The state of the entry before the set. The order must match the states array in SetOutcome,
// which is indexed by these values.
enum class Entry { kMissing, kClean, kModified, kMarked, kLocked };

// The value each column sets on "value", which holds the long 7 unless the
// key is missing: the same value, another value, a double the entry's kind
// may not take, and the same double on an entry whose kind may change.
enum Column { kSame, kOther, kOtherKind, kKindFree };

// The last two columns share the value 2.5. They differ only in the kind-free flag that SetOutcome
// puts on the entry.
VariantValue ColumnValue(Column column)
{
    switch (column) {
    case kSame: return VariantValue(int32_t{7});
    case kOther: return VariantValue(int32_t{8});
    default: return VariantValue(2.5);
    }
}

// How a set names its key: by text, by a key made once, or by a made key
// through the object's vector.
enum class Way { kText, kMadeKey, kMadeKeyThroughVector };

// Makes the same set by one of three overloads. The object must already exist, since two of the
// ways use the result of Find without a check. One case runs per call, so the value is moved once.
bool SetValueKey(ParameterObjectVector& vector, NativeID id, Way way, VariantValue value, PropertySetMode mode,
                 ParameterObjectObserver* observer)
{
    switch (way) {
    case Way::kText: return vector.Find(id)->SetProperty(kValueKey, std::move(value), mode, observer);
    case Way::kMadeKey:
        return vector.Find(id)->SetProperty(zk::PropertyKey(kValueKey), std::move(value), mode, observer);
    default: return vector.SetProperty(id, zk::PropertyKey(kValueKey), std::move(value), mode, observer);
    }
}

// Result ("T"/"F"), state afterwards ("-" when the key is gone), "!" when the
// observer heard of it, "." when not, then the value's kind and text.
std::wstring SetOutcome(PropertySetMode mode, Entry entry, Column column, Way way = Way::kText)
{
    constexpr NativeID kId = 0x20005;
    ParameterObjectVector vector;
    vector.Create(kId, nullptr);
    ParameterObject& object = *vector.Find(kId);
    if (entry != Entry::kMissing) {
        object.SetProperty(kValueKey, VariantValue(int32_t{7}), PropertySetMode::kCreateOrStore, nullptr);
        // The first element only fills the slot of Entry::kMissing, which the condition above
        // keeps out, so that the other entries index their own state.
        const PropertyState states[] = {PropertyState::kMissing, PropertyState::kClean, PropertyState::kModified,
                                        PropertyState::kMarked, PropertyState::kLocked};
        // The state is forced after the value is stored, because the store sets a state of its
        // own. In the other order a locked entry would refuse the 7.
        object.GetProperties().SetState(kValueKey, states[static_cast<int>(entry)]);
        // A missing entry has no flag to set, so in the rows for missing keys the last two columns
        // are equal.
        object.SetKindFree(kValueKey, column == kKindFree);
    }
    // Made after the setup, which passes no observer, so it hears only of the set under test.
    RecordingObserver observer;
    const bool result = SetValueKey(vector, kId, way, ColumnValue(column), mode, &observer);
    const zk::PropertyMap& map = object.GetProperties();
    std::wstring outcome = result ? L"T" : L"F";
    const PropertyState state = map.GetState(kValueKey);
    // The digits are the numeric values of PropertyState: 1 clean, 2 modified, 3 marked, 4 locked.
    // Renumbering that enum would break the expected strings of the table below.
    outcome += state == PropertyState::kMissing ? L"-" : std::to_wstring(static_cast<int>(state));
    outcome += observer.heard.empty() ? L"." : L"!";
    if (map.Contains(kValueKey))
        outcome += L" " + map.GetKindName(kValueKey) + L" " + map.GetString(kValueKey, L"");
    // For example, kCreateOrStore putting 8 on a clean 7 gives "T2! long 8": accepted, now
    // modified, heard, and holding the long 8. A refused double gives "F1. long 7", with state and
    // value as they were.
    return outcome;
}

TEST(ParameterObject, SetPropertyByModeEntryAndValue)
{
    using M = PropertySetMode;
    // One row is a mode and a starting state, with the expected outcome for each column. Some
    // rules run through the table: setting the same value succeeds on an unlocked entry in the
    // converting and storing modes but leaves its state alone and is not heard, so a marked entry
    // stays marked. A new key starts clean, not modified, yet is heard. A locked entry keeps its
    // value in each mode but kCreateOrRemove, which removes it as well, and kAddMissing still
    // answers true for it because the key is present.
    struct Case {
        M mode;
        Entry entry;
        const wchar_t* same;
        const wchar_t* other;
        const wchar_t* otherKind;
        const wchar_t* kindFree;
    };
    // Converting modes turn 2.5 into the long 3 (half rounds up).
    const Case cases[] = {
        {M::kCreateOrConvert, Entry::kMissing, L"T1! long 7", L"T1! long 8", L"T1! double 2.5", L"T1! double 2.5"},
        {M::kCreateOrConvert, Entry::kClean, L"T1. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kCreateOrConvert, Entry::kModified, L"T2. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kCreateOrConvert, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kCreateOrConvert, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kConvertExisting, Entry::kMissing, L"F-.", L"F-.", L"F-.", L"F-."},
        {M::kConvertExisting, Entry::kClean, L"T1. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertExisting, Entry::kModified, L"T2. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertExisting, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertExisting, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kConvertIfPresent, Entry::kMissing, L"T-.", L"T-.", L"T-.", L"T-."},
        {M::kConvertIfPresent, Entry::kClean, L"T1. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertIfPresent, Entry::kModified, L"T2. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertIfPresent, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"T2! long 3", L"T2! long 3"},
        {M::kConvertIfPresent, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kCreateOrStore, Entry::kMissing, L"T1! long 7", L"T1! long 8", L"T1! double 2.5", L"T1! double 2.5"},
        {M::kCreateOrStore, Entry::kClean, L"T1. long 7", L"T2! long 8", L"F1. long 7", L"T2! double 2.5"},
        {M::kCreateOrStore, Entry::kModified, L"T2. long 7", L"T2! long 8", L"F2. long 7", L"T2! double 2.5"},
        {M::kCreateOrStore, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"F3. long 7", L"T2! double 2.5"},
        {M::kCreateOrStore, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kAddOnly, Entry::kMissing, L"T1! long 7", L"T1! long 8", L"T1! double 2.5", L"T1! double 2.5"},
        {M::kAddOnly, Entry::kClean, L"F1. long 7", L"F1. long 7", L"F1. long 7", L"F1. long 7"},
        {M::kAddOnly, Entry::kModified, L"F2. long 7", L"F2. long 7", L"F2. long 7", L"F2. long 7"},
        {M::kAddOnly, Entry::kMarked, L"F3. long 7", L"F3. long 7", L"F3. long 7", L"F3. long 7"},
        {M::kAddOnly, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kAddMissing, Entry::kMissing, L"T1! long 7", L"T1! long 8", L"T1! double 2.5", L"T1! double 2.5"},
        {M::kAddMissing, Entry::kClean, L"T1. long 7", L"T1. long 7", L"T1. long 7", L"T1. long 7"},
        {M::kAddMissing, Entry::kModified, L"T2. long 7", L"T2. long 7", L"T2. long 7", L"T2. long 7"},
        {M::kAddMissing, Entry::kMarked, L"T3. long 7", L"T3. long 7", L"T3. long 7", L"T3. long 7"},
        {M::kAddMissing, Entry::kLocked, L"T4. long 7", L"T4. long 7", L"T4. long 7", L"T4. long 7"},
        {M::kStoreExisting, Entry::kMissing, L"F-.", L"F-.", L"F-.", L"F-."},
        {M::kStoreExisting, Entry::kClean, L"T1. long 7", L"T2! long 8", L"F1. long 7", L"T2! double 2.5"},
        {M::kStoreExisting, Entry::kModified, L"T2. long 7", L"T2! long 8", L"F2. long 7", L"T2! double 2.5"},
        {M::kStoreExisting, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"F3. long 7", L"T2! double 2.5"},
        {M::kStoreExisting, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        {M::kStoreIfPresent, Entry::kMissing, L"T-.", L"T-.", L"T-.", L"T-."},
        {M::kStoreIfPresent, Entry::kClean, L"T1. long 7", L"T2! long 8", L"F1. long 7", L"T2! double 2.5"},
        {M::kStoreIfPresent, Entry::kModified, L"T2. long 7", L"T2! long 8", L"F2. long 7", L"T2! double 2.5"},
        {M::kStoreIfPresent, Entry::kMarked, L"T3. long 7", L"T2! long 8", L"F3. long 7", L"T2! double 2.5"},
        {M::kStoreIfPresent, Entry::kLocked, L"F4. long 7", L"F4. long 7", L"F4. long 7", L"F4. long 7"},
        // Removal is no change a listener hears of; a missing key is created.
        {M::kCreateOrRemove, Entry::kMissing, L"T1! long 7", L"T1! long 8", L"T1! double 2.5", L"T1! double 2.5"},
        {M::kCreateOrRemove, Entry::kClean, L"T-.", L"T-.", L"T-.", L"T-."},
        {M::kCreateOrRemove, Entry::kModified, L"T-.", L"T-.", L"T-.", L"T-."},
        {M::kCreateOrRemove, Entry::kMarked, L"T-.", L"T-.", L"T-.", L"T-."},
        {M::kCreateOrRemove, Entry::kLocked, L"T-.", L"T-.", L"T-.", L"T-."},
    };
    // The table holds for text keys and made keys alike, so the overloads may not drift apart.
    // Each outcome uses a fresh vector, so no row affects the next.
    for (const Way way : {Way::kText, Way::kMadeKey, Way::kMadeKeyThroughVector}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", mode "
                                            << static_cast<int>(c.mode) << ", entry " << static_cast<int>(c.entry));
            EXPECT_EQ(SetOutcome(c.mode, c.entry, kSame, way), c.same);
            EXPECT_EQ(SetOutcome(c.mode, c.entry, kOther, way), c.other);
            EXPECT_EQ(SetOutcome(c.mode, c.entry, kOtherKind, way), c.otherKind);
            EXPECT_EQ(SetOutcome(c.mode, c.entry, kKindFree, way), c.kindFree);
        }
    }
}

TEST(ParameterObject, ObserverHearsIdObjectAndKey)
{
    // The object is built on its own, without a vector, and still reports its id and its own
    // address.
    ParameterObject object(0x20101);
    RecordingObserver observer;
    ASSERT_TRUE(object.SetProperty(L"limit_hi", VariantValue(10.0), PropertySetMode::kCreateOrStore, &observer));
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].id, 0x20101u);
    EXPECT_EQ(observer.heard[0].object, &object);
    EXPECT_EQ(observer.heard[0].key, L"limit_hi");
    // Without an observer a change is made all the same.
    EXPECT_TRUE(object.SetProperty(L"limit_hi", VariantValue(11.0), PropertySetMode::kCreateOrStore, nullptr));
    EXPECT_EQ(object.GetDouble(L"limit_hi", 0.0), 11.0);
    // A made key is heard by its text.
    ASSERT_TRUE(object.SetProperty(zk::PropertyKey(L"limit_lo"), VariantValue(1.0), PropertySetMode::kCreateOrStore,
                                   &observer));
    ASSERT_EQ(observer.heard.size(), 2u);
    EXPECT_EQ(observer.heard[1].key, L"limit_lo");
}

TEST(ParameterObject, RefusedKeysInEveryMode)
{
    // The modes are tried by number, so one added beyond 8 is not covered until this bound is
    // raised.
    for (int mode = 0; mode <= 8; ++mode) {
        for (const wchar_t* key : {L"*", L"?", L""}) {
            ParameterObject object(1);
            RecordingObserver observer;
            // False is expected even from kConvertIfPresent and kStoreIfPresent, which answer true
            // for an ordinary missing key. The refusal of the key must therefore come before the
            // rule of the mode.
            EXPECT_FALSE(
                object.SetProperty(key, VariantValue(1.0), static_cast<PropertySetMode>(mode), &observer))
                << "mode " << mode << " key '" << key << "'";
            EXPECT_TRUE(object.GetProperties().IsEmpty());
            EXPECT_TRUE(observer.heard.empty());
        }
    }
}

TEST(ParameterObject, CopyPropertyFrom)
{
    zk::PropertyMap source;
    source.SetDouble(L"value", 1.5);
    source.SetDouble(L"limit_hi", 9.0);

    struct Case {
        const wchar_t* key;
        const wchar_t* sourceKey;
        bool resultWhenMissing;
        bool result;
        double copied;  // what "key" holds afterwards; -1 when absent
    };
    // The target and source keys may differ: "value" taken from "limit_hi" receives 9.0. When the
    // source lacks the key, nothing is written, and the answer is whatever the caller passed as
    // resultWhenMissing.
    const Case cases[] = {
        {L"value", L"", false, true, 1.5},
        {L"value_2", L"value", false, true, 1.5},
        {L"value", L"limit_hi", false, true, 9.0},
        {L"value", L"missing", false, false, -1},
        {L"value", L"missing", true, true, -1},
        {L"missing", L"", true, true, -1},
    };
    for (const Case& c : cases) {
        ParameterObject object(1);
        RecordingObserver observer;
        EXPECT_EQ(object.CopyPropertyFrom(c.key, source, c.sourceKey, PropertySetMode::kCreateOrStore,
                                          c.resultWhenMissing, &observer),
                  c.result)
            << c.key << " from " << c.sourceKey;
        // The default -1 stands for an absent key, which works because no source value is -1.
        EXPECT_EQ(object.GetDouble(c.key, -1), c.copied) << c.key << " from " << c.sourceKey;
        // A copy that creates the key is heard once, and one that finds no source value is not
        // heard.
        EXPECT_EQ(observer.heard.size(), c.copied == -1 ? 0u : 1u);
    }

    // From its own map: the entry the value comes from may move.
    ParameterObject object(1);
    object.SetProperty(L"a", VariantValue(std::wstring(L"text")), PropertySetMode::kCreateOrStore, nullptr);
    // Source and target are the same map here, and each round adds a key to it. The text must
    // survive that growth up to the last key, so the value may not be read from an entry that has
    // already moved.
    for (int i = 0; i < 20; ++i)
        object.CopyPropertyFrom(L"k" + std::to_wstring(i), object.GetProperties(), L"a",
                                PropertySetMode::kCreateOrStore, false, nullptr);
    EXPECT_EQ(object.GetString(L"k19", L""), L"text");
}

TEST(ParameterObject, SetPropertiesTriesEveryEntry)
{
    ParameterObject object(1);
    object.SetProperty(L"locked", VariantValue(int32_t{1}), PropertySetMode::kCreateOrStore, nullptr);
    // Locked only after it is filled, so that the later set of 2 is refused and 1 stays.
    object.GetProperties().SetState(L"locked", PropertyState::kLocked);

    zk::PropertyMap properties;
    properties.SetDouble(L"a", 1.0);
    properties.SetLong(L"locked", 2);
    properties.SetDouble(L"b", 2.0);
    ModifiedOrCreatedCollector collector;
    // One refused entry makes the whole answer false, but "a" and "b" are still stored, so a false
    // result does not mean that nothing changed.
    EXPECT_FALSE(object.SetProperties(properties, PropertySetMode::kCreateOrStore, &collector));
    EXPECT_EQ(object.GetDouble(L"b", 0.0), 2.0);
    EXPECT_EQ(object.GetLong(L"locked", 0), 1);
    // Two keys were created, yet the id appears once, because the collector drops repeats.
    EXPECT_EQ(collector.GetIds(), std::vector<NativeID>{1});

    // With no entries there is nothing to refuse, so the answer is true.
    EXPECT_TRUE(object.SetProperties(zk::PropertyMap(), PropertySetMode::kCreateOrStore, nullptr));
    // The locked entry has to go first, since a locked entry answers false even for its own value.
    // What remains is then set from the object's own map, where each value equals itself.
    object.GetProperties().Remove(L"locked");
    EXPECT_TRUE(object.SetProperties(object.GetProperties(), PropertySetMode::kCreateOrStore, nullptr));
}

// A new object made from a template takes it as setting each entry would:
// in every mode, with and without an observer.
TEST(ParameterObject, SetPropertiesOnANewObjectInEveryMode)
{
    // The template carries states and a kind-free flag on purpose. The checks at the end show that
    // a new object takes the values without them.
    zk::PropertyMap templateMap;
    templateMap.SetDouble(L"value", 1.5);
    templateMap.SetString(L"label", L"Speed");
    templateMap.SetState(L"value", PropertyState::kModified);
    templateMap.SetState(L"label", PropertyState::kLocked);
    templateMap.SetKindFree(L"label", true);
    // The loop ends at kCreateOrRemove, so it covers each mode only while that one has the highest
    // number.
    for (int m = 0; m <= static_cast<int>(PropertySetMode::kCreateOrRemove); ++m) {
        const auto mode = static_cast<PropertySetMode>(m);
        SCOPED_TRACE(m);
        ParameterObject filled(1);
        ModifiedOrCreatedCollector collector;
        ParameterObject observed(2);
        // One object is filled without an observer and the other with one. Both must end with the
        // same result and contents, so any shortcut taken when nobody listens has to keep the
        // rules of the mode.
        const bool result = filled.SetProperties(templateMap, mode, nullptr);
        EXPECT_EQ(result, observed.SetProperties(templateMap, mode, &collector));
        EXPECT_EQ(filled.GetProperties().Dump(L","), observed.GetProperties().Dump(L","));
        // Modes that touch only existing keys leave the new object empty, and then no id may be
        // collected. Otherwise the object must have been reported.
        EXPECT_EQ(collector.GetIds().empty(), observed.GetProperties().IsEmpty());
        for (int i = 0; i < filled.GetProperties().GetCount(); ++i) {
            EXPECT_EQ(filled.GetProperties().GetAt(i)->state, PropertyState::kClean);
            EXPECT_FALSE(filled.GetProperties().GetAt(i)->kindFree);
        }
    }
}

TEST(ParameterObject, ArePropertiesEqual)
{
    ParameterObject object(1);
    // Fills the object under test silently. The keys start with a letter for their kind: d double,
    // l long, u unsigned long, s string.
    const auto set = [&](const wchar_t* key, VariantValue value) {
        object.SetProperty(key, value, PropertySetMode::kCreateOrStore, nullptr);
    };
    set(L"d100", VariantValue(100.0));
    set(L"d101", VariantValue(101.0));
    set(L"d0", VariantValue(0.0));
    set(L"dtiny", VariantValue(1e-9));
    set(L"l7", VariantValue(int32_t{7}));
    set(L"l7b", VariantValue(int32_t{7}));
    set(L"l8", VariantValue(int32_t{8}));
    set(L"u7", VariantValue(uint32_t{7}));
    set(L"s", VariantValue(std::wstring(L"abc")));
    set(L"s2", VariantValue(std::wstring(L"abc")));

    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        double absTolerance;
        double relTolerance;
        bool equal;
    };
    // The tolerance applies to doubles of the same kind and its edge is inclusive. For 101 against
    // 100 the difference is 1: rel 0.011 gives a band of 1.1 and passes, 0.00995 gives 0.995 and
    // fails. Swapped, the band is 101 * 0.00995 = 1.00495 and passes, so the order of the keys
    // matters. Against 0 the relative part vanishes, and only the absolute one can accept 1e-9. A
    // long and a double differ however wide the band is.
    const Case cases[] = {
        {L"missing", L"missing", 0, 0, true},  // a key is itself
        {L"missing", L"other missing", 0, 0, false},
        {L"d100", L"missing", 0, 0, false},
        {L"l7", L"u7", 0, 0, false},  // other kinds
        {L"l7", L"d100", 1e9, 1e9, false},
        {L"l7", L"l7b", 0, 0, true},
        {L"l7", L"l8", 0, 0, false},
        {L"s", L"s2", 0, 0, true},
        // The band comes from the second key's value: |b| * rel + abs.
        {L"d101", L"d100", 0, 0.011, true},
        {L"d101", L"d100", 0, 0.00995, false},
        {L"d100", L"d101", 0, 0.00995, true},
        {L"d101", L"d100", 1.0, 0, true},
        {L"d101", L"d100", 0.5, 0.006, true},
        {L"d101", L"d100", 0.4, 0.005, false},
        {L"dtiny", L"d0", 1.1754943508222875e-38, 1.1920928955078125e-07, false},
        {L"dtiny", L"d0", 1e-8, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.ArePropertiesEqual(c.a, c.b, c.absTolerance, c.relTolerance), c.equal) << c.a << " " << c.b;
}

TEST(ParameterObject, KindFreeFlagAnswersThePreviousOne)
{
    ParameterObject object(1);
    object.SetProperty(L"a", VariantValue(int32_t{1}), PropertySetMode::kCreateOrStore, nullptr);
    object.SetProperty(L"b", VariantValue(int32_t{2}), PropertySetMode::kCreateOrStore, nullptr);
    // The answer is the flag before the call, so the first call gives false and the repeat gives
    // true.
    EXPECT_FALSE(object.SetKindFree(L"a", true));
    EXPECT_TRUE(object.SetKindFree(L"a", true));
    // A missing key answers false and is not created by the attempt.
    EXPECT_FALSE(object.SetKindFree(L"missing", true));
    EXPECT_FALSE(object.GetProperties().Contains(L"missing"));

    // "*" reaches every entry of the object. Its answer is false although "a" was already free, so
    // with "*" it does not tell the previous flag.
    EXPECT_FALSE(object.SetKindFree(L"*", true));
    EXPECT_TRUE(object.GetProperties().IsKindFree(L"b"));
    object.SetKindFree(L"*", false);
    EXPECT_FALSE(object.GetProperties().IsKindFree(L"a"));
}

TEST(ParameterObject, NewObjectIsEmptyWithClearedFlags)
{
    const ParameterObject object(0x20005);
    EXPECT_EQ(object.GetId(), 0x20005u);
    EXPECT_TRUE(object.GetProperties().IsEmpty());
    EXPECT_FALSE(object.GetReservedFlag(0));
    EXPECT_FALSE(object.GetReservedFlag(1));
    // Reading a missing key gives back the caller's default and needs no entry.
    EXPECT_EQ(object.GetDouble(L"value", 4.5), 4.5);
    EXPECT_EQ(object.GetString(L"unit", L"Hz"), L"Hz");
    // The first argument goes above the low sixteen bits: 2 and 0x101 make 0x20101.
    EXPECT_EQ(MakeNativeId(2, 0x101), 0x20101u);
}

// The list keys are kept between reads; every way of changing the map must
// show in the next read. Each step changes one key, read before and after.
TEST(ParameterObject, ListKeysFollowEveryChangeOfTheMap)
{
    ParameterObject object(0x20005);
    zk::PropertyMap other;
    other.AddLong(L"group", 31);
    zk::PropertyMap moved;
    moved.AddLong(L"pwl_rd", 4);
    // Reads the five values straight from the properties. The defaults must match those of the
    // kept list keys, above all -1 for "group_index", or the two would differ on an empty map.
    const auto fresh = [&] {
        return std::vector<int64_t>{object.GetLong(L"pwl_rd", 0), object.GetULong(L"filter_group", 0),
                                    object.GetULong(L"group", 0), object.GetLong(L"group_index", -1),
                                    object.GetLong(L"index", 0)};
    };
    // Reads the same values from the kept list keys, in the same order as above so that the
    // vectors can be compared.
    const auto kept = [&] {
        const ParameterObject::ListKeys& keys = object.GetListKeys();
        return std::vector<int64_t>{keys.readLevel, keys.filterGroup, keys.group, keys.groupIndex, keys.index};
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Most steps change the map through this reference and bypass the object's own setters, so the
    // kept keys must notice changes made to the map itself.
    zk::PropertyMap& map = object.GetProperties();
    // The steps share one map and depend on their order. For example, the 9 put under
    // "filter_group" is what Rename later moves to "group", and Merge then replaces it with 31.
    // Moving a step can leave a later one with nothing to change.
    const Step steps[] = {
        {"SetProperty", [&] { object.SetProperty(L"group_index", 5, PropertySetMode::kCreateOrStore, nullptr); }},
        {"map Set", [&] { map.Set(L"filter_group", 9, PropertySetMode::kCreateOrStore); }},
        {"map SetLong", [&] { map.SetLong(L"group_index", 6); }},
        {"Remove", [&] { map.Remove(L"group_index"); }},
        {"Rename", [&] { map.Rename(L"filter_group", L"group"); }},
        {"Add", [&] { map.AddDouble(L"index", 2.5); }},
        {"ConvertKind", [&] {
             map.SetKindFree(L"index", true);
             map.ConvertKind(L"index", zk::VariantKind::String);
         }},
        {"CopyValueFrom", [&] { map.CopyValueFrom(L"pwl_rd", other, L"group", PropertySetMode::kCreateOrStore); }},
        {"Merge", [&] { map.Merge(other, PropertySetMode::kCreateOrStore); }},
        {"Clear", [&] { map.Clear(); }},
        {"assigned", [&] { map = other; }},
        {"moved in", [&] { map = std::move(moved); }},
        {"moved away", [&] { zk::PropertyMap taken(std::move(map)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // This read also fills the kept keys before the change. Without it the read after the step
        // could be the first one and would not show an outdated copy.
        ASSERT_EQ(kept(), fresh());
        const std::vector<int64_t> before = fresh();
        step.change();
        // Proves that the step really altered one of the values. If it had not, outdated keys
        // would pass the next check unnoticed.
        EXPECT_NE(fresh(), before);
        EXPECT_EQ(kept(), fresh());
    }
}

TEST(ModifiedOrCreatedCollector, KeepsEachIdOnceInOrderOfFirstNotification)
{
    ModifiedOrCreatedCollector collector;
    ParameterObject object(0x20005);
    // Three different values are used because setting an equal value is not announced, and repeats
    // are what this part tests.
    object.SetProperty(L"value", VariantValue(1.0), PropertySetMode::kCreateOrStore, &collector);
    object.SetProperty(L"value", VariantValue(2.0), PropertySetMode::kCreateOrStore, &collector);
    object.SetProperty(L"value", VariantValue(3.0), PropertySetMode::kCreateOrStore, &collector);
    EXPECT_EQ(collector.GetIds(), std::vector<NativeID>{0x20005});

    // The calls below pass null for the object, so the collector has to work from the id alone.
    ParameterObjectObserver& observer = collector;
    EXPECT_TRUE(observer.OnCreated(0x20007, nullptr));
    EXPECT_TRUE(observer.OnChanged(0x10007, nullptr));
    EXPECT_TRUE(observer.OnNotifyC(0x20006, nullptr));
    EXPECT_TRUE(observer.OnChanged(0x20005, nullptr));
    // The other notifications collect nothing.
    EXPECT_TRUE(observer.OnNotifyA(0x30001, nullptr));
    EXPECT_TRUE(observer.OnNotifyB(0x30002, nullptr));
    EXPECT_TRUE(observer.OnNotifyD(0x30003, nullptr));
    // The order is that of arrival, not of size: 0x10007 comes after 0x20007. The second notice
    // for 0x20005 neither adds nor moves it.
    EXPECT_EQ(collector.GetIds(), (std::vector<NativeID>{0x20005, 0x20007, 0x10007, 0x20006}));
}

} // namespace
} // namespace zkx
