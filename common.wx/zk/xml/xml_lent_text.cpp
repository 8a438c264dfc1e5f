#include "zk/xml/xml_lent_text.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

// Sixteen bytes at a time: a document's text is counted as it is lent, and
// a byte loop would cost a tenth of the parse.
size_t CountLineFeeds(const char* bytes, size_t size)
{
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__)
    constexpr size_t kLanes = 16;
    const __m128i feed = _mm_set1_epi8('\n');
    while (size - i >= kLanes) {
        // A match is -1, so each lane counts its line feeds up, for fewer
        // rounds than a byte overflows in; a sum of absolute differences
        // adds the lanes up.
        const size_t rounds = std::min<size_t>((size - i) / kLanes, 255);
        __m128i lanes = _mm_setzero_si128();
        for (size_t round = 0; round < rounds; ++round, i += kLanes) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, feed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < size; ++i)
        count += bytes[i] == '\n' ? 1 : 0;
    return count;
}

} // namespace

size_t XmlTextPlace::Advance(std::string_view bytes, size_t stop)
{
    stop = std::min(stop, bytes.size());
    size_t at = 0;
    // Characters are only counted on the last line: the lines before it
    // are counted by their line feeds alone.
    if (const void* found = ::memrchr(bytes.data(), '\n', stop); found != nullptr) {
        const size_t feed = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
        lineFeeds += static_cast<int32_t>(CountLineFeeds(bytes.data(), feed + 1));
        characters = 0;
        at = feed + 1;
    }
    while (at < stop) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
        } else {
            char32_t c = 0;
            DecodeUtf8Character(bytes, at, c);
        }
        ++characters;
    }
    return at;
}

XmlLentText::XmlLentText(std::string text) : size_(text.size())
{
    // The spare capacity made part of the string, so it may be written.
    text.resize(text.capacity());
    text_ = std::move(text);
    spare_ = size_ + 1;
}

std::byte* XmlLentText::Lend(size_t size)
{
    if (text_.empty())
        return nullptr;
    // Lent only once the tree outgrows the text it has passed, judged over
    // a part of the text: a file of a few long values, as an oscilloscope's
    // samples are, keeps a small tree and frees its text after the parse.
    asked_ += size;
    if (passed_ < size_ / kJudgedPart || asked_ < passed_)
        return nullptr;
    const auto aligned = [this](size_t offset) {
        const auto address = reinterpret_cast<uintptr_t>(text_.data() + offset);
        return offset + ((alignof(void*) - address % alignof(void*)) % alignof(void*));
    };
    if (const size_t at = aligned(spare_); at + size <= text_.size()) {
        spare_ = at + size;
        return At(at);
    }
    const size_t at = aligned(lent_);
    if (at + size > passed_)
        return nullptr;
    lent_ = at + size;
    if (counted_ < lent_)
        counted_ += place_.Advance({text_.data() + counted_, passed_ - counted_}, lent_ - counted_);
    return At(at);
}

void XmlLentText::EndParse()
{
    if (lent_ == 0 && spare_ == size_ + 1)
        std::string().swap(text_);
}


} // namespace zk
