/*
 * Checks the group filter and the two firmware window filters on objects built in place. The
 * window test runs a table of ids, bounds and versions through both the actual value and the
 * simulation filter, so each row also shows that one filter does not take the other's objects.
 */
#include "drives/dravik/document/dravik_parameter_filters.h"
#include "model/parameter_object.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

using zk::PropertySetMode;

// Wraps a parameter object so that a test can create it in one expression and add only the
// properties a case needs.
struct Object {
    explicit Object(NativeID id) : object(id) {}
    Object& With(std::wstring_view key, const zk::VariantValue& value)
    {
        object.SetProperty(key, value, PropertySetMode::kCreateOrStore, nullptr);
        return *this;
    }
    ParameterObject object;
};

TEST(DravikFilters, Groups)
{
    // The repeated 3 is dropped on construction, which must not cost the 5 behind it; group 4 is
    // not listed and is refused.
    const DravikZIVGroupFilter groups(std::vector<uint32_t>{3, 3, 5});
    EXPECT_TRUE(groups.Accept(Object(0x30001).object));
    EXPECT_TRUE(groups.Accept(Object(0x50002).object));
    EXPECT_FALSE(groups.Accept(Object(0x40001).object));
    const auto clone = groups.Clone();
    EXPECT_TRUE(clone->Accept(Object(0x50002).object));
    const DravikZIVGroupFilter pair(6, 6);
    EXPECT_TRUE(pair.Accept(Object(0x60002).object));
    EXPECT_TRUE(DravikZIVGroupFilter(7).Accept(Object(0x70002).object));
}

TEST(DravikFilters, FirmwareWindows)
{
    // The bounds are signed 64-bit so that -1 can mean "no property" without colliding with a
    // 32-bit version.
    struct Case {
        NativeID id;
        int64_t min;  // -1: none
        int64_t max;
        bool groupIndex;
        uint32_t version;
        bool actual;
        bool simulation;
    };
    // Both bounds are inclusive: a maximum of 0x30004 admits version 0x30004 and refuses 0x30005.
    // kAnyFirmwareVersion passes a bounded window too. Among actual values, group 6 passes without
    // a group_index, while the group 7 object passes only with one. Group 0x22 is 34, the
    // simulation group.
    const Case cases[] = {
        {0x60001, 0x30000, 0x30004, false, 0x30005, false, false},
        {0x60001, 0x30000, -1, false, 0x30005, true, false},
        {0x60001, -1, 0x30004, false, 0x30004, true, false},
        {0x60001, -1, -1, false, 0x10000, true, false},
        {0x60001, 0x30000, 0x30004, false, kAnyFirmwareVersion, true, false},
        {0x70001, -1, -1, false, kAnyFirmwareVersion, false, false},
        {0x70001, -1, -1, true, kAnyFirmwareVersion, true, false},
        {0x240001, 0x40000, -1, true, 0x30000, false, false},
        {0x240001, 0x40000, -1, true, 0x40000, true, false},
        {0x220001, 0x20000, 0x20005, false, 0x20005, false, true},
        {0x220001, 0x20000, 0x20005, false, 0x20006, false, false},
        {0x20001, -1, -1, true, kAnyFirmwareVersion, false, false},
    };
    for (const Case& c : cases) {
        Object object(c.id);
        // A missing bound is left off the object entirely, so these rows test an absent property
        // and not a zero.
        if (c.min >= 0)
            object.With(L"min_version_number", static_cast<uint32_t>(c.min));
        if (c.max >= 0)
            object.With(L"max_version_number", static_cast<uint32_t>(c.max));
        if (c.groupIndex)
            object.With(L"group_index", 3);
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DravikActualValuesFilter(c.version).Accept(object.object), c.actual);
        // Asks the clone instead of the filter itself, so a clone that lost the version would fail
        // the rows at the window's edge.
        EXPECT_EQ(DravikSimulationValuesFilter(c.version).Clone()->Accept(object.object), c.simulation);
    }
}

} // namespace

} // namespace zkx
