#pragma once

// A document for the watching items' window tests: what they ask the drive
// for and the resets they send are recorded; the family and device type are
// the test's.

#include "drives/named_family_test_support.h"
#include "model/test_family_test_support.h"
#include "feature_base/items/value_items_test_support.h"

#include <vector>

namespace panels_test {

class WatchCore : public ValueItemCore {
public:
    using ValueItemCore::ValueItemCore;

    std::vector<zkx::NativeID> requests;
    std::vector<zkx::ReplyToken> resets;
    bool solvane = false;
    bool mpm = false;
    // Queues no read, as a document without a link.
    bool refuseReads = false;

    bool RequestValue(zkx::NativeID id) override
    {
        requests.push_back(id);
        return !refuseReads;
    }
    bool AcknowledgeError(zkx::ReplyToken target) override
    {
        resets.push_back(target);
        return true;
    }
    const zkx::DriveFamily& Family() const override
    {
        const zkx::DriveFamily& named = zktest::FamilyNamed(false, solvane);
        if (!mpm)
            return named;
        family_ = zktest::TestFamily(named.Capabilities(), {zkx::DeviceType::kMPM, true, false});
        return family_;
    }

private:
    mutable zktest::TestFamily family_;
};

inline std::unique_ptr<InverterDocument> MakeWatchDocument(const std::wstring& port = L"serial.ziv:COM3")
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<WatchCore>(shell); });
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

inline WatchCore& WatchCoreOf(InverterDocument& document)
{
    return static_cast<WatchCore&>(document.Core());
}

} // namespace panels_test
