/*
 * Exercises the vector of parameter objects through its public calls: creation, lookup by id,
 * moving objects between vectors, state changes, typed reads, and copying or renaming of
 * properties. Most tests fill a vector by a helper that stores an object's id as its value, change
 * the vector, then compare the ids in order or read values back. The lookup tests call Find before
 * and after objects are removed, moved or appended, because positions shift while the ids stay.
 * The remaining tests pin what a missing object or key answers, and the counts returned by bulk
 * operations.
 */
#include "model/modified_or_created_collector.h"
#include "model/parameter_object_filter.h"
#include "model/parameter_object_vector.h"
#include "support/property_modes.h"

#include <gtest/gtest.h>

#include <vector>

namespace zkx {
namespace {

using zk::PropertySetMode;
using zk::PropertyState;
using zk::VariantValue;
using Ids = std::vector<NativeID>;

using zktest::kStore;

// Reads the ids by position, so a comparison with the result checks the order as well as the
// membership.
Ids IdsOf(const ParameterObjectVector& vector)
{
    Ids ids;
    for (int i = 0; i < vector.GetCount(); ++i)
        ids.push_back(vector.GetIdAt(i));
    return ids;
}

// The value equals the id, so a read shows whose object was found: 0x20002 holds 131074. An id
// already present keeps its place and only has its value set, while new ids go to the end.
void Fill(ParameterObjectVector& vector, const Ids& ids)
{
    for (const NativeID id : ids)
        vector.CreateAndSet(id, L"value", VariantValue(static_cast<double>(id)), kStore, nullptr);
}

TEST(ParameterObjectVector, CreateRefusesAPresentId)
{
    ParameterObjectVector vector;
    ModifiedOrCreatedCollector collector;
    ASSERT_TRUE(vector.Create(0x20005, &collector));
    ParameterObject* first = vector.Find(0x20005);
    // Set without an observer, so the first collector hears of the creation alone. The 1.5 would
    // be lost if the refused Create below replaced or emptied the object.
    vector.SetProperty(0x20005, L"value", VariantValue(1.5), kStore, nullptr);

    // A collector of its own shows that the refused call told nobody; the first one must still
    // hold the id exactly once.
    ModifiedOrCreatedCollector second;
    EXPECT_FALSE(vector.Create(0x20005, &second));
    EXPECT_EQ(vector.Find(0x20005), first);
    EXPECT_EQ(vector.GetDouble(0x20005, L"value", 0.0), 1.5);
    EXPECT_TRUE(second.GetIds().empty());
    EXPECT_EQ(collector.GetIds(), Ids{0x20005});
    EXPECT_EQ(vector.GetCount(), 1);
}

// The answer tells whether the object was new, not whether the value was stored: the second call
// answers false, yet 2 replaces 1 and the entry counts as modified.
TEST(ParameterObjectVector, CreateAndSetSetsOnAPresentObjectToo)
{
    ParameterObjectVector vector;
    EXPECT_TRUE(vector.CreateAndSet(7, L"value", VariantValue(int32_t{1}), kStore, nullptr));
    EXPECT_FALSE(vector.CreateAndSet(7, L"value", VariantValue(int32_t{2}), kStore, nullptr));
    EXPECT_EQ(vector.GetLong(7, L"value", 0), 2);
    EXPECT_TRUE(vector.IsPropertyModified(7, L"value"));
}

// A derived vector fills new objects in its own Create. CreateAndSet must reach that override, or
// an object made by setting a value would lack the template's properties, here the unit.
TEST(ParameterObjectVector, CreateAndSetGoesThroughTheVirtualCreate)
{
    struct TemplateVector : ParameterObjectVector {
        bool Create(NativeID id, ParameterObjectObserver* observer) override
        {
            // The base call comes first because SetProperty fails until the object exists. Its
            // false answer also keeps a present object from being filled again.
            if (!ParameterObjectVector::Create(id, observer))
                return false;
            SetProperty(id, L"unit", VariantValue(std::wstring(L"Hz")), kStore, nullptr);
            return true;
        }
    };
    TemplateVector vector;
    vector.CreateAndSet(0x20005, L"value", VariantValue(1.0), kStore, nullptr);
    EXPECT_EQ(vector.GetString(0x20005, L"unit", L""), L"Hz");
}

TEST(ParameterObjectVector, FindNeverAnswersADeletedObject)
{
    ParameterObjectVector vector;
    Fill(vector, {1, 2, 3});
    // A successful lookup comes before each deletion in this test, so a position or pointer kept
    // from it would be stale afterwards and show up as a wrong answer.
    ASSERT_NE(vector.Find(2), nullptr);

    vector.Clear();
    EXPECT_EQ(vector.Find(2), nullptr);
    // The id returns with a new object: reading its value gives the default -1, not the 2 stored
    // before Clear.
    vector.Create(2, nullptr);
    EXPECT_EQ(vector.Find(2), vector.GetAt(0));
    EXPECT_EQ(vector.GetDouble(2, L"value", -1), -1);

    // Object 2 still stands first, so the order becomes 2, 1, 3, and removing 3 leaves 2, 1.
    Fill(vector, {1, 3});
    ASSERT_NE(vector.Find(3), nullptr);
    vector.Remove(3);
    EXPECT_EQ(vector.Find(3), nullptr);
    EXPECT_EQ(IdsOf(vector), (Ids{2, 1}));

    ParameterObjectVector target;
    ASSERT_NE(vector.Find(1), nullptr);
    // Without a list everything moves, and the source must forget the ids along with the objects.
    target.TakeFrom(vector, nullptr);
    EXPECT_EQ(vector.Find(1), nullptr);
    EXPECT_EQ(vector.GetCount(), 0);
    EXPECT_NE(target.Find(1), nullptr);
}

// A miss must leave later lookups intact, and an id that was looked up in vain must be found once
// its object is created.
TEST(ParameterObjectVector, FindAfterAMissAndAfterCreation)
{
    ParameterObjectVector vector;
    Fill(vector, {1, 2});
    ParameterObject* two = vector.Find(2);
    EXPECT_EQ(vector.Find(9), nullptr);
    EXPECT_EQ(vector.Find(2), two);
    Fill(vector, {9});
    EXPECT_EQ(vector.Find(2), two);
    EXPECT_EQ(vector.Find(9)->GetId(), 9u);
    // Found before and after the last one found, in any order.
    for (const NativeID id : {1u, 9u, 2u, 1u, 1u, 9u})
        EXPECT_EQ(vector.Find(id)->GetId(), id);
    EXPECT_EQ(vector.Find(5), nullptr);
    EXPECT_EQ(vector.Find(9)->GetId(), 9u);
}

// Every object is found where it stands after removals move the later ones
// and after appends, whichever lookup came before.
TEST(ParameterObjectVector, FindFollowsObjectsThatMoved)
{
    // Positions traced: removing 20 and appending 60 gives 10, 30, 40, 50, 60. Removing 10 then
    // leaves 30 at position 0 and 60 at position 3, as the last checks expect.
    ParameterObjectVector vector;
    Fill(vector, {10, 20, 30, 40, 50});
    EXPECT_EQ(vector.Find(40)->GetId(), 40u);
    vector.Remove(20);
    Fill(vector, {60});
    for (const NativeID id : {50u, 10u, 60u, 30u, 40u, 30u})
        EXPECT_EQ(vector.Find(id)->GetId(), id);
    EXPECT_EQ(vector.Find(20), nullptr);
    vector.Remove(10);
    EXPECT_EQ(vector.Find(60), vector.GetAt(3));
    EXPECT_EQ(vector.Find(30), vector.GetAt(0));
}

// Lookups out of vector order go through an index of ids, which every
// removal, clearing or taking away leaves behind: positions shift after each.
TEST(ParameterObjectVector, FindOutOfOrderAfterEveryChangeOfPositions)
{
    ParameterObjectVector vector;
    Ids ids;
    // As 61 is prime, this yields each number from 1 to 60 once in mixed order: 7, 14, 21, 28 and
    // so on, with 56 followed by 2. So 0 and 61 are certain to be absent.
    for (NativeID id = 1; id <= 60; ++id)
        ids.push_back(id * 7 % 61);
    Fill(vector, ids);
    // Looks the ids up from last to first, against the vector order. A failing ASSERT leaves only
    // this lambda, not the test.
    const auto expectAll = [&](const Ids& present, const Ids& absent) {
        for (auto it = present.rbegin(); it != present.rend(); ++it) {
            ASSERT_NE(vector.Find(*it), nullptr) << *it;
            EXPECT_EQ(vector.Find(*it)->GetId(), *it);
        }
        for (const NativeID id : absent)
            EXPECT_EQ(vector.Find(id), nullptr) << id;
    };
    expectAll(ids, {0, 61});
    vector.Remove(ids[3]);
    // These are the objects behind the removed one, whose positions have each dropped by one.
    Ids left(ids.begin() + 4, ids.end());
    expectAll(left, {ids[3]});
    vector.Create(ids[3], nullptr);
    EXPECT_EQ(vector.Find(ids[3]), vector.GetAt(vector.GetCount() - 1));

    ParameterObjectVector source;
    Fill(source, {100, 101, 102});
    // ids[10] is 16, which the target holds but the source doesn't. Being listed doesn't save it,
    // since the target is cleared and only the source's objects are taken.
    const Ids listed{102, ids[10]};
    vector.TakeFrom(source, &listed);
    EXPECT_EQ(IdsOf(vector), (Ids{102}));
    expectAll({102}, {ids[10], 100});
    EXPECT_EQ(source.Find(101)->GetId(), 101u);
    EXPECT_EQ(source.Find(102), nullptr);
}

// The index grows while objects are created after it was first used; ids
// that share their index in several groups, or their group, must not shadow
// one another, and an absent id must end its probe.
TEST(ParameterObjectVector, FindThroughAGrowingIndexOfManyIds)
{
    struct Layout {
        const char* name;
        NativeID (*idAt)(NativeID n);
    };
    // Each layout must give distinct ids for every n used, or the creations below would be
    // refused. In the scattered one, two squares could only be equal modulo 65521 if the two n
    // added up to at least 65521, far above the range here. The sparse one starts with id 0, which
    // must be stored and found like the rest.
    const Layout layouts[] = {
        {"one group", [](NativeID n) { return MakeNativeId(2, n); }},
        {"same index, many groups", [](NativeID n) { return MakeNativeId(static_cast<uint16_t>(n + 1), 5); }},
        {"two groups alternating", [](NativeID n) { return MakeNativeId(n % 2 == 0 ? 2 : 6, n / 2); }},
        {"sparse", [](NativeID n) { return n * 65537u; }},
        // Squares modulo a prime: no even spread, so slots collide.
        {"scattered", [](NativeID n) { return MakeNativeId(static_cast<uint16_t>(n % 7 + 1), n * n % 65521); }},
    };
    constexpr NativeID kCount = 3000;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ParameterObjectVector vector;
        // Looks up in a vector that is still empty, so the index is used before it holds anything.
        EXPECT_EQ(vector.Find(layout.idAt(kCount)), nullptr);
        for (NativeID n = 0; n < kCount; ++n) {
            ASSERT_TRUE(vector.Create(layout.idAt(n), nullptr));
            // n / 2 never exceeds n, so this id is present already. The refusal looks it up while
            // the index is growing, and must not add an entry.
            ASSERT_FALSE(vector.Create(layout.idAt(n / 2), nullptr));
        }
        // Counts down from 2999 to 0; the decrement sits in the condition because an unsigned n
        // can't go below zero. Position n for the nth id also proves that the refused creations
        // added nothing.
        for (NativeID n = kCount; n-- > 0;)
            ASSERT_EQ(vector.IndexOf(layout.idAt(n)), static_cast<int>(n));
        for (NativeID n = kCount; n < kCount + 50; ++n)
            EXPECT_EQ(vector.Find(layout.idAt(n)), nullptr);
    }
}

TEST(ParameterObjectVector, TakeFromMovesListedObjectsWithTheirStates)
{
    ParameterObjectVector source;
    Fill(source, {1, 2, 3, 4, 5});
    // Two different states, one marked and one modified, must arrive with the moved objects. The
    // pointers taken below must stay the same too, since objects are moved and not copied.
    source.MarkObject(2);
    source.SetObjectModified(4);
    ParameterObject* two = source.Find(2);
    ParameterObject* four = source.Find(4);

    ParameterObjectVector target;
    Fill(target, {99});
    const Ids listed = {4, 7, 2};
    target.TakeFrom(source, &listed);

    // Source order, not list order; the id the source lacks is ignored.
    EXPECT_EQ(IdsOf(target), (Ids{2, 4}));
    EXPECT_EQ(target.Find(2), two);
    EXPECT_EQ(target.Find(4), four);
    EXPECT_EQ(target.GetPropertyMap(2).GetState(L"value"), PropertyState::kMarked);
    EXPECT_TRUE(target.IsObjectModified(4));
    EXPECT_EQ(IdsOf(source), (Ids{1, 3, 5}));
    EXPECT_EQ(source.Find(2), nullptr);

    // Clearing before taking would destroy the objects here, so taking from itself has to be
    // recognised first.
    target.TakeFrom(target, nullptr);
    EXPECT_EQ(IdsOf(target), (Ids{2, 4}));
}

TEST(ParameterObjectVector, CollectIdsAddsOnlyMissingAcceptedIds)
{
    ParameterObjectVector vector;
    Fill(vector, {0x10001, 0x20001, 0x20002, 0x30001, 0x20003});
    // 0x20002 is listed already and must not appear twice; 0x55 is unknown to the vector and must
    // stay. The filter accepts only the ids 0x2.... here, so the second call, without a filter,
    // adds the two that are left.
    Ids ids = {0x20002, 0x55};
    const DravikZIVParameterFilter parameters;
    vector.CollectIds(ids, &parameters);
    EXPECT_EQ(ids, (Ids{0x20002, 0x55, 0x20001, 0x20003}));

    vector.CollectIds(ids, nullptr);
    EXPECT_EQ(ids, (Ids{0x20002, 0x55, 0x20001, 0x20003, 0x10001, 0x30001}));
}

TEST(ParameterObjectVector, StateOperationsAndTheirCounts)
{
    ParameterObjectVector vector;
    vector.Create(1, nullptr);
    for (const wchar_t* key : {L"a", L"b", L"c", L"d"})
        vector.SetProperty(1, key, VariantValue(int32_t{0}), kStore, nullptr);
    // This is the object's own map, so states set through it are what the vector's calls see.
    zk::PropertyMap& map = vector.Find(1)->GetProperties();
    map.SetState(L"b", PropertyState::kModified);
    map.SetState(L"c", PropertyState::kMarked);
    map.SetState(L"d", PropertyState::kLocked);

    // c is marked already and the locked d is left alone, so neither counts.
    EXPECT_EQ(vector.MarkObject(1), 2);  // a and b
    EXPECT_EQ(vector.MarkObject(1), 0);
    EXPECT_FALSE(vector.IsObjectModified(1));
    EXPECT_EQ(vector.SetObjectModified(1), 3);  // all but the locked d
    EXPECT_EQ(vector.SetObjectModified(1), 0);
    EXPECT_EQ(map.GetState(L"d"), PropertyState::kLocked);
    EXPECT_EQ(vector.MarkObject(404), 0);
    EXPECT_EQ(vector.SetObjectModified(404), 0);

    vector.Mark(1, L"a");
    EXPECT_FALSE(vector.IsPropertyModified(1, L"a"));
    EXPECT_TRUE(vector.IsPropertyModified(1, L"b"));
    vector.SetModified(1, L"a");
    EXPECT_TRUE(vector.IsPropertyModified(1, L"a"));
    // The star reaches every key. The object then counts as unmodified although d is still locked.
    vector.Mark(1, L"*");
    EXPECT_FALSE(vector.IsObjectModified(1));
    vector.SetModified(1, L"*");
    EXPECT_TRUE(vector.IsPropertyModified(1, L"c"));
    // Marking a missing object must not create it; the list of ids further down confirms that.
    vector.Mark(404, L"a");
    EXPECT_FALSE(vector.IsPropertyModified(404, L"a"));

    Fill(vector, {2, 3});
    vector.SetObjectModified(2);
    vector.SetObjectModified(3);
    // Object 2 is left out and must stay modified until the call without a list.
    const Ids listed = {1, 3};
    vector.MarkAll(&listed);
    EXPECT_EQ(IdsOf(vector), (Ids{1, 2, 3}));
    EXPECT_FALSE(vector.IsObjectModified(1));
    EXPECT_TRUE(vector.IsObjectModified(2));
    EXPECT_FALSE(vector.IsObjectModified(3));
    vector.MarkAll(nullptr);
    EXPECT_FALSE(vector.IsObjectModified(2));
}

TEST(ParameterObjectVector, TypedReadsAnswerTheDefaultForAMissingObject)
{
    ParameterObjectVector vector;
    vector.Create(1, nullptr);
    vector.SetProperty(1, L"n", VariantValue(uint32_t{0x1234}), kStore, nullptr);
    vector.SetProperty(1, L"t", VariantValue(std::wstring(L"abc")), kStore, nullptr);

    EXPECT_EQ(vector.GetDouble(2, L"n", 4.5), 4.5);
    EXPECT_EQ(vector.GetLong(2, L"n", -3), -3);
    EXPECT_EQ(vector.GetULong(2, L"n", 9), 9u);
    EXPECT_EQ(vector.GetFloat(2, L"n", 1.5f), 1.5f);
    EXPECT_TRUE(vector.GetBool(2, L"n", true));
    EXPECT_EQ(vector.GetString(2, L"t", L"none"), L"none");
    EXPECT_EQ(vector.GetValue(2, L"t", VariantValue(int32_t{5})), VariantValue(int32_t{5}));
    EXPECT_EQ(vector.GetULongOrZero(2, L"n"), 0u);
    EXPECT_EQ(vector.GetByte(2, L"n"), 0);
    EXPECT_FALSE(vector.HasProperty(2, L"n"));
    // A missing object has no kind at all, not even the null kind.
    EXPECT_FALSE(vector.HasKind(2, L"n", zk::VariantKind::Null));
    EXPECT_FALSE(vector.HasKindName(2, L"n", L"null"));
    EXPECT_TRUE(vector.GetPropertyMap(2).IsEmpty());
    // Two missing ids give the same address: one shared empty map, not one for each call.
    EXPECT_EQ(&vector.GetPropertyMap(2), &vector.GetPropertyMap(3));

    EXPECT_EQ(vector.GetULongOrZero(1, L"n"), 0x1234u);
    EXPECT_EQ(vector.GetByte(1, L"n"), 0x34);
    EXPECT_EQ(vector.GetString(1, L"t", L"none"), L"abc");
    EXPECT_EQ(vector.GetULong(1, L"t", 9), 9u);  // no number
    EXPECT_TRUE(vector.HasKind(1, L"n", zk::VariantKind::ULong));
    EXPECT_TRUE(vector.HasKindName(1, L"t", L"string"));
    // With one object, position 1 is already past the end.
    EXPECT_EQ(vector.GetIdAt(1), 0u);
    EXPECT_EQ(vector.GetIdAt(-1), 0u);
    EXPECT_EQ(vector.GetAt(1), nullptr);
}

TEST(ParameterObjectVector, SettersOfAMissingObjectFail)
{
    ParameterObjectVector vector;
    zk::PropertyMap map;
    // The map holds the key, so the failed copy below is due to the missing object. A key missing
    // in the source would answer true.
    map.SetDouble(L"value", 1.0);
    EXPECT_FALSE(vector.SetProperty(1, L"value", VariantValue(1.0), kStore, nullptr));
    EXPECT_FALSE(vector.SetProperty(1, zk::PropertyKey(L"value"), VariantValue(1.0), kStore, nullptr));
    EXPECT_FALSE(vector.SetProperties(1, map, kStore, nullptr));
    EXPECT_FALSE(vector.CopyPropertyFrom(1, L"value", map));
    EXPECT_FALSE(vector.RenameProperty(1, L"value", L"other"));
    EXPECT_FALSE(vector.RemoveProperty(1, L"value"));
    EXPECT_EQ(vector.GetCount(), 0);
}

TEST(ParameterObjectVector, CopiesRenamesAndRemovals)
{
    ParameterObjectVector vector;
    Fill(vector, {0x20001, 0x20002, 0x10001});
    vector.SetProperty(0x20001, L"limit_hi", VariantValue(9.0), kStore, nullptr);

    zk::PropertyMap source;
    source.SetDouble(L"limit_lo", -1.0);
    EXPECT_TRUE(vector.CopyPropertyFrom(0x20001, L"limit_lo", source));
    EXPECT_EQ(vector.GetDouble(0x20001, L"limit_lo", 0.0), -1.0);
    EXPECT_TRUE(vector.CopyPropertyFrom(0x20001, L"missing", source));
    EXPECT_FALSE(vector.HasProperty(0x20001, L"missing"));

    zk::PropertyMap target;
    EXPECT_TRUE(vector.CopyPropertyToMap(target, L"upper", 0x20001, L"limit_hi"));
    EXPECT_TRUE(vector.CopyPropertyToMapSameKey(target, L"value", 0x20002));
    // With an empty source key the target key is read, so limit_hi is copied under its own name.
    EXPECT_TRUE(vector.CopyPropertyToMap(target, L"limit_hi", 0x20001, L""));
    // A missing object and a missing key both answer true; only the dump, which has neither x nor
    // y, shows that nothing was copied.
    EXPECT_TRUE(vector.CopyPropertyToMap(target, L"x", 0x404, L"value"));
    EXPECT_TRUE(vector.CopyPropertyToMap(target, L"y", 0x20001, L"missing"));
    EXPECT_EQ(target.Dump(L" "), L"'upper' 'double' '9'\n'value' 'double' '131074'\n'limit_hi' 'double' '9'\n");

    // A rename onto a present key changes nothing.
    EXPECT_FALSE(vector.RenameProperty(0x20001, L"value", L"limit_hi"));
    EXPECT_EQ(vector.GetDouble(0x20001, L"limit_hi", 0.0), 9.0);
    EXPECT_EQ(vector.GetDouble(0x20001, L"value", 0.0), 0x20001);
    EXPECT_TRUE(vector.RenameProperty(0x20001, L"limit_hi", L"scale_hi"));
    EXPECT_EQ(vector.GetDouble(0x20001, L"scale_hi", 0.0), 9.0);

    const DravikZIVParameterFilter parameters;
    // The filter accepts the two 0x2.... objects, so 0x10001 keeps its old key. On the way back no
    // filter is needed: only those two have value_2, and objects without the key aren't counted.
    EXPECT_EQ(vector.RenamePropertyWhere(L"value", L"value_2", &parameters), 2);
    EXPECT_TRUE(vector.HasProperty(0x10001, L"value"));
    EXPECT_TRUE(vector.HasProperty(0x20002, L"value_2"));
    EXPECT_EQ(vector.RenamePropertyWhere(L"value_2", L"value", nullptr), 2);

    EXPECT_TRUE(vector.RemoveProperty(0x20001, L"value"));
    EXPECT_FALSE(vector.RemoveProperty(0x20001, L"value"));
}

} // namespace
} // namespace zkx
