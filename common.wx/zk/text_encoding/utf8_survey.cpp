#include "zk/text_encoding/utf8_survey.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

// The longest UTF-8 sequence.
constexpr size_t kLongestCharacter = 4;

// The first byte at or after pos that is a NUL or no ASCII, size when none
// is: sixteen bytes at a time, as a list holds a few such bytes per line at
// most (the separators of its value tables).
size_t SkipPlainAscii(const char* bytes, size_t pos, size_t size)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; pos + 16 <= size; pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
        const int mask = _mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, zero)));
        if (mask != 0)
            return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (pos < size && static_cast<unsigned char>(bytes[pos]) - 1u < 0x7Fu)
        ++pos;
    return pos;
}

} // namespace

void Utf8Survey::Look(std::string_view bytes, bool last)
{
    const size_t size = bytes.size();
    // A sequence starting before whole has all its bytes here.
    const size_t whole = last ? size : size - std::min(size, kLongestCharacter - 1);
    size_t pos = next_;
    for (pos = SkipPlainAscii(bytes.data(), pos, size); pos < whole; pos = SkipPlainAscii(bytes.data(), pos, size)) {
        if (bytes[pos] == 0) {
            firstNul_ = std::min(firstNul_, pos);
            ++pos;
            continue;
        }
        const size_t start = pos;
        char32_t c = 0;
        if (!DecodeUtf8Character(bytes, pos, c) && firstMalformed_ == kNoMalformedByte)
            firstMalformed_ = start;
    }
    next_ = pos;
}

Utf8Survey SurveyUtf8(std::string_view bytes)
{
    Utf8Survey survey;
    survey.Look(bytes, true);
    return survey;
}

} // namespace zk
