/*
 * Converts between UTF-8 and wide strings that hold one code point per wchar_t. DecodeOne alone
 * judges what is well-formed; the bulk decoder, the single-character decoder and both checks step
 * through it, so they agree on how many bytes a bad sequence takes. DecodeUtf8Into tries 32 bytes,
 * then sixteen where SSE2 is there, before it falls back to DecodeOne. The other way, WideToUtf8
 * adds up the exact size first and lets PutUtf8 write everything beyond ASCII.
 */
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

constexpr char32_t kReplacementCodePoint = 0xFFFD;
// Lies above U+10FFFF, so no decoded value can equal it. U+FFFD could not serve as the mark,
// because the text may hold it well-formed as EF BF BD.
constexpr char32_t kMalformed = 0xFFFFFFFF;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes one sequence at bytes[pos]; advances pos past what was consumed.
// A sequence that is not valid UTF-8 answers kMalformed.
char32_t DecodeOne(std::string_view bytes, size_t& pos)
{
    // pos moves on even when the lead turns out bad, so a caller's loop gets ahead on each call.
    // pos must be inside bytes, as it is not checked here.
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80)
        return lead;

    int trailing = 0;
    char32_t value = 0;
    // The smallest value that needs this length. It exposes overlong forms: C0 AF decodes to 0x2F,
    // which is below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        trailing = 1; value = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        trailing = 2; value = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        trailing = 3; value = lead & 0x07; minimum = 0x10000;
    } else {
        return kMalformed;
    }

    for (int i = 0; i < trailing; ++i) {
        if (pos >= bytes.size())
            return kMalformed;
        const auto next = static_cast<unsigned char>(bytes[pos]);
        // The byte that breaks the sequence is not consumed and gets decoded afresh: E2 82 78
        // gives one malformed sequence and then the letter x.
        if ((next & 0xC0) != 0x80)
            return kMalformed;
        // Each trailing byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
        ++pos;
    }
    // Tested only after the trailing bytes are consumed, so ED A0 80 counts as one malformed
    // sequence and not as three.
    if (value < minimum || value > 0x10FFFF || IsSurrogate(value))
        return kMalformed;
    return value;
}

#if defined(__SSE2__)
constexpr size_t kBlock = 16;

// Widens all sixteen bytes at in into out and answers how many lead the
// block before the first beyond ASCII; zeros counts the NULs among those.
size_t WidenPlainRun(const char* in, wchar_t* out, size_t& zeros)
{
    // The two rounds of unpacking make 32-bit lanes, so the four stores fill sixteen characters
    // only at this size.
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i low = _mm_unpacklo_epi8(block, zero);
    const __m128i high = _mm_unpackhi_epi8(block, zero);
    auto* const to = reinterpret_cast<__m128i*>(out);
    // All sixteen are stored even when the run is shorter. The caller must have sixteen bytes left
    // and room for as many characters; what lies past the run is overwritten by later steps or cut
    // off by the returned count.
    _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high, zero));
    // The extra bit 16 ends the search in a block of pure ASCII, giving a run of 16; without it
    // the mask would be 0, for which __builtin_ctz is undefined.
    const auto beyond = static_cast<unsigned>(_mm_movemask_epi8(block)) | (1u << kBlock);
    const auto run = static_cast<unsigned>(__builtin_ctz(beyond));
    // NULs past the run are masked off, as they are counted when the decoder reaches them. A run
    // of 5 keeps the bits of 0x1F.
    const auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero))) & ((1u << run) - 1);
    zeros += static_cast<size_t>(__builtin_popcount(nuls));
    return run;
}
#endif

} // namespace

char* PutUtf8(char* out, char32_t c)
{
    // Replaced before the length is chosen, so a bad value takes the three-byte branch and comes
    // out as EF BF BD.
    if (c > 0x10FFFF || IsSurrogate(c))
        c = kReplacementCodePoint;
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string WideToUtf8(std::wstring_view text)
{
    // Sized in a first pass, so the bytes are written once into their place.
    size_t size = 0;
    for (const wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        // Must agree with PutUtf8 for each value, or the second pass would run past out.
        // Surrogates fall under three bytes by their range; values beyond U+10FFFF are counted as
        // three because they become U+FFFD.
        size += code < 0x80 ? 1 : code < 0x800 ? 2 : (code < 0x10000 || code > 0x10FFFF) ? 3 : 4;
    }
    std::string out(size, '\0');
    // Each character takes at least one byte, so equal totals mean that all are ASCII. Empty text
    // ends here too.
    if (size == text.size()) {
        for (size_t i = 0; i < size; ++i)
            out[i] = static_cast<char>(text[i]);
        return out;
    }
    // Stored in place: most characters of a mixed text are still ASCII.
    char* to = out.data();
    for (const wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        if (code < 0x80) {
            *to++ = static_cast<char>(code);
            continue;
        }
        to = PutUtf8(to, static_cast<char32_t>(code));
    }
    return out;
}

std::wstring Utf8ToWide(std::string_view bytes)
{
    // One character at most comes from each byte, so this length is enough; the resize then cuts
    // it to what was written.
    std::wstring out(bytes.size(), L'\0');
    out.resize(DecodeUtf8Into(bytes, out.data(), true));
    return out;
}

size_t DecodeUtf8Into(std::string_view bytes, wchar_t* out, bool replace, size_t* nuls, size_t* firstMalformed)
{
    wchar_t* const begin = out;
    size_t zeros = 0;
    size_t malformed = kNoMalformedByte;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII, the usual case, convert in loops the compiler can
        // vectorise.
        constexpr size_t kChunk = 32;
        if (bytes.size() - pos >= kChunk) {
            uint8_t chunk[kChunk];
            std::memcpy(chunk, bytes.data() + pos, kChunk);
            // The OR of all bytes reaches 0x80 as soon as one byte has its top bit set. The count
            // of NULs is at most 32 and fits its byte.
            uint8_t high = 0;
            uint8_t nul = 0;
            for (const uint8_t byte : chunk) {
                high |= byte;
                nul = static_cast<uint8_t>(nul + (byte == 0));
            }
            // Nothing has been written or advanced before this test, so a mixed chunk is simply
            // taken up again at the same pos by the smaller steps.
            if (high < 0x80) {
                for (size_t k = 0; k < kChunk; ++k)
                    out[k] = static_cast<wchar_t>(chunk[k]);
                zeros += nul;
                out += kChunk;
                pos += kChunk;
                continue;
            }
        }
#if defined(__SSE2__)
        // Text with a character beyond ASCII every few bytes (the pictures
        // separating a value table's entries): the plain run before it in
        // one step of sixteen bytes.
        if (bytes.size() - pos >= kBlock) {
            const size_t run = WidenPlainRun(bytes.data() + pos, out, zeros);
            out += run;
            pos += run;
            // A full block may end right at the end of bytes, so the loop condition has to be
            // tested before DecodeOne reads. After a shorter run, which may be 0, pos stands on a
            // byte beyond ASCII and DecodeOne takes it in this same round.
            if (run == kBlock)
                continue;
        }
#endif
        // Kept because DecodeOne moves pos, and the offset reported is that of the sequence's
        // first byte.
        const size_t start = pos;
        const char32_t c = DecodeOne(bytes, pos);
        if (c == kMalformed) {
            if (malformed == kNoMalformedByte)
                malformed = start;
            // Characters before the bad byte stay in out and their NULs stay counted, though the
            // answer is then kMalformedUtf8 and no length.
            if (!replace)
                break;
            *out++ = static_cast<wchar_t>(kReplacementCodePoint);
            continue;
        }
        zeros += c == 0;
        *out++ = static_cast<wchar_t>(c);
    }
    if (nuls != nullptr)
        *nuls = zeros;
    if (firstMalformed != nullptr)
        *firstMalformed = malformed;
    if (!replace && malformed != kNoMalformedByte)
        return kMalformedUtf8;
    return static_cast<size_t>(out - begin);
}

bool DecodeUtf8Character(std::string_view bytes, size_t& pos, char32_t& c)
{
    c = DecodeOne(bytes, pos);
    if (c != kMalformed)
        return true;
    c = kReplacementCodePoint;
    return false;
}

bool IsValidUtf8(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (DecodeOne(bytes, pos) == kMalformed)
            return false;
    }
    return true;
}

bool HoldsMultibyteUtf8(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size()) {
        const char32_t c = DecodeOne(bytes, pos);
        // kMalformed is itself above 0x80, so it has to be ruled out first or any bad byte would
        // count as a multibyte character.
        if (c != kMalformed && c >= 0x80)
            return true;
    }
    return false;
}

} // namespace zk
