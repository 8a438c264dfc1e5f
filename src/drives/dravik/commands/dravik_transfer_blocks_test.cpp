/*
 * Checks that BuildLutData puts values at their fixed offsets, respects the table counts and
 * refuses floats that do not fit. Each case fills a fresh parameter vector, builds the block and
 * compares it word by word with an expected block made from a short list of fields. Ids and
 * offsets are written out as numbers here and not taken from the code under test, so a shifted
 * constant there shows up as a failure.
 */
#include "drives/dravik/commands/dravik_transfer_blocks.h"

#include "drives/common/byte_order.h"
#include "model/parameter_object_vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace ZIV {
namespace {

using zkx::NativeID;

struct Entry {
    NativeID id;
    zk::VariantValue value;
};

// A 32-bit field of the data block: its byte offset and its bits.
struct Field {
    size_t offset;
    uint32_t bits;
};

uint32_t FloatBits(float value)
{
    // Comparing bits and not float values lets float and word fields share one list and makes the
    // match exact.
    return std::bit_cast<uint32_t>(value);
}

// The held UNIVERSAL entries first + 0, first + 1, ... with the value 1000 + index.
std::vector<Entry> Universal(uint32_t firstIndex, uint32_t lastIndex)
{
    std::vector<Entry> entries;
    // Both ends are included. Index 201 yields id 0x1900C9 with the value 1201, so a value found
    // in the wrong place tells which entry it came from.
    for (uint32_t index = firstIndex; index <= lastIndex; ++index)
        entries.push_back({0x190000 + index, 1000 + index});
    return entries;
}

std::vector<Entry> Join(std::vector<Entry> a, const std::vector<Entry>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LutCase {
    const char* name;
    std::vector<Entry> values;
    LutDataResult result;
    // Stays 0 for a built block; otherwise the id whose value was refused.
    NativeID badId;
    // Every other byte of a built block is zero.
    std::vector<Field> fields;
};

TEST(DravikTransferBlocksTest, EachLookupTableValueLandsAtItsOwnPositionUpToTheTableCounts)
{
    constexpr size_t kUniversal = 264;
    constexpr size_t kUniflux = 1288;
    // Twice the largest float is still an ordinary finite double, so it reaches the range check
    // and is not let through as an infinity.
    const double tooLarge = static_cast<double>(std::numeric_limits<float>::max()) * 2.0;
    // The low part of an id is its index in hex. 0x190065 is index 101, entry 0 of the first
    // table, so 0x190067 is entry 2 at 264 + 8. Index 356 is entry 255 at 264 + 1020 = 1284, the
    // last word before the second table at 1288. In the matrix, 0x19000B is index 11, cell 8, at 8
    // + 32 = 40, and 0x19004E is index 78, cell 63, at 8 + 252 = 260.
    const std::vector<LutCase> cases = {
        {"a missing entry leaves its own place zero; the next keeps its place",
         {{0x180002, 4u}, {0x190065, 7u}, {0x190067, 9u}, {0x190068, 10u}},
         LutDataResult::kBuilt,
         0,
         {{kUniversal + 0, 7}, {kUniversal + 8, 9}, {kUniversal + 12, 10}}},
        {"entries 101 - 200 missing and a count of 10: nothing of 201 on moves forward",
         Join({{0x180002, 10u}}, Universal(201, 356)),
         LutDataResult::kBuilt,
         0,
         {}},
        {"the count ends the table even when more entries are held",
         Join({{0x180002, 2u}}, Universal(101, 110)),
         LutDataResult::kBuilt,
         0,
         {{kUniversal + 0, 1101}, {kUniversal + 4, 1102}}},
        {"a count above 256 fills the whole table",
         Join({{0x180002, 300u}}, Universal(355, 356)),
         LutDataResult::kBuilt,
         0,
         {{kUniversal + 4 * 254, 1355}, {kUniversal + 4 * 255, 1356}}},
        {"without its count the table stays zero", Universal(101, 356), LutDataResult::kBuilt, 0, {}},
        {"the UNIFLUX table follows its own count",
         {{0x180003, 2u}, {0x190191, 5u}, {0x190192, 6u}, {0x190193, 7u}, {0x190065, 8u}},
         LutDataResult::kBuilt,
         0,
         {{kUniflux + 0, 5}, {kUniflux + 4, 6}}},
        {"a matrix value sits at row and column of its index",
         {{0x19000B, 2.5}, {0x19004E, -1.0}},
         LutDataResult::kBuilt,
         0,
         {{8 + 4 * 8, FloatBits(2.5f)}, {8 + 4 * 63, FloatBits(-1.0f)}}},
        {"the two single values and the largest float",
         {{0x190051, 0.25}, {0x190052, static_cast<double>(std::numeric_limits<float>::max())}},
         LutDataResult::kBuilt,
         0,
         {{0, FloatBits(0.25f)}, {4, FloatBits(std::numeric_limits<float>::max())}}},
        {"a single value beyond the float range refuses the block",
         {{0x190051, 1.0}, {0x190052, tooLarge}},
         LutDataResult::kValueOutOfRange,
         0x190052,
         {}},
        {"a matrix value beyond the float range refuses the block",
         {{0x190001, 1.0}, {0x190025, -1e300}},
         LutDataResult::kValueOutOfRange,
         0x190025,
         {}},
    };
    for (const LutCase& c : cases) {
        // Adds the case name to a failure message, as the cases share one test body.
        SCOPED_TRACE(c.name);
        zkx::ParameterObjectVector vector;
        for (const Entry& entry : c.values)
            vector.CreateAndSet(entry.id, L"value", entry.value, zk::PropertySetMode::kCreateOrStore, nullptr);
        const LutData data = BuildLutData(vector);
        EXPECT_EQ(data.result, c.result);
        EXPECT_EQ(data.badId, c.badId);
        // A refused block may be partly filled, so its bytes are not compared.
        if (c.result != LutDataResult::kBuilt)
            continue;
        // Only the listed fields are stored on top of the default block, so a value that strays
        // into another place is caught too.
        ZivLookupTable expected;
        for (const Field& field : c.fields)
            drives::StoreDword(expected.bytes + field.offset, field.bits);
        // EXPECT and not ASSERT, so one run lists each differing offset.
        for (size_t offset = 0; offset < sizeof(expected.bytes); offset += 4)
            EXPECT_EQ(drives::LoadDword(data.table.bytes + offset), drives::LoadDword(expected.bytes + offset))
                << "offset " << offset;
    }
}

} // namespace

} // namespace ZIV
