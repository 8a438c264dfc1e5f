/*
 * Compares, masks, reverses and searches 64-bit values with no state of its own. Signed values are
 * turned into unsigned magnitudes before arithmetic that could overflow. LowMask underlies the
 * field functions, and shifts by 64 or more, which C++ leaves undefined, are branched around.
 */
#include "zk/value/int64_bits.h"

#include <bit>

namespace zk {
namespace {

// Entry n is n with its four bits in reverse order: 1 (0001) gives 8 (1000).
constexpr uint8_t kReversedNibbles[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

uint64_t LowMask(unsigned width)
{
    // A width of 64 cannot go through the shift; a width of 0 gives an empty mask.
    return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
}

} // namespace

int CompareInt64(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareUInt64(uint64_t a, uint64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareInt64UInt64(int64_t a, uint64_t b)
{
    // The sign is settled first, because -1 converted to unsigned would be the largest value of
    // all.
    return a < 0 ? -1 : CompareUInt64(static_cast<uint64_t>(a), b);
}

int CompareUInt64Int64(uint64_t a, int64_t b)
{
    return b < 0 ? 1 : CompareUInt64(a, static_cast<uint64_t>(b));
}

int SignumInt64(int64_t a)
{
    return CompareInt64(a, 0);
}

bool IsNonZero64(uint64_t a)
{
    return a != 0;
}

int64_t MaxInt64(int64_t a, int64_t b) { return a > b ? a : b; }
int64_t MinInt64(int64_t a, int64_t b) { return a < b ? a : b; }
uint64_t MaxUInt64(uint64_t a, uint64_t b) { return a > b ? a : b; }
uint64_t MinUInt64(uint64_t a, uint64_t b) { return a < b ? a : b; }

uint64_t AbsInt64(int64_t a)
{
    // Negated as unsigned, so the smallest int64_t, which has no positive counterpart, gives 2^63
    // without overflow.
    const uint64_t bits = static_cast<uint64_t>(a);
    return a < 0 ? ~bits + 1 : bits;
}

uint64_t AbsDifferenceInt64(int64_t a, int64_t b)
{
    // Across zero the distance is the sum of the magnitudes, at most 2^63 + (2^63 - 1), which
    // still fits.
    if ((a < 0) != (b < 0))
        return AbsInt64(a) + AbsInt64(b);
    return AbsDifferenceUInt64(AbsInt64(a), AbsInt64(b));
}

uint64_t AbsDifferenceUInt64(uint64_t a, uint64_t b)
{
    return a > b ? a - b : b - a;
}

int64_t SignExtendBits(unsigned n, uint64_t value, bool* overflow)
{
    // Outside these widths the value comes back as it is and *overflow is not written.
    if (n < 2 || n > 63)
        return static_cast<int64_t>(value);
    const uint64_t low = value & LowMask(n);
    const uint64_t high = value & ~LowMask(n);
    bool bad;
    uint64_t result;
    // Bit n - 1 is the sign. With n = 8, 0x7F gives 127 and 0xFF gives -1.
    if ((value >> (n - 1) & 1) == 0) {
        bad = high != 0;
        result = low;
    } else {
        // A negative value may arrive with its upper bits all clear or already all set. Anything
        // between is an overflow: 0x1FF with n = 8 sets the flag and still answers -1.
        bad = high != 0 && high != ~LowMask(n);
        result = low | ~LowMask(n);
    }
    if (overflow != nullptr)
        *overflow = bad;
    return static_cast<int64_t>(result);
}

uint64_t BitMask64(unsigned width, unsigned shift)
{
    if (width == 0)
        return 0;
    // A full width answers all ones whatever the shift.
    if (width >= 64)
        return ~uint64_t{0};
    // Bits moved past the top are lost: width 8 at shift 60 leaves just the top four.
    return shift >= 64 ? 0 : LowMask(width) << shift;
}

uint64_t ExtractBits64(uint64_t value, unsigned shift, unsigned width)
{
    if (shift >= 64)
        return 0;
    // A field that reaches past bit 63 yields the bits that exist, with zeros above them.
    return (value >> shift) & LowMask(width);
}

bool SetBitField64(uint64_t& word, unsigned shift, unsigned width, uint64_t value)
{
    if (shift > 63 || width < 1 || shift + width - 1 > 63 || value > LowMask(width))
        return false;
    const uint64_t mask = LowMask(width) << shift;
    // The old field is cleared before the new value goes in: 0xFF with shift 4, width 4 and value
    // 3 becomes 0x3F.
    word = (word & ~mask) | (value << shift);
    return true;
}

bool SetBit64(uint64_t& word, unsigned bit, bool set)
{
    // A bit of 64 or more becomes an empty mask, which SetMask64 refuses, leaving word as it was.
    return SetMask64(word, bit < 64 ? uint64_t{1} << bit : 0, set);
}

bool SetMask64(uint64_t& word, uint64_t mask, bool set)
{
    if (mask == 0)
        return false;
    word = set ? word | mask : word & ~mask;
    return true;
}

bool TestBit64(uint64_t value, unsigned n)
{
    return n < 64 && (value >> n & 1) != 0;
}

uint8_t ReverseBits8(uint8_t value)
{
    // Each nibble is reversed and the two change places: 0x12 gives 0x40 | 0x08 = 0x48.
    return static_cast<uint8_t>(kReversedNibbles[value & 0xF] << 4 | kReversedNibbles[value >> 4]);
}

uint64_t ReverseBits64(uint64_t value)
{
    uint64_t result = 0;
    for (int i = 0; i < 8; ++i) {
        // The lowest byte is taken first and ends up highest after eight rounds, with its own bits
        // reversed on the way.
        result = result << 8 | ReverseBits8(static_cast<uint8_t>(value));
        value >>= 8;
    }
    return result;
}

uint64_t ReverseBytes64(uint64_t value)
{
    return __builtin_bswap64(value);
}

uint64_t ReverseNibbles64(uint64_t value)
{
    uint64_t result = 0;
    for (int i = 0; i < 16; ++i) {
        // The lowest nibble moves to the top while the bits inside each keep their order: 1
        // becomes 0x1000000000000000.
        result = result << 4 | (value & 0xF);
        value >>= 4;
    }
    return result;
}

uint64_t ReverseWords64(uint64_t value)
{
    uint64_t result = 0;
    for (int i = 0; i < 4; ++i) {
        // The same with sixteen bits: 0x0001000200030004 becomes 0x0004000300020001.
        result = result << 16 | (value & 0xFFFF);
        value >>= 16;
    }
    return result;
}

uint64_t MakeUInt64(uint32_t high, uint32_t low)
{
    return uint64_t{high} << 32 | low;
}

int PopCount64(uint64_t a) { return std::popcount(a); }
int ClearBitCount64(uint64_t a) { return 64 - std::popcount(a); }
bool Parity64(uint64_t a) { return (std::popcount(a) & 1) != 0; }
// Zero has no bit set and answers false.
bool IsPowerOfTwo64(uint64_t a) { return std::has_single_bit(a); }

int HighestBitIndex64(uint64_t a, int fallback)
{
    // Zero has no highest bit, so the caller chooses what stands for it. For 8 there are 60
    // leading zeros, which gives index 3.
    return a == 0 ? fallback : 63 - std::countl_zero(a);
}

uint64_t HighestBitValue64(uint64_t a, uint64_t fallback)
{
    return a == 0 ? fallback : std::bit_floor(a);
}

int LowestBitIndex64(uint64_t a, int fallback)
{
    return a == 0 ? fallback : std::countr_zero(a);
}

uint64_t LowestBitValue64(uint64_t a, uint64_t fallback)
{
    // ~a + 1 is the negation of a, which shares only the lowest set bit with it: 12 gives 4.
    return a == 0 ? fallback : a & (~a + 1);
}

uint64_t MergeBits64(uint64_t a, uint64_t b, uint64_t mask)
{
    // A set mask bit takes b, a clear one a: 0xAA and 0x55 under mask 0x0F give 0xA5.
    return (a & ~mask) | (b & mask);
}

} // namespace zk
