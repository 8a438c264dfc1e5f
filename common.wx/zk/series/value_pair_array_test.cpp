/*
 * Exercises the pair list through its public methods: the sliding window, extremes and means, the
 * walk, editing, sorting and copying. ArrayOf fills a list with a chosen maximum, and PairsOf
 * reads one back as a vector so that whole contents compare in one step. RecordingProcessor logs
 * what ForEach hands out and can stop the walk at a chosen index.
 */
#include "zk/series/value_pair_array.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zk::DoubleValuePair;
using zk::ValuePairArray;

using zktest::kNaN;

std::vector<std::pair<double, double>> PairsOf(const ValuePairArray& array)
{
    std::vector<std::pair<double, double>> pairs;
    for (std::uint32_t i = 0; i < array.GetCount(); ++i) {
        // The result is used unchecked, which relies on GetPair having a value for each index
        // below the count.
        const auto pair = array.GetPair(i);
        pairs.emplace_back(pair->x, pair->y);
    }
    return pairs;
}

// The maximum has to be set before the appends, because setting it empties the list. More pairs
// than maxCount may be passed; the oldest then slide out.
ValuePairArray ArrayOf(std::uint32_t maxCount, const std::vector<std::pair<double, double>>& pairs)
{
    ValuePairArray array;
    array.SetMaxCount(maxCount);
    for (const auto& [x, y] : pairs)
        EXPECT_TRUE(array.Append(x, y));
    return array;
}

using Pairs = std::vector<std::pair<double, double>>;

class RecordingProcessor : public zk::DoubleValuePairProcessor {
public:
    // The default index lies far beyond these short lists, so by default no pair is refused.
    explicit RecordingProcessor(std::uint32_t refuseAt = UINT32_MAX) : refuseAt_(refuseAt) {}
    bool Process(std::uint32_t index, std::uint32_t count, const DoubleValuePair& pair) override
    {
        // Recorded before the answer is given, so the refused pair also shows up in calls.
        calls.push_back({index, count, pair.x});
        return index != refuseAt_;
    }
    struct Call {
        std::uint32_t index;
        std::uint32_t count;
        double x;
    };
    std::vector<Call> calls;

private:
    std::uint32_t refuseAt_;
};

// Distinct defaults of -1, -2 and -3 show that each query on an empty list hands back its own
// argument.
TEST(ValuePairArray, NewArrayHoldsNothing)
{
    ValuePairArray array;
    EXPECT_EQ(array.GetMaxCount(), 256u);
    EXPECT_EQ(array.GetMaxX(-1), -1);
    EXPECT_EQ(array.GetMinY(-2), -2);
    EXPECT_EQ(array.GetMeanY(-3, 0, 10), -3);
    EXPECT_FALSE(array.GetPair(0));
    RecordingProcessor processor;
    EXPECT_FALSE(array.ForEach(processor));
    EXPECT_TRUE(processor.calls.empty());
}

TEST(ValuePairArray, AppendSlidesOverTheLatestPairs)
{
    ValuePairArray array = ArrayOf(3, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    EXPECT_EQ(PairsOf(array), (Pairs{{2, 20}, {3, 30}, {4, 40}}));
    EXPECT_TRUE(array.Append(5, 50));
    EXPECT_EQ(PairsOf(array), (Pairs{{3, 30}, {4, 40}, {5, 50}}));

    // With a maximum of 1 there is nothing to move down, and each append simply replaces the pair.
    ValuePairArray one = ArrayOf(1, {{1, 1}, {2, 2}});
    EXPECT_EQ(PairsOf(one), (Pairs{{2, 2}}));

    ValuePairArray none;
    // A maximum of 0 gets no storage, so both ways of adding are refused.
    none.SetMaxCount(0);
    EXPECT_FALSE(none.Append(1, 1));
    EXPECT_FALSE(none.Prepend(1, 1, false));
    EXPECT_EQ(none.GetCount(), 0u);
}

TEST(ValuePairArray, SetMaxCountEmptiesAFullArray)
{
    ValuePairArray array;
    for (int i = 0; i < 300; ++i)
        array.Append(i, i);
    EXPECT_EQ(array.GetCount(), 256u);
    // 300 appends into 256 places push out the first 44 pairs, 0 to 43, which leaves 44 as the
    // smallest x.
    EXPECT_EQ(array.GetMinX(-1), 44);
    array.SetMaxCount(10);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetMaxX(-1), -1);
    // Twelve appends against a maximum of 10 prove that the new limit is in force, not the old
    // 256.
    for (int i = 0; i < 12; ++i)
        array.Append(i, i);
    EXPECT_EQ(array.GetCount(), 10u);
}

TEST(ValuePairArray, ExtremesAndMeans)
{
    const ValuePairArray array = ArrayOf(8, {{3, 10}, {-1, 20}, {7, 30}, {2, -5}});
    EXPECT_EQ(array.GetMaxX(0), 7);
    EXPECT_EQ(array.GetMinX(0), -1);
    EXPECT_EQ(array.GetMaxY(0), 30);
    EXPECT_EQ(array.GetMinY(0), -5);

    struct Case {
        std::uint32_t start, end;
        double meanY;
    };
    // For 1 to 99 the end is clipped to 3, giving (20 + 30 - 5) / 3 = 15. The last three cases
    // have a start behind the end, at once or after clipping, and give the default.
    const Case cases[] = {
        {0, 3, 13.75}, {1, 99, 15}, {2, 2, 30}, {0, 0, 10}, {2, 1, -9}, {4, 99, -9}, {UINT32_MAX, UINT32_MAX, -9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(array.GetMeanY(-9, c.start, c.end), c.meanY) << c.start << ".." << c.end;
    EXPECT_EQ(array.GetMeanX(-9, 0, 3), 2.75);

    const ValuePairArray thirty = ArrayOf(8, {{0, 10}, {0, 20}, {0, 30}});
    // Clipped to 1 to 2, this is (20 + 30) / 2 = 25.
    EXPECT_EQ(thirty.GetMeanY(-1, 1, 99), 25);
}

// A later NaN is passed over, while a leading one becomes the starting value that no comparison
// can replace.
TEST(ValuePairArray, NaNCoordinatesInExtremes)
{
    const ValuePairArray laterNaN = ArrayOf(8, {{1, 0}, {kNaN, 0}, {5, 0}});
    EXPECT_EQ(laterNaN.GetMaxX(0), 5);
    EXPECT_EQ(laterNaN.GetMinX(0), 1);
    const ValuePairArray firstNaN = ArrayOf(8, {{kNaN, 0}, {5, 0}});
    EXPECT_TRUE(std::isnan(firstNaN.GetMaxX(0)));
}

TEST(ValuePairArray, ForEachStopsAtTheFirstRefusal)
{
    const ValuePairArray array = ArrayOf(8, {{1, 0}, {2, 0}, {3, 0}});
    // Refusing index 1 ends the walk after two calls, yet each call still reports the full count
    // of 3.
    RecordingProcessor refusing(1);
    EXPECT_FALSE(array.ForEach(refusing));
    ASSERT_EQ(refusing.calls.size(), 2u);
    EXPECT_EQ(refusing.calls[1].index, 1u);
    EXPECT_EQ(refusing.calls[1].count, 3u);
    EXPECT_EQ(refusing.calls[1].x, 2);

    RecordingProcessor all;
    EXPECT_TRUE(array.ForEach(all));
    EXPECT_EQ(all.calls.size(), 3u);
}

TEST(ValuePairArray, EditingOperations)
{
    ValuePairArray array = ArrayOf(3, {{1, 10}, {2, 20}});
    EXPECT_TRUE(array.SetPair(1, 5, 50));
    EXPECT_TRUE(array.SetPair(2, 6, 60));  // index == count appends
    // The list holds 3 pairs by now, so index 4 would leave a gap and is refused.
    EXPECT_FALSE(array.SetPair(4, 0, 0));
    EXPECT_TRUE(array.SetX(0, -1));
    EXPECT_TRUE(array.SetY(0, -10));
    EXPECT_FALSE(array.SetX(3, 0));
    EXPECT_EQ(PairsOf(array), (Pairs{{-1, -10}, {5, 50}, {6, 60}}));

    // The list is full at this point, so the flag decides: true refuses and changes nothing, false
    // makes room.
    EXPECT_FALSE(array.Prepend(0, 0, true));
    EXPECT_TRUE(array.Prepend(0, 0, false));  // drops the newest
    EXPECT_EQ(PairsOf(array), (Pairs{{0, 0}, {-1, -10}, {5, 50}}));

    // The order matters for the expected values: (5, 50) becomes (6, 52) and then (12, 26).
    array.Offset(1, 2);
    array.Scale(2, 0.5);
    EXPECT_EQ(PairsOf(array), (Pairs{{2, 1}, {0, -4}, {12, 26}}));

    double x = 0;
    double y = 0;
    EXPECT_TRUE(array.GetPairValues(2, x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 26);
    EXPECT_FALSE(array.GetPairValues(3, x, y));

    // A fresh list has room for 256, so the refusal flag has no effect, and the first Prepend
    // allocates the storage.
    ValuePairArray fresh;
    EXPECT_TRUE(fresh.Prepend(1, 1, true));
    EXPECT_TRUE(fresh.Prepend(2, 2, true));
    EXPECT_EQ(PairsOf(fresh), (Pairs{{2, 2}, {1, 1}}));
}

TEST(ValuePairArray, SortsWithNaNKeysLast)
{
    ValuePairArray array = ArrayOf(8, {{3, 1}, {kNaN, 2}, {1, 3}, {2, 4}});
    array.SortByX(true);
    EXPECT_EQ(array.GetPair(0)->x, 1);
    EXPECT_EQ(array.GetPair(2)->x, 3);
    EXPECT_TRUE(std::isnan(array.GetPair(3)->x));

    // Sorted by y, the pair with the NaN x takes its normal place. Only the y values are compared,
    // because a NaN x would not equal itself.
    array.SortByY(false);
    std::vector<double> ys;
    for (const auto& pair : PairsOf(array))
        ys.push_back(pair.second);
    EXPECT_EQ(ys, (std::vector<double>{4, 3, 2, 1}));
}

TEST(ValuePairArray, CopySwapAndTake)
{
    ValuePairArray source = ArrayOf(4, {{1, 1}, {2, 2}});
    ValuePairArray copy(source);
    EXPECT_EQ(copy.GetMaxCount(), 4u);
    EXPECT_EQ(PairsOf(copy), PairsOf(source));
    // Appending to the copy must leave the source at 2 pairs, which shows that they share no
    // storage.
    copy.Append(3, 3);
    EXPECT_EQ(source.GetCount(), 2u);
    copy = copy;
    EXPECT_EQ(copy.GetCount(), 3u);

    ValuePairArray empty;
    // Assigning an empty list also brings its maximum along, here back to the default 256.
    copy = empty;
    EXPECT_EQ(copy.GetCount(), 0u);
    EXPECT_EQ(copy.GetMaxCount(), 256u);

    ValuePairArray other = ArrayOf(2, {{9, 9}});
    source.Swap(other);
    EXPECT_EQ(source.GetMaxCount(), 2u);
    EXPECT_EQ(PairsOf(source), (Pairs{{9, 9}}));
    EXPECT_EQ(other.GetCount(), 2u);

    // The swap inside TakeFrom hands the taker's own default maximum of 256 to the emptied list,
    // while the taker gets 4.
    ValuePairArray taker;
    taker.TakeFrom(other);
    EXPECT_EQ(PairsOf(taker), (Pairs{{1, 1}, {2, 2}}));
    EXPECT_EQ(taker.GetMaxCount(), 4u);
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(other.GetMaxCount(), 256u);
}

} // namespace
