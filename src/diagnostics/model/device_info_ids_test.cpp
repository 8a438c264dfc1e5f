/*
 * Runs ListDeviceInfoIds on hand-made facts and looks at the id lists it returns. The first test
 * varies vendor, module number and MAC address and asks only whether certain ids are present. The
 * second pins the order of the rows and the two conditions of the version list.
 */
#include "diagnostics/model/device_info_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using diagnostics::DeviceInfoFacts;
using diagnostics::ListDeviceInfoIds;

bool Holds(const std::vector<zkx::NativeID>& ids, zkx::NativeID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(DeviceInfoIds, OptionalRowsFollowVendorModuleAndMacAddress)
{
    struct Case {
        const char* what;
        DeviceInfoFacts facts;
        bool extraRow;
        bool module;
        bool mac;
    };
    // A MAC of six FF groups drops the MAC row but keeps the module row. The last vendor merely
    // begins like the first one, and there even an empty MAC keeps its row.
    const Case cases[] = {
        {"no module", {L"Halvet", 2, 0, L"00:11:22:33:44:55", false}, true, false, false},
        {"unset MAC", {L"Halvet", 2, 7, L"FF:FF:FF:FF:FF:FF", false}, true, true, false},
        {"module with MAC", {L"halvet", 2, 7, L"00:11:22:33:44:55", false}, false, true, true},
        {"other vendor", {L"Halvet GmbH", 2, 1, L"", false}, false, true, true},
    };
    for (const Case& c : cases) {
        const auto ids = ListDeviceInfoIds(c.facts).identification;
        EXPECT_EQ(Holds(ids, 0x5000C), c.extraRow) << c.what;
        EXPECT_EQ(Holds(ids, diagnostics::kModuleTypeId), c.module) << c.what;
        EXPECT_EQ(Holds(ids, diagnostics::kMacAddressId), c.mac) << c.what;
        EXPECT_FALSE(Holds(ids, 0x50036)) << c.what;
    }
}

TEST(DeviceInfoIds, RowsComeInTheirOrderAndTheVersionGridNeedsLevelFour)
{
    const auto grids = ListDeviceInfoIds({L"Halvet", 4, 1, L"00:00:00:00:00:01", true});
    // An ASSERT, because begin() + 4 and end() - 3 below would leave a shorter vector.
    ASSERT_GE(grids.identification.size(), 4u);
    EXPECT_EQ((std::vector<zkx::NativeID>(grids.identification.begin(), grids.identification.begin() + 4)),
              (std::vector<zkx::NativeID>{0x50020, 0x5000C, 0x50001, 0x50002}));
    EXPECT_EQ((std::vector<zkx::NativeID>(grids.identification.end() - 3, grids.identification.end())),
              (std::vector<zkx::NativeID>{0x5003C, diagnostics::kModuleTypeId, diagnostics::kMacAddressId}));
    EXPECT_EQ(grids.operatingData, (std::vector<zkx::NativeID>{0x40001, 0x40002, 0x40003, 0x40004, 0x40005, 0x40006,
                                                               0x40007, 0x1E0013, 0x1E0014, 0x1E0015}));
    EXPECT_EQ(grids.version, std::vector<zkx::NativeID>{diagnostics::kProgramVersionId});
    // Each call misses one condition: level 3 with the flag set, then level 5 with the flag off.
    // The level 4 call above meets both.
    EXPECT_TRUE(ListDeviceInfoIds({L"", 3, 0, L"", true}).version.empty());
    EXPECT_TRUE(ListDeviceInfoIds({L"", 5, 0, L"", false}).version.empty());
}

} // namespace
