/*
 * Computes MD5 digests, either in one call or from pieces added with Update. Update gathers bytes
 * into 64-byte blocks and hands each full block to Transform, which mixes it into state_, while
 * the rest waits in buffer_. Finalize pads the last block, adds the bit count and stores state_ as
 * digest_, which HexDigest turns into text. From then on the object takes no more input.
 */
#include "zk/md5/md5.h"

#include <bit>
#include <cstring>

namespace zk {
namespace {

// Uses memcpy because p may point into caller data at an unaligned address. The shifts give the
// same value on other byte orders: bytes 01 02 00 00 load as 0x0201.
inline uint32_t LoadLittleEndian(const unsigned char* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void StoreLittleEndian(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// The count s must be 1 to 31, since a shift by 32 is undefined. The steps below use 4 to 23.
inline uint32_t RotateLeft(uint32_t v, int s)
{
    return (v << s) | (v >> (32 - s));
}

// Picks each bit from y where x is 1 and from z where x is 0.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return y ^ (z & (x ^ y)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    a = b + RotateLeft(a + x + t + Round(b, c, d), s);
}

// G's two terms never share a set bit, so they can be added one at a time:
// the term without b starts before the previous step has finished.
template <>
inline void Step<G>(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    a += x + t + (c & ~d);
    a = b + RotateLeft(a + (b & d), s);
}

} // namespace

MD5::MD5()
{
    Init();
}

MD5::MD5(std::string_view text)
{
    Init();
    Update(text.data(), static_cast<uint32_t>(text.size()));
    Finalize();
}

MD5::MD5(const void* bytes, uint32_t length)
{
    Init();
    Update(static_cast<const unsigned char*>(bytes), length);
    Finalize();
}

void MD5::Init()
{
    finalized_ = false;
    count_[0] = count_[1] = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
}

void MD5::Update(const char* bytes, uint32_t length)
{
    Update(reinterpret_cast<const unsigned char*>(bytes), length);
}

void MD5::Update(const unsigned char* bytes, uint32_t length)
{
    if (finalized_ || length == 0 || bytes == nullptr)
        return;
    // count_ holds bits, so the shift gives bytes and the mask gives the fill of buffer_: 560 bits
    // are 70 bytes, so index is 6.
    uint32_t index = (count_[0] >> 3) & 0x3f;
    const uint32_t bits = length << 3;
    count_[0] += bits;
    // An unsigned sum smaller than what was added has wrapped, so a carry goes to the high word.
    if (count_[0] < bits)
        ++count_[1];
    // Adds the three top bits that length << 3 loses: 0x20000000 bytes add 0 to the low word and 1
    // here.
    count_[1] += length >> 29;

    const uint32_t room = 64 - index;
    uint32_t done = 0;
    if (length >= room) {
        std::memcpy(buffer_ + index, bytes, room);
        Transform(buffer_);
        // Further blocks are read straight from the input while 64 bytes remain. With an empty
        // buffer and 130 bytes, the first block goes through buffer_, the loop takes the one at
        // 64, and 2 bytes are kept.
        for (done = room; done + 63 < length; done += 64)
            Transform(bytes + done);
        index = 0;
    }
    std::memcpy(buffer_ + index, bytes + done, length - done);
}

MD5& MD5::Finalize()
{
    if (finalized_)
        return *this;
    // Saved before the padding goes in, because Update counts those bytes as well.
    unsigned char bitCount[8];
    StoreLittleEndian(bitCount, count_[0]);
    StoreLittleEndian(bitCount + 4, count_[1]);

    static const unsigned char padding[64] = {0x80};
    const uint32_t index = (count_[0] >> 3) & 0x3f;
    // Pads to 56 bytes into a block, leaving 8 for the count. After 55 bytes that takes 1 byte;
    // after 56 it takes 64 and runs into another block, so the 0x80 byte is always added.
    Update(padding, index < 56 ? 56 - index : 120 - index);
    Update(bitCount, 8);

    for (int i = 0; i < 4; ++i)
        StoreLittleEndian(digest_ + 4 * i, state_[i]);
    std::memset(buffer_, 0, sizeof buffer_);
    count_[0] = count_[1] = 0;
    // Set after the padding, since Update ignores input once this is true.
    finalized_ = true;
    return *this;
}

std::string MD5::HexDigest() const
{
    if (!finalized_)
        return {};
    static const char digits[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The high half comes first, so byte 0xd4 becomes "d4".
        hex[2 * i] = digits[digest_[i] >> 4];
        hex[2 * i + 1] = digits[digest_[i] & 0xf];
    }
    return hex;
}

void MD5::Transform(const unsigned char* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLittleEndian(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    // The four variables change roles from step to step, which saves moving them. Each step reads
    // what the one before it wrote, so the order is fixed.
    Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
    Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
    Step<F>(c, d, a, b, x[2], 17, 0x242070db);
    Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
    Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
    Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
    Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
    Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
    Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
    Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
    Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
    Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
    Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
    Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
    Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
    Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

    // The later rounds take the words in other orders, modulo 16: this one starts at 1 and goes on
    // by 5, the next starts at 5 and goes on by 3, the last starts at 0 and goes on by 7.
    Step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
    Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
    Step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
    Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    Step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
    Step<G>(d, a, b, c, x[10], 9, 0x02441453);
    Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
    Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
    Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
    Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
    Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
    Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
    Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
    Step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
    Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
    Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
    Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
    Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
    Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
    Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
    Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
    Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
    Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
    Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
    Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
    Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
    Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
    Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
    Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
    Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

    Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
    Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
    Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
    Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
    Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
    Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
    Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
    Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
    Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
    Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
    Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
    Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
    Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
    Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

    // The result is added to the state the block started from, so blocks must be processed in
    // input order.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

std::string MD5Hex(const void* bytes, uint32_t length)
{
    return MD5(bytes, length).HexDigest();
}

std::string MD5HexOfText(std::string_view text)
{
    return MD5(text).HexDigest();
}

} // namespace zk
