/*
 * Adds 20000 samples from a second thread while the test's own thread keeps converting the same
 * record into plot points, to show that both can run at once.
 */
#include "model/fake_family_test_support.h"
#include "zk/scope/scope_raw_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zkx {
namespace {

// The thread fills the record while the GUI side converts plot points.
TEST(DocumentScopeThreads, RecordFilledWhilePlotPointsAreConverted)
{
    zktest::RecordingDocumentShell shell;
    FakeFamily document(shell);
    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    ScopeData& scope = document.Scopes().GetDeviceScope(4096, 2);
    const auto store = document.Link().GetComThread()->GetScopeLinks().deviceData;
    store->SetChannelID(0, 1);
    store->SetChannelID(1, 2);
    scope.SetPlotSize(400, 300);

    // Atomic because one thread sets it while the other polls it.
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < 20000; ++i) {
            std::vector<double> values{double(i % 100), double(i % 50)};
            store->AddSampleAt(values, i);
        }
        done = true;
    });
    while (!done)
        scope.UpdatePlotPoints();
    producer.join();
    // The loop may have ended before the last samples, or never run, so one conversion after the
    // join makes the counts below certain.
    scope.UpdatePlotPoints();
    EXPECT_GT(scope.GetSampleCount(), 0u);
    EXPECT_GT(scope.GetPlotPointCount(), 0u);
}

} // namespace
} // namespace zkx
