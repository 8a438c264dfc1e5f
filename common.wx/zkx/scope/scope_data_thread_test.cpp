// The device thread adds and starts new recordings while the GUI thread
// updates the plot: under ThreadSanitizer no race, and once the thread is
// done the plot is the one a fresh data set draws.
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ScopeDataThreads, UpdatesWhileTheDeviceThreadAddsAndClears)
{
    zk::ScopeRawData raw(512, 2, true);
    zkx::ScopeData data(raw);
    data.SetInvalidID(-1);
    data.SetChannelID(0, 1);
    data.SetChannelID(1, 2);
    data.SetPlotSize(200, 100);
    data.SetTimePerDiv(0.0001);
    std::atomic<bool> done{false};

    std::thread device([&raw, &done] {
        for (int n = 1; n <= 20000; ++n) {
            std::vector<double> values{static_cast<double>(n % 50), -static_cast<double>(n % 30)};
            raw.AddSample(values);
            if (n % 3000 == 0)
                raw.Clear();
        }
        done = true;
    });
    while (!done) {
        data.UpdatePlotPoints();
        EXPECT_LE(data.GetPlotPointCount(), 512u);
        std::this_thread::yield();
    }
    device.join();
    data.UpdatePlotPoints();

    zkx::ScopeData fresh(raw);
    fresh.SetPlotSize(200, 100);
    fresh.SetTimePerDiv(0.0001);
    fresh.UpdatePlotPoints();
    ASSERT_EQ(data.GetPlotPointCount(), fresh.GetPlotPointCount());
    for (std::uint32_t channel = 0; channel < 2; ++channel) {
        const auto kept = data.GetPlotPoints(channel);
        const auto recomputed = fresh.GetPlotPoints(channel);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), recomputed.begin(), recomputed.end())) << channel;
    }
}

} // namespace
