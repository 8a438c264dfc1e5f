/*
 * Converts between UTF-16LE bytes, wide characters and UTF-8. Each direction tries a block of
 * units first, writes it in one go if it holds only simple characters, and otherwise falls back to
 * single characters, where surrogates are paired or replaced. The writing functions do not check
 * the room in their output, so callers must provide the full size beforehand; AppendUtf16Le gets
 * it from Utf16Length. A wide character is taken to hold a whole code point, not a UTF-16 unit.
 */
#include "zk/text_encoding/utf16.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zk {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// UTF-16LE units in the machine's order.
template <size_t N>
void LoadUnits(uint16_t (&chunk)[N], const unsigned char* in)
{
    // Copying avoids any demand on alignment: the text may start at an odd address.
    std::memcpy(chunk, in, sizeof chunk);
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& unit : chunk)
            unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
    }
}

} // namespace

std::wstring DecodeUtf16Le(std::string_view bytes)
{
    // The extra place is for the U+FFFD that a trailing odd byte produces.
    std::wstring text(bytes.size() / 2 + 1, L'\0');
    text.resize(DecodeUtf16LeInto(bytes, text.data()));
    return text;
}

size_t DecodeUtf16LeInto(std::string_view bytes, wchar_t* out, bool* sawNul)
{
    const size_t units = bytes.size() / 2;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    wchar_t* const begin = out;
    uint32_t zeros = 0;
    size_t i = 0;
    while (i < units) {
        // Runs without surrogates, the usual case, convert in loops the
        // compiler can vectorise.
        constexpr size_t kChunk = 64;
        if (units - i >= kChunk) {
            uint16_t chunk[kChunk];
            LoadUnits(chunk, in + 2 * i);
            uint16_t surrogates = 0;
            uint16_t nuls = 0;
            for (const uint16_t unit : chunk) {
                // The mask leaves the top five bits, which are 11011 for D800 to DFFF and for
                // nothing else.
                surrogates = static_cast<uint16_t>(surrogates + ((unit & 0xF800) == 0xD800));
                nuls = static_cast<uint16_t>(nuls + (unit == 0));
            }
            // Nothing has been written yet, so a block with a surrogate can be dropped. One
            // character is then converted singly and a block is tried again from the next
            // position.
            if (surrogates == 0) {
                for (size_t k = 0; k < kChunk; ++k)
                    out[k] = static_cast<wchar_t>(chunk[k]);
                zeros += nuls;
                out += kChunk;
                i += kChunk;
                continue;
            }
        }
        const char32_t unit = in[2 * i] | (in[2 * i + 1] << 8);
        ++i;
        zeros += unit == 0;
        // The subtraction is unsigned: units below D800 wrap to huge values, so one comparison
        // lets through everything outside D800 to DFFF.
        if (unit - 0xD800 >= 0x800) {
            *out++ = static_cast<wchar_t>(unit);
            continue;
        }
        // i already points behind the first unit, and the test against units keeps the read inside
        // the bytes. If no low surrogate follows, i stays, so that unit is decoded on its own:
        // D83D 0061 gives U+FFFD and "a".
        if (unit <= 0xDBFF && i < units) {
            const char32_t low = in[2 * i] | (in[2 * i + 1] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                *out++ = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        *out++ = kReplacement;
    }
    if (bytes.size() % 2 != 0)
        *out++ = kReplacement;
    if (sawNul != nullptr)
        *sawNul = zeros != 0;
    return static_cast<size_t>(out - begin);
}

// Three bytes per unit are enough: a unit alone takes at most three, a pair takes four for its two
// units, and a trailing odd byte takes the three of U+FFFD.
size_t DecodeUtf16LeToUtf8Into(std::string_view bytes, char* out, bool* sawNul)
{
    const size_t units = bytes.size() / 2;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* const begin = out;
    bool zeros = false;
    size_t i = 0;
    while (i < units) {
        // Runs of ASCII without NUL, nearly all of a document, narrow in
        // loops the compiler can vectorise; any other run goes one unit at
        // a time to its end.
        constexpr size_t kChunk = 32;
        const size_t end = std::min(units, i + kChunk);
        if (end - i == kChunk) {
            uint16_t chunk[kChunk];
            LoadUnits(chunk, in + 2 * i);
            uint16_t other = 0;
            // NUL counts as other although it is ASCII, so that it reaches the single loop, where
            // zeros is noted.
            for (const uint16_t unit : chunk)
                other |= static_cast<uint16_t>((unit == 0) | ((unit & 0xFF80) != 0));
            if (other == 0) {
                for (size_t k = 0; k < kChunk; ++k)
                    out[k] = static_cast<char>(chunk[k]);
                out += kChunk;
                i += kChunk;
                continue;
            }
        }
        while (i < end) {
            char32_t unit = in[2 * i] | (in[2 * i + 1] << 8);
            ++i;
            zeros |= unit == 0;
            if (unit - 0xD800 < 0x800) {
                // The bound is units and not end, since a pair may straddle two blocks. i can then
                // pass end by one, and the next block starts behind the pair. The 0 at the end of
                // the text is no low surrogate and leads to U+FFFD.
                const char32_t low = i < units ? char32_t(in[2 * i] | (in[2 * i + 1] << 8)) : 0;
                if (unit <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                } else {
                    unit = kReplacement;
                }
            }
            out = PutUtf8(out, unit);
        }
    }
    if (bytes.size() % 2 != 0)
        out = PutUtf8(out, kReplacement);
    if (sawNul != nullptr)
        *sawNul = zeros;
    return static_cast<size_t>(out - begin);
}

std::string EncodeUtf16Le(std::wstring_view text)
{
    std::string bytes;
    AppendUtf16Le(bytes, text);
    return bytes;
}

// Must agree with PutUtf16Le, as AppendUtf16Le sizes its buffer by it. Only 10000 to 10FFFF add a
// second unit: smaller values wrap in the subtraction, and larger ones count once, like the single
// U+FFFD written for them.
size_t Utf16Length(std::wstring_view text)
{
    size_t units = text.size();
    for (const wchar_t c : text)
        units += static_cast<uint32_t>(c) - 0x10000u <= 0xFFFFFu;
    return units;
}

char* PutUtf16Le(char* out, wchar_t c)
{
    auto put = [&out](char32_t unit) {
        out[0] = static_cast<char>(unit & 0xFF);
        out[1] = static_cast<char>(unit >> 8);
        out += 2;
    };
    auto code = static_cast<char32_t>(c);
    // Surrogate values match neither this range nor the next and end at the replacement.
    if (code < 0xD800 || (code > 0xDFFF && code <= 0xFFFF)) {
        put(code);
    } else if (code > 0xFFFF && code <= 0x10FFFF) {
        // What remains has at most 20 bits, so each half fits ten: 1F600 leaves F600, which splits
        // into 3D and 200 and gives D83D DE00.
        code -= 0x10000;
        put(0xD800 + (code >> 10));
        put(0xDC00 + (code & 0x3FF));
    } else {
        put(kReplacement);
    }
    return out;
}

void AppendUtf16Le(std::string& bytes, std::wstring_view text)
{
    const size_t start = bytes.size();
    // The whole growth happens here, before out is taken; a later resize could move the buffer and
    // leave out dangling.
    bytes.resize(start + 2 * Utf16Length(text));
    char* out = bytes.data() + start;
    size_t i = 0;
    while (i < text.size()) {
        // Runs below the surrogates, the usual case, convert in local arrays
        // the compiler can vectorise.
        constexpr size_t kChunk = 64;
        if (text.size() - i >= kChunk) {
            static_assert(sizeof(wchar_t) == sizeof(uint32_t));
            uint32_t chunk[kChunk];
            std::memcpy(chunk, text.data() + i, sizeof chunk);
            uint32_t wide = 0;
            // The limit also turns away E000 to FFFF and everything beyond. Those characters are
            // still converted correctly, only singly.
            for (const uint32_t c : chunk)
                wide |= c >= 0xD800;
            if (wide == 0) {
                uint8_t encoded[2 * kChunk];
                for (size_t k = 0; k < kChunk; ++k) {
                    // Splitting by shifts puts the low byte first whatever the byte order of the
                    // machine.
                    encoded[2 * k] = static_cast<uint8_t>(chunk[k]);
                    encoded[2 * k + 1] = static_cast<uint8_t>(chunk[k] >> 8);
                }
                std::memcpy(out, encoded, sizeof encoded);
                out += sizeof encoded;
                i += kChunk;
                continue;
            }
        }
        out = PutUtf16Le(out, text[i++]);
    }
}

} // namespace zk
