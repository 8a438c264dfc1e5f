#pragma once

#include "zk/value/number_parse.h"
#include "zk/value/variant_kind.h"

#include <cstdint>
#include <string>

namespace zk {

// The value texts of files and properties, parsed with the statuses of
// VariantValue. Strict parsing wants the whole text to be the number (a text
// without digits, such as "0x" or blanks, is TrailingCharacters and leaves
// out alone); a lenient parse of an absent or empty text succeeds and leaves
// out alone.
// Base 10 for signed integers; unsigned ones also read "#ff" and "0xff" and
// negate "-1" modulo 2^64. Doubles use the thread's decimal point and read
// "inf", "nan", "1.#INF" and "-1.#IND".
VariantError ParseInt64Status(const wchar_t* text, int64_t& out, bool strict);
VariantError ParseUInt64Status(const wchar_t* text, uint64_t& out, bool strict);
VariantError ParseDoubleStatus(const wchar_t* text, double& out, bool strict);
// A zero inside the text counts as a character after the number.
VariantError ParseInt64Status(SizedText text, int64_t& out, bool strict);
VariantError ParseUInt64Status(SizedText text, uint64_t& out, bool strict);
VariantError ParseDoubleStatus(SizedText text, double& out, bool strict);

} // namespace zk
