#pragma once

#include <cstdint>

namespace zk {

// Exact orderings: -1, 0 or 1. Mixed signedness orders a negative signed
// value below every unsigned one.
int CompareInt64(int64_t a, int64_t b);
int CompareUInt64(uint64_t a, uint64_t b);
int CompareInt64UInt64(int64_t a, uint64_t b);
int CompareUInt64Int64(uint64_t a, int64_t b);
int SignumInt64(int64_t a);

bool IsNonZero64(uint64_t a);
int64_t MaxInt64(int64_t a, int64_t b);
int64_t MinInt64(int64_t a, int64_t b);
uint64_t MaxUInt64(uint64_t a, uint64_t b);
uint64_t MinUInt64(uint64_t a, uint64_t b);

// |a| as unsigned, so the smallest int64 has an answer.
uint64_t AbsInt64(int64_t a);
// |a - b| without overflow.
uint64_t AbsDifferenceInt64(int64_t a, int64_t b);
uint64_t AbsDifferenceUInt64(uint64_t a, uint64_t b);

// Reads the low n bits (2 <= n <= 63) as a signed number of that width; the
// flag is set when the bits above do not agree with that reading. Other
// widths give the value unchanged.
int64_t SignExtendBits(unsigned n, uint64_t value, bool* overflow = nullptr);

uint64_t BitMask64(unsigned width, unsigned shift);
uint64_t ExtractBits64(uint64_t value, unsigned shift, unsigned width);
bool SetBitField64(uint64_t& word, unsigned shift, unsigned width, uint64_t value);
bool SetBit64(uint64_t& word, unsigned bit, bool set);
bool SetMask64(uint64_t& word, uint64_t mask, bool set);
bool TestBit64(uint64_t value, unsigned n);

uint8_t ReverseBits8(uint8_t value);
uint64_t ReverseBits64(uint64_t value);
uint64_t ReverseBytes64(uint64_t value);
uint64_t ReverseNibbles64(uint64_t value);
uint64_t ReverseWords64(uint64_t value);

uint64_t MakeUInt64(uint32_t high, uint32_t low);
int PopCount64(uint64_t a);
int ClearBitCount64(uint64_t a);
bool Parity64(uint64_t a);
bool IsPowerOfTwo64(uint64_t a);
int HighestBitIndex64(uint64_t a, int fallback);
uint64_t HighestBitValue64(uint64_t a, uint64_t fallback);
int LowestBitIndex64(uint64_t a, int fallback);
uint64_t LowestBitValue64(uint64_t a, uint64_t fallback);
uint64_t MergeBits64(uint64_t a, uint64_t b, uint64_t mask);

} // namespace zk
