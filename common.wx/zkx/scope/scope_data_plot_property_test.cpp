// Random recordings, trims, clears and setting changes: after every step the
// incrementally kept plot points and column summaries equal those computed
// from scratch over the same samples.
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Channels 0 and 2 keep their IDs for the whole run. Step switches channel 1 between the ID 11 and
// the invalid one, so channels also come into use and drop out of it.
constexpr std::uint32_t kPropertyChannels = 3;

// The summary straight from its definition.
struct ExpectedEnvelope {
    std::vector<zkx::ColumnExtent> columns;
    bool hasLeft = false;
    // Meaningful only while hasLeft is set; the same goes for right and hasRight.
    zkx::PlotPoint left;
    bool hasRight = false;
    zkx::PlotPoint right;
    bool stepsBack = false;
};

// For width 50 and x of -3, -1, 4, 4, 60, 70, left is the point at -1, right the one at 60, and
// column 4 holds both points at 4.
ExpectedEnvelope SummariseColumns(std::span<const zkx::PlotPoint> points, std::int32_t width)
{
    ExpectedEnvelope expected;
    expected.columns.resize(static_cast<std::size_t>(std::max(width, 0)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const zkx::PlotPoint& p = points[i];
        // Neighbours are compared in sample order: x of 10, 20, 15 sets the flag, equal x do not.
        if (i > 0 && p.x < points[i - 1].x)
            expected.stepsBack = true;
        if (p.x < 0) {
            expected.hasLeft = true;
            expected.left = p;
        } else if (p.x >= width) {
            // The first point on this side is kept, while on the left each later one replaces the
            // one before.
            if (!expected.hasRight)
                expected.right = p;
            expected.hasRight = true;
        } else {
            zkx::ColumnExtent& c = expected.columns[static_cast<std::size_t>(p.x)];
            // Has to be asked before the point is entered, as only a column's first point may set
            // first.
            if (c.IsEmpty())
                c.first = p.y;
            c.min = std::min(c.min, p.y);
            c.max = std::max(c.max, p.y);
            c.last = p.y;
        }
    }
    return expected;
}

class ScopePlotProperty {
public:
    explicit ScopePlotProperty(unsigned seed) : random_(seed)
    {
        data_.SetInvalidID(-1);
        data_.SetChannelID(0, 10);
        data_.SetChannelID(2, 12);
    }

    // Two of the ten picks fall to the default, so a fifth of the steps append samples.
    void Step()
    {
        switch (Pick(10)) {
        case 0: data_.SetPlotSize(Choose({0, 1, 7, 50, 120}), Choose({1, 20, 100})); break;
        case 1: data_.SetTimePerDiv(Choose({0.001, 0.01, 0.1})); break;
        case 2: data_.SetTimeOffset(Choose({0.0, 2.5, -1.0})); break;
        case 3: data_.SetChannelScale(Pick(kPropertyChannels), Choose({0.5, 1.0, 20.0})); break;
        case 4: data_.SetChannelPosition(Pick(kPropertyChannels), Choose({0.0, 3.0, -2.5})); break;
        case 5:
            // Roll mode is taken only while no sample is held, so the store is emptied first.
            data_.ClearSamples();
            data_.SetRollMode(Pick(2) == 0);
            data_.SetDuration(Choose({0.01, 0.05, 1.0}));
            break;
        case 6:
            if (Pick(4) == 0) {
                // Behind the data set's back, as a new recording does, and
                // maybe refilled before the next update.
                raw_.Clear();
                Append(Pick(40));
            } else
                raw_.DiscardBefore(raw_.GetFirstSampleIndex() + Pick(4));
            break;
        // Channel 1 can come into use with samples already plotted; their y then have to be filled
        // in as well.
        case 7: data_.SetChannelID(1, Pick(2) == 0 ? 11 : -1); break;
        default: Append(1 + Pick(20)); break;
        }
        data_.UpdatePlotPoints();
    }

    // The fresh set reads the same raw data, so the channel IDs need no copying. Nor do roll mode
    // and duration: their trims have already been made in the store by the update in Step.
    void ExpectSameAsFromScratch(int step)
    {
        zkx::ScopeData fresh(raw_);
        fresh.SetPlotSize(data_.GetPlotWidth(), data_.GetPlotHeight());
        fresh.SetTimePerDiv(data_.GetTimePerDiv());
        fresh.SetTimeOffset(data_.GetTimeOffset());
        for (std::uint32_t c = 0; c < kPropertyChannels; ++c) {
            fresh.SetChannelScale(c, data_.GetChannelScale(c));
            fresh.SetChannelPosition(c, data_.GetChannelPosition(c));
        }
        fresh.UpdatePlotPoints();
        ASSERT_EQ(data_.GetPlotPointCount(), fresh.GetPlotPointCount()) << "step " << step;
        // Without a point there is no first plotted sample to compare.
        if (data_.GetPlotPointCount() != 0) {
            ASSERT_EQ(data_.GetFirstPlottedIndex(), fresh.GetFirstPlottedIndex()) << "step " << step;
        }
        for (const std::uint32_t c : data_.GetUsedChannels()) {
            const auto kept = data_.GetPlotPoints(c);
            const auto recomputed = fresh.GetPlotPoints(c);
            ASSERT_TRUE(std::equal(kept.begin(), kept.end(), recomputed.begin(), recomputed.end()))
                << "step " << step << " channel " << c;
            // Built from the points by definition, so a mistake in the envelope code cannot hide
            // by appearing in both data sets.
            const ExpectedEnvelope expected = SummariseColumns(recomputed, data_.GetPlotWidth());
            const zkx::ColumnEnvelope& envelope = data_.GetColumnEnvelope(c);
            const auto columns = envelope.Columns();
            ASSERT_TRUE(std::equal(columns.begin(), columns.end(), expected.columns.begin(), expected.columns.end()))
                << "step " << step << " channel " << c;
            // The pointer is null when no point lies on that side, so presence is compared before
            // anything is dereferenced.
            ASSERT_EQ(envelope.LastLeft() != nullptr, expected.hasLeft) << "step " << step;
            if (expected.hasLeft) {
                ASSERT_EQ(*envelope.LastLeft(), expected.left) << "step " << step;
            }
            ASSERT_EQ(envelope.FirstRight() != nullptr, expected.hasRight) << "step " << step;
            if (expected.hasRight) {
                ASSERT_EQ(*envelope.FirstRight(), expected.right) << "step " << step;
            }
            ASSERT_EQ(envelope.StepsBack(), expected.stepsBack) << "step " << step;
        }
    }

private:
    // n must be at least 1; for 0 the upper bound would wrap round to the largest value.
    std::uint32_t Pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }
    template <typename T>
    T Choose(std::initializer_list<T> options)
    {
        return options.begin()[Pick(static_cast<std::uint32_t>(options.size()))];
    }

    // Stamps are in 100 ns ticks. The picked step is made signed before it is negated, as an
    // unsigned one would wrap into a huge jump forward.
    void Append(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            // Mostly rising by up to 3 ms, now and then the same or earlier.
            stamp_ += Pick(12) == 0 ? -static_cast<std::int64_t>(Pick(20'000)) : Pick(30'000);
            // Values up to 60 either way leave the plot at scales 0.5 and 1, whose ten divisions
            // span only 5 and 10 units.
            std::array<double, kPropertyChannels> values{};
            for (double& value : values)
                value = Pick(30) == 0 ? std::numeric_limits<double>::quiet_NaN()
                                      : std::uniform_real_distribution<double>(-60.0, 60.0)(random_);
            raw_.AddSampleAt(values, stamp_);
        }
    }

    std::mt19937 random_;
    // Small enough for a few appends to exceed it. It must stay declared before data_, which is
    // constructed from it.
    zk::ScopeRawData raw_{64, kPropertyChannels, true};
    zkx::ScopeData data_{raw_};
    std::int64_t stamp_ = 1'000'000'000;
};

TEST(ScopePlotProperty, IncrementalPlotEqualsAFreshOne)
{
    for (unsigned seed = 1; seed <= 25; ++seed) {
        ScopePlotProperty property(seed);
        for (int step = 0; step < 300; ++step) {
            property.Step();
            property.ExpectSameAsFromScratch(step);
            // An ASSERT leaves only the function it stands in, so the loop has to ask. The seed is
            // reported because it replays the same steps.
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed;
                return;
            }
        }
    }
}

} // namespace
