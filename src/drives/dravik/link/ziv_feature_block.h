#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace ZIV {

// The feature bits the ZIV layer reads; the document reads the others.
enum ZivFeatureBit : unsigned {
    kFeatureFlagsValid = 0,
    kFeatureFlagsComplete = 1,
    kFeatureTable179 = 2,
    kFeatureOutputsAsBits = 3,
    kFeatureOutputsInTable186 = 4,
    kFeatureProfinetLabelCrc = 7,
    kFeatureDefaultNameCrc = 9,
    kFeatureAccessMaps = 18,
    kFeatureTable116Extended = 19,
    kFeatureSelfCommissioningAB = 22,
    kFeatureDriveTypeTable = 42,
    kFeatureOutputsInTable187 = 44,
    kFeatureDigitalOutputsInTable187 = 45,
    kFeatureSelfCommissioningAC = 54,
};

// The drive's 64-byte feature block (table 230): feature bit n is bit
// (n mod 8) of byte (n div 8).
struct ZivFeatureBlock {
    static constexpr size_t kSize = 64;

    uint8_t bytes[kSize] = {};

    bool Has(unsigned bit) const { return bit < kSize * 8 && (bytes[bit / 8] >> (bit % 8) & 1u) != 0; }
    void Set(unsigned bit)
    {
        if (bit < kSize * 8)
            bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | 1u << (bit % 8));
    }
    void Clear()
    {
        for (uint8_t& b : bytes)
            b = 0;
    }
    friend bool operator==(const ZivFeatureBlock&, const ZivFeatureBlock&) = default;
};
static_assert(sizeof(ZivFeatureBlock) == 64);

// The 200-bit sets of the table access maps and the drive type flags.
using ZivBitSet200 = std::bitset<200>;
inline constexpr size_t kZivBitSet200Bytes = 25;

// Bit k of the set is bit (k mod 8) of byte (k div 8) of the 25 bytes.
inline ZivBitSet200 BitSetFromBytes(const uint8_t* bytes)
{
    ZivBitSet200 set;
    for (size_t k = 0; k < set.size(); ++k)
        set[k] = (bytes[k / 8] >> (k % 8) & 1u) != 0;
    return set;
}

} // namespace ZIV
