#pragma once

// The text a parse reads, in one of two forms: wide text it owns and
// decodes in place, or the UTF-8 bytes of a file, whose names and values it
// decodes into the document's memory as it meets them. The tokenizer looks
// at markup alone, which is ASCII in both, so it runs unchanged over either;
// positions are indices into the source.

#include "zk/xml/xml_element.h"
#include "zk/xml/xml_error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zk {

class XmlWideSource {
public:
    using Char = wchar_t;
    // Names and values are views into the text: nothing to share.
    static constexpr bool kTextsInPlace = true;
    // Every tag is read token by token: the reference the one-pass reads
    // of a file are checked against.
    static constexpr bool kOnePassTags = false;

    // text[size] is a NUL.
    XmlWideSource(wchar_t* text, size_t size) : text_(text), size_(size) {}

    const wchar_t* Text() const { return text_; }
    size_t Size() const { return size_; }
    XmlText Name(size_t begin, size_t end) { return {text_ + begin, end - begin}; }
    XmlText Raw(size_t begin, size_t end) { return {text_ + begin, end - begin}; }
    // Entities decoded; a bad one answers false with the place of its "&".
    bool Value(size_t begin, size_t end, XmlText& value, size_t& badPosition);
    // The name stands at position, a delimiter after it.
    bool NameAt(std::wstring_view name, size_t position) const;
    // Line and column of a position, counted over the text as it came in.
    void Locate(size_t position, XmlParseResult& result) const;

private:
    wchar_t* text_;
    size_t size_;
    // Decoding works in place; what it overwrote is kept for the error
    // position. Only line feeds matter there, so a text without one keeps
    // just its place.
    std::vector<std::pair<size_t, std::wstring>> decoded_;
    std::vector<std::pair<size_t, size_t>> decodedWithoutLineFeed_;
};

// The decoded text of a file: its usual tags are read in one pass.
class XmlWideFileSource : public XmlWideSource {
public:
    static constexpr bool kOnePassTags = true;
    using XmlWideSource::XmlWideSource;
};

class XmlUtf8Source {
public:
    using Char = char;
    static constexpr bool kTextsInPlace = false;
    static constexpr bool kOnePassTags = true;

    // text[size] is a NUL; the bytes hold none before it. A plain file's
    // control pictures are restored; a document's entry has none to restore.
    XmlUtf8Source(const char* text, size_t size, XmlParsedDocument& document, bool restorePictures = true);

    const char* Text() const { return text_; }
    size_t Size() const { return size_; }
    // Names are decoded once per spelling and shared by every element.
    XmlText Name(size_t begin, size_t end);
    XmlText Raw(size_t begin, size_t end);
    bool Value(size_t begin, size_t end, XmlText& value, size_t& badPosition);
    // A value of a few bytes met before, looked up without a call: most
    // values of a list are such (kinds, units, digits) from a small set.
    [[gnu::always_inline]] bool RepeatedWordValue(size_t begin, size_t end, XmlText& value) const
    {
        uint64_t bytes = 0;
        const WordValue* const word = WordSlot(begin, end, bytes);
        if (word == nullptr || word->word != bytes)
            return false;
        value = {word->text, end - begin};
        return true;
    }
    bool NameAt(std::wstring_view name, size_t position) const;
    void Locate(size_t position, XmlParseResult& result) const;

private:
    // Value through the table of recent values alone.
    bool RecentValueOf(size_t begin, size_t end, XmlText& value, size_t& badPosition);
    // The characters of text_[begin, end) with control pictures restored;
    // ampersand tells whether an "&" is among them.
    XmlText Decode(size_t begin, size_t end, bool& ampersand);
    // The place of the bad-th character's "&" of text_[begin, end) decoded.
    [[gnu::cold, gnu::noinline]] size_t BadEntityAt(size_t begin, size_t end, size_t bad) const;
    void GrowNames();

    // Runs are keyed by their size and first 16 bytes in two words: the
    // usual names and short values are hashed and compared without a call,
    // longer ones compare the rest of their bytes.
    static constexpr size_t kShortRun = 16;
    // Longer values are seldom met again.
    static constexpr size_t kSharedValue = 64;
    static constexpr size_t kRecentValues = 1024;
    // Values of up to a word's bytes are keyed by the word alone: with no
    // NUL among the bytes, the bytes masked off past the value tell its size.
    static constexpr size_t kWordValue = 8;
    // A list's few hundred such spellings seldom share a slot among 2048.
    static constexpr unsigned kWordBits = 11;
    static constexpr size_t kWordValues = size_t{1} << kWordBits;
    struct RunKey {
        uint64_t words[2] = {0, 0};
        size_t size = 0;
        bool operator==(const RunKey& other) const
        {
            return size == other.size && words[0] == other.words[0] && words[1] == other.words[1];
        }
    };
    RunKey KeyOf(size_t begin, size_t end) const;
    static size_t HashOf(const RunKey& key);
    static bool SameRun(const RunKey& key, const char* bytes, const RunKey& other, const char* otherBytes);

    // The tables keep copies of the bytes past a key's: the text they came
    // from may be lent to the tree once passed.
    struct SharedName {
        RunKey key;
        // Null while the slot is free.
        XmlText text;
        // Where the bytes of a long name stand in longNames_.
        size_t copy = 0;
    };
    // Short values met again (keys, kinds, small numbers) share the text
    // they were decoded to the last time: a small table by the bytes' hash.
    struct RecentValue {
        RunKey key;
        XmlText text;
        char rest[kSharedValue - kShortRun];
    };

    struct WordValue {
        uint64_t word = 0;
        const wchar_t* text = nullptr;
    };

    // The slot of the value's word, with the word; none for a longer or
    // empty value, or one too near the end to load a word.
    [[gnu::always_inline]] WordValue* WordSlot(size_t begin, size_t end, uint64_t& bytes) const
    {
        const size_t count = end - begin;
        if (count - 1 >= kWordValue || begin + kWordValue > size_)
            return nullptr;
        std::memcpy(&bytes, text_ + begin, kWordValue);
        bytes &= ~uint64_t{0} >> (8 * (kWordValue - count));
        return &wordValues_[(bytes * 0x9E3779B97F4A7C15u) >> (64 - kWordBits)];
    }

    const char* text_;
    size_t size_;
    XmlParsedDocument& document_;
    bool restorePictures_;
    std::vector<SharedName> names_;
    size_t nameCount_ = 0;
    std::string longNames_;
    std::vector<RecentValue> recent_;
    std::unique_ptr<WordValue[]> wordValues_;
};

} // namespace zk
