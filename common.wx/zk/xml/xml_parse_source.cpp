#include "zk/xml/xml_parse_source.h"

#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_tree_node.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>

namespace zk {
namespace {

// An empty value is present, not absent: its view needs a place.
constexpr wchar_t kEmptyText[] = L"";

bool IsNameDelimiter(uint32_t c)
{
    switch (c) {
    case '\t': case '\n': case '\r': case ' ': case '/': case '<': case '=': case '>':
        return true;
    default:
        return false;
    }
}

void CountLinesAndColumns(const wchar_t* text, size_t size, XmlParseResult& result)
{
    int32_t line = 1;
    int32_t column = 1;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == L'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    result.line = line;
    result.column = column;
}

} // namespace

bool XmlWideSource::Value(size_t begin, size_t end, XmlText& value, size_t& badPosition)
{
    value = {text_ + begin, end - begin};
    wchar_t* const text = text_ + begin;
    const size_t count = end - begin;
    if (std::wmemchr(text, L'&', count) == nullptr)
        return true;
    if (std::wmemchr(text, L'\n', count) == nullptr)
        decodedWithoutLineFeed_.emplace_back(begin, count);
    else
        decoded_.emplace_back(begin, std::wstring(text, count));
    size_t bad = 0;
    size_t size = count;
    const bool decoded = DecodeXmlEntities(text, size, &bad);
    value.size = static_cast<uint32_t>(size);
    if (!decoded)
        badPosition = begin + bad;
    return decoded;
}

bool XmlWideSource::NameAt(std::wstring_view name, size_t position) const
{
    if (size_ - position < name.size() || !XmlNamesEqual({text_ + position, name.size()}, name))
        return false;
    return IsNameDelimiter(static_cast<uint32_t>(text_[position + name.size()]));
}

void XmlWideSource::Locate(size_t position, XmlParseResult& result) const
{
    const size_t end = std::min(position, size_);
    std::wstring original(text_, end);
    for (const auto& [at, size] : decodedWithoutLineFeed_) {
        if (at < end)
            std::fill_n(original.begin() + static_cast<std::ptrdiff_t>(at), std::min(size, end - at), L' ');
    }
    for (const auto& [at, text] : decoded_) {
        if (at < end)
            original.replace(at, std::min(text.size(), end - at), text, 0, std::min(text.size(), end - at));
    }
    CountLinesAndColumns(original.data(), original.size(), result);
}

XmlUtf8Source::XmlUtf8Source(const char* text, size_t size, XmlParsedDocument& document, bool restorePictures)
    : text_(text), size_(size), document_(document), restorePictures_(restorePictures), names_(64), recent_(kRecentValues),
      wordValues_(std::make_unique<WordValue[]>(kWordValues))
{
}

namespace {

// The bytes of a run's first sixteen that belong to it, by its size: a
// load in place of shifts and branches on the size.
struct RunMask {
    uint64_t words[2];
};

constexpr uint64_t LowBytes(size_t count)
{
    return count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
}

constexpr auto kRunMasks = [] {
    std::array<RunMask, 17> masks{};
    for (size_t size = 0; size < masks.size(); ++size)
        masks[size] = {{LowBytes(size), size > 8 ? LowBytes(size - 8) : 0}};
    return masks;
}();

} // namespace

// The run helpers are inlined into every lookup: a call returning the key
// through memory costs more than the key.
[[gnu::always_inline]] inline XmlUtf8Source::RunKey XmlUtf8Source::KeyOf(size_t begin, size_t end) const
{
    RunKey key;
    key.size = end - begin;
    if (begin + kShortRun <= size_) {
        // Sixteen bytes are there to load; those past the run are masked off.
        std::memcpy(key.words, text_ + begin, kShortRun);
        const RunMask& mask = kRunMasks[std::min(key.size, kShortRun)];
        key.words[0] &= mask.words[0];
        key.words[1] &= mask.words[1];
    } else {
        std::memcpy(key.words, text_ + begin, key.size);
    }
    return key;
}

[[gnu::always_inline]] inline size_t XmlUtf8Source::HashOf(const RunKey& key)
{
    const uint64_t mixed = (key.words[0] * 0x9E3779B97F4A7C15u) ^ (key.words[1] * 0xC2B2AE3D27D4EB4Fu) ^ key.size;
    return static_cast<size_t>(mixed ^ (mixed >> 29));
}

[[gnu::always_inline]] inline bool XmlUtf8Source::SameRun(const RunKey& key, const char* bytes, const RunKey& other,
                                                          const char* otherBytes)
{
    return key == other && (key.size <= kShortRun || std::memcmp(bytes, otherBytes, key.size) == 0);
}

XmlText XmlUtf8Source::Decode(size_t begin, size_t end, bool& ampersand)
{
    const size_t count = end - begin;
    if (count == 0) {
        ampersand = false;
        return {kEmptyText, 0};
    }
    wchar_t* const out = document_.AllocateText(count);
    const auto* const in = reinterpret_cast<const unsigned char*>(text_ + begin);
    // Names and values are mostly ASCII: one widening loop without branches.
    uint32_t high = 0;
    uint32_t ampersands = 0;
    for (size_t i = 0; i < count; ++i) {
        high |= in[i];
        ampersands |= in[i] == '&' ? 1u : 0u;
        out[i] = static_cast<wchar_t>(in[i]);
    }
    ampersand = ampersands != 0;
    if (high < 0x80)
        return {out, count};
    const size_t size = DecodeUtf8Into({text_ + begin, count}, out, true);
    if (restorePictures_)
        RestoreControlPictures(out, size);
    document_.GiveBackText(count - size);
    return {out, size};
}

XmlText XmlUtf8Source::Name(size_t begin, size_t end)
{
    const RunKey key = KeyOf(begin, end);
    const size_t mask = names_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
        SharedName& slot = names_[i];
        if (slot.text.IsNull()) {
            bool ampersand = false;
            slot = {key, Decode(begin, end, ampersand), longNames_.size()};
            if (key.size > kShortRun)
                longNames_.append(text_ + begin, key.size);
            const XmlText text = slot.text;
            if (++nameCount_ * 2 > names_.size())
                GrowNames();
            return text;
        }
        if (SameRun(slot.key, longNames_.data() + slot.copy, key, text_ + begin))
            return slot.text;
    }
}

void XmlUtf8Source::GrowNames()
{
    std::vector<SharedName> names(names_.size() * 2);
    const size_t mask = names.size() - 1;
    for (const SharedName& name : names_) {
        if (name.text.IsNull())
            continue;
        size_t i = HashOf(name.key) & mask;
        while (!names[i].text.IsNull())
            i = (i + 1) & mask;
        names[i] = name;
    }
    names_ = std::move(names);
}

XmlText XmlUtf8Source::Raw(size_t begin, size_t end)
{
    bool ampersand = false;
    return Decode(begin, end, ampersand);
}

bool XmlUtf8Source::Value(size_t begin, size_t end, XmlText& value, size_t& badPosition)
{
    if (RepeatedWordValue(begin, end, value))
        return true;
    if (!RecentValueOf(begin, end, value, badPosition))
        return false;
    // A word's text is as long as its bytes only where each byte is a character.
    uint64_t bytes = 0;
    WordValue* const word = WordSlot(begin, end, bytes);
    if (word != nullptr && value.size == end - begin) {
        word->word = bytes;
        word->text = value.data;
    }
    return true;
}

inline bool XmlUtf8Source::RecentValueOf(size_t begin, size_t end, XmlText& value, size_t& badPosition)
{
    RecentValue* recent = nullptr;
    RunKey key;
    if (end - begin - 1 < kSharedValue) {
        key = KeyOf(begin, end);
        recent = &recent_[HashOf(key) & (kRecentValues - 1)];
        if (recent->key == key &&
            (key.size <= kShortRun ||
             std::memcmp(recent->rest, text_ + begin + kShortRun, key.size - kShortRun) == 0)) {
            value = recent->text;
            return true;
        }
    }
    bool ampersand = false;
    value = Decode(begin, end, ampersand);
    size_t size = value.size;
    size_t bad = 0;
    if (!ampersand || DecodeXmlEntities(const_cast<wchar_t*>(value.data), size, &bad)) {
        if (size != value.size)
            document_.GiveBackText(value.size - size);
        value.size = static_cast<uint32_t>(size);
        // Field by field: a whole entry built on the stack and copied stalls the copy's load.
        if (recent != nullptr) {
            recent->key = key;
            // The whole rest in place where the text holds it: a call would
            // cost more than the copy.
            if (key.size > kShortRun && begin + kSharedValue <= size_)
                std::memcpy(recent->rest, text_ + begin + kShortRun, sizeof recent->rest);
            else if (key.size > kShortRun)
                std::memcpy(recent->rest, text_ + begin + kShortRun, key.size - kShortRun);
            recent->text.data = value.data;
            recent->text.size = value.size;
        }
        return true;
    }
    badPosition = BadEntityAt(begin, end, bad);
    return false;
}

// The bad "&" is the how-manieth of the text as it came in; its byte is the
// same how-manieth "&" of the bytes. Kept out of Value, whose usual path
// then needs no frame for the text this builds.
size_t XmlUtf8Source::BadEntityAt(size_t begin, size_t end, size_t bad) const
{
    const std::string_view bytes(text_ + begin, end - begin);
    std::wstring original(bytes.size(), L'\0');
    original.resize(DecodeUtf8Into(bytes, original.data(), true));
    auto before = std::count(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(bad), L'&');
    size_t at = bytes.find('&');
    for (; before > 0; --before)
        at = bytes.find('&', at + 1);
    return begin + at;
}

bool XmlUtf8Source::NameAt(std::wstring_view name, size_t position) const
{
    // ASCII on both sides, the usual case, compares byte by byte; a
    // character beyond on either side goes the decoding way from the start.
    if (size_ - position >= name.size()) {
        size_t i = 0;
        for (; i < name.size(); ++i) {
            const uint32_t c = static_cast<unsigned char>(text_[position + i]);
            const auto expected = static_cast<uint32_t>(name[i]);
            if (c >= 0x80 || expected >= 0x80)
                break;
            if (c != expected && (c | 0x20) != (expected | 0x20))
                return false;
            if (c != expected && ((c | 0x20) < 'a' || (c | 0x20) > 'z'))
                return false;
        }
        if (i == name.size())
            return IsNameDelimiter(static_cast<unsigned char>(text_[position + i]));
    }
    const std::string_view bytes(text_, size_);
    size_t at = position;
    for (const wchar_t expected : name) {
        if (at >= size_)
            return false;
        char32_t code = 0;
        DecodeUtf8Character(bytes, at, code);
        auto c = static_cast<wchar_t>(code);
        if (restorePictures_)
            RestoreControlPictures(&c, 1);
        if (c != expected && !XmlNamesEqual({&c, 1}, {&expected, 1}))
            return false;
    }
    return IsNameDelimiter(static_cast<unsigned char>(text_[at]));
}

void XmlUtf8Source::Locate(size_t position, XmlParseResult& result) const
{
    // Counted on from what was lent: those bytes are the tree's now.
    const size_t end = std::min(position, size_);
    XmlTextPlace place;
    const size_t from = std::min(document_.LentText().Counted(place), end);
    place.Advance({text_ + from, end - from}, end - from);
    result.line = place.lineFeeds + 1;
    result.column = place.characters + 1;
}

} // namespace zk
