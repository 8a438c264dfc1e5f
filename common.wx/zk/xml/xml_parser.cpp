#include "zk/xml/xml_parser.h"

#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/utf8_survey.h"
#include "zk/xml/xml_element.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_parse_source.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

enum class TokenType {
    kText,
    kQuoted,
    kTagStart,
    kEndTagStart,
    kTagEnd,
    kEquals,
    kDeclarationStart,
    kShortClose,
    kClearSection,
    kEndOfData,
};

struct Token {
    TokenType type = TokenType::kEndOfData;
    size_t begin = 0;   // first character, the quote of a quoted text
    size_t end = 0;     // past the last character, the closing quote included
    uint8_t clearTag = 0;
};

// The character's code, a byte's without its sign.
uint32_t CodeOf(wchar_t c)
{
    return static_cast<uint32_t>(c);
}
uint32_t CodeOf(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename Char>
bool IsXmlBlank(Char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters that may end a text token: NUL (the end), blanks, "<", "=",
// ">" and "/".
constexpr bool kMayEndText[128] = {
    true, false, false, false, false, false, false, false, false, true, true, false, false, true, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, true,
    false, false, false, false, false, false, false, false, false, false, false, false, true, true, true, false,
};

// Bytes that end a name in a start tag: those that end a text token, and
// "/" whether or not ">" follows (a name holding one takes the token path).
constexpr auto kEndsNameByte = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : std::string_view("\0\t\n\r <=>/", 10))
        ends[c] = true;
    return ends;
}();

// Bytes that stop the look for a value's closing quote: either quote, "<"
// (a quote is only closed before the next tag) and the NUL at the end.
constexpr auto kEndsQuotedByte = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : std::string_view("\0\"'<", 4))
        ends[c] = true;
    return ends;
}();

// Whether the character is one of those a byte table marks.
template <typename Char>
bool IsMarked(const std::array<bool, 256>& table, Char c)
{
    const uint32_t code = CodeOf(c);
    return code < 256 && table[code];
}

#if defined(__SSE2__)
// Lanes of one character each, compared with c.
template <typename Char>
__m128i LanesEqual(__m128i lanes, Char c)
{
    static_assert(sizeof(Char) == 1 || sizeof(Char) == 4);
    if constexpr (sizeof(Char) == 1)
        return _mm_cmpeq_epi8(lanes, _mm_set1_epi8(c));
    else
        return _mm_cmpeq_epi32(lanes, _mm_set1_epi32(static_cast<int>(c)));
}

// Lanes holding a blank.
template <typename Char>
__m128i BlankLanes(__m128i lanes)
{
    return _mm_or_si128(_mm_or_si128(LanesEqual(lanes, Char(' ')), LanesEqual(lanes, Char('\n'))),
                        _mm_or_si128(LanesEqual(lanes, Char('\t')), LanesEqual(lanes, Char('\r'))));
}
#endif

// The first character at or after i that stops the look for a closing
// quote, where no NUL stands before size: sixteen bytes at a time while
// that many are left, the values of a list being mostly longer than a few
// characters. With entities, "&" stops it too, so that a value without one
// is known to need no decoding.
template <bool kEntities, typename Char>
size_t FindQuotedStop(const Char* text, size_t i, size_t size)
{
#if defined(__SSE2__)
    constexpr size_t kLanes = 16 / sizeof(Char);
    for (; i + kLanes <= size; i += kLanes) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i stops = _mm_or_si128(_mm_or_si128(LanesEqual(lanes, Char('"')), LanesEqual(lanes, Char('\''))),
                                     LanesEqual(lanes, Char('<')));
        if constexpr (kEntities)
            stops = _mm_or_si128(stops, LanesEqual(lanes, Char('&')));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / sizeof(Char);
    }
#endif
    while (!IsMarked(kEndsQuotedByte, text[i]) && (!kEntities || text[i] != '&'))
        ++i;
    return i;
}

template <typename Char>
bool EndsName(Char c)
{
    return IsMarked(kEndsNameByte, c);
}

// The first character at or after i that ends a name, where no NUL stands
// before size: in bytes a lane compare per stop, as names end at lengths a
// branch per byte keeps guessing wrong. Four wide characters at a time do
// not pay for the compares.
template <typename Char>
[[gnu::always_inline]] inline size_t FindNameEnd(const Char* text, size_t i, size_t size)
{
#if defined(__SSE2__)
    if constexpr (sizeof(Char) == 1) {
        constexpr size_t kLanes = 16;
        for (; i + kLanes <= size; i += kLanes) {
            const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const __m128i marks =
                _mm_or_si128(_mm_or_si128(LanesEqual(lanes, Char('<')), LanesEqual(lanes, Char('='))),
                             _mm_or_si128(LanesEqual(lanes, Char('>')), LanesEqual(lanes, Char('/'))));
            const int mask = _mm_movemask_epi8(_mm_or_si128(BlankLanes<Char>(lanes), marks));
            if (mask != 0)
                return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    while (!EndsName(text[i]))
        ++i;
    return i;
}

// The first character at or after i that is no blank, where no NUL stands
// before size: in bytes a line break and its indent at a time; wide
// characters one by one, as in FindNameEnd.
template <typename Char>
[[gnu::always_inline]] inline size_t SkipBlanks(const Char* text, size_t i, size_t size)
{
#if defined(__SSE2__)
    if constexpr (sizeof(Char) == 1) {
        constexpr size_t kLanes = 16;
        constexpr unsigned kAllLanes = 0xFFFF;
        for (; i + kLanes <= size; i += kLanes) {
            const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(BlankLanes<Char>(lanes))) & kAllLanes;
            if (others != 0)
                return i + static_cast<size_t>(__builtin_ctz(others));
        }
    }
#endif
    while (IsXmlBlank(text[i]))
        ++i;
    return i;
}

// The second characters of the clear tags' openings.
template <typename Char>
bool MayOpenClearSection(Char c)
{
    return c == '!' || c == 'p' || c == 'P' || c == 's' || c == 'S';
}

uint32_t FoldAscii(uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

template <typename Char>
bool StartsWithFolded(const Char* text, std::wstring_view prefix)
{
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] == 0 || FoldAscii(CodeOf(text[i])) != FoldAscii(CodeOf(prefix[i])))
            return false;
    }
    return true;
}

constexpr size_t kNoClearTag = std::size(kXmlClearTags);

// Whether "<name>" with a name of that length may open a clear section
// ("<PRE>", "<Script>"): most names are too long or too short to be one.
constexpr bool MayBeClearName(size_t length)
{
    for (const XmlClearTag& tag : kXmlClearTags) {
        if (tag.opening.back() == L'>' && tag.opening.size() == length + 2)
            return true;
    }
    return false;
}

// The clear tag whose opening stands at the "<" there, kNoClearTag for none.
// Inlined: it runs at every "<" and most tags fail on their second character.
template <typename Char>
[[gnu::always_inline]] inline size_t ClearTagAt(const Char* at)
{
    for (size_t tag = 0; MayOpenClearSection(at[1]) && tag < std::size(kXmlClearTags); ++tag) {
        // Most tags ("<parameter", "<property") fail on the second character.
        if (FoldAscii(CodeOf(at[1])) != FoldAscii(CodeOf(kXmlClearTags[tag].opening[1])))
            continue;
        if (StartsWithFolded(at, kXmlClearTags[tag].opening))
            return tag;
    }
    return kNoClearTag;
}

} // namespace

template <typename Source>
class XmlParser {
public:
    using Char = typename Source::Char;

    XmlParser(XmlParsedDocument* document, Source& source)
        : document_(document), source_(source), text_(source.Text()), size_(source.Size())
    {
        document_->AddUser();
    }
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;
    ~XmlParser()
    {
        // Elements left on the stacks by a failed parse go before the document.
        for (XmlElement* child : children_)
            XmlTreeNode::Adopt(child);
        XmlParsedDocument::RemoveUser(document_);
    }

    XmlTreeNode Parse(std::wstring_view expectedRoot, XmlParseResult& result);

private:
    Token Next();
    void ScanText(Token& token);
    XmlElement* NewElement(XmlElement* parent, XmlText name, bool declaration);
    bool ParseTag(XmlElement& element, bool& complete);
    enum class PlainTag { kUnsure, kOpen, kComplete, kFailed };
    PlainTag ReadPlainAttributes();
    enum class PlainName { kNone, kStart, kEnd };
    struct KnownName;
    PlainName ReadPlainTagName(size_t& begin, size_t& end, const KnownName* opening, const KnownName* closing,
                               bool& known);
    // A list repeats its names: an element's name mostly is the one met last
    // at its depth, an attribute's the one met last at its place in a start
    // tag. The bytes are compared with those before any lookup; they are
    // kept, as the text they stood in may be lent to the tree once passed.
    static constexpr size_t kKnownBytes = 64;
    struct KnownName {
        size_t size = 0;
        XmlText text;
        alignas(16) char bytes[kKnownBytes];
    };
    // Compared a word at a time in place: names are too short for a call to
    // pay.
    [[gnu::always_inline]] bool Repeats(const KnownName& known, size_t begin, size_t end) const
    {
        if (known.size != end - begin || known.text.IsNull())
            return false;
        const char* const a = known.bytes;
        const auto* const b = reinterpret_cast<const char*>(text_ + begin);
        const size_t bytes = known.size * sizeof(Char);
#if defined(__SSE2__)
        // Sixteen bytes at once where the run has that many before the
        // text's end, its NUL included; a shorter run's lanes past it are
        // not looked at.
        constexpr size_t kBlock = 16;
        const size_t readable = (size_ + 1) * sizeof(Char);
        if (bytes <= kBlock && begin * sizeof(Char) + kBlock <= readable) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
            const unsigned wanted = (1u << bytes) - 1;
            return (equal & wanted) == wanted;
        }
#endif
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= bytes; i += sizeof(uint64_t)) {
            uint64_t x = 0;
            uint64_t y = 0;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y)
                return false;
        }
        for (; i < bytes; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    // Field by field, as AddAttribute: a whole struct built and copied stalls
    // the copy. A name too long to keep is not known.
    void Remember(KnownName& known, size_t begin, size_t end, XmlText text) const
    {
        const size_t bytes = (end - begin) * sizeof(Char);
        if (bytes > kKnownBytes) {
            known.text = {};
            return;
        }
        // Sixteen bytes in place where the text holds them, as most names are
        // shorter: a call would cost more than the copy.
        constexpr size_t kBlock = 16;
        if (bytes <= kBlock && begin * sizeof(Char) + kBlock <= (size_ + 1) * sizeof(Char))
            std::memcpy(known.bytes, text_ + begin, kBlock);
        else
            std::memcpy(known.bytes, text_ + begin, bytes);
        known.size = end - begin;
        known.text.data = text.data;
        known.text.size = text.size;
    }
    // The known name's bytes stand at begin and a name ends after them.
    [[gnu::always_inline]] bool StandsAt(const KnownName& known, size_t begin) const
    {
        return !known.text.IsNull() && begin + known.size <= size_ && EndsName(text_[begin + known.size]) &&
               Repeats(known, begin, begin + known.size);
    }
    [[gnu::always_inline]] XmlText RepeatedName(KnownName& known, size_t begin, size_t end)
    {
        if constexpr (Source::kTextsInPlace)
            return source_.Name(begin, end);
        if (Repeats(known, begin, end))
            return known.text;
        const XmlText name = source_.Name(begin, end);
        Remember(known, begin, end, name);
        return name;
    }
    std::array<KnownName, 8> attributeNames_{};
    std::array<KnownName, 8> elementNames_{};
    // Field by field: a packed attribute built whole on the stack and copied
    // stalls the copy's load. The usual add is a store without a call.
    void AddAttribute(XmlText name, XmlText value)
    {
        if (attributeCount_ == attributeRoom_) [[unlikely]]
            StageAttributes();
        XmlAttribute& attribute = attributeOut_[attributeCount_++];
        attribute.name = name;
        attribute.value = value;
    }
    // A usual tag's attributes are written straight into the document's
    // memory, where the element keeps them, not copied there from stores
    // just made. Names and values only take text memory, so nothing else
    // is allocated there before the element takes its own.
    [[gnu::always_inline]] void OpenAttributes()
    {
        constexpr size_t kRoomAttributes = 8;
        attributeCount_ = 0;
        attributeOut_ =
            static_cast<XmlAttribute*>(document_->ItemMemory().Room(kRoomAttributes * sizeof(XmlAttribute)));
        attributeRoom_ = attributeOut_ != nullptr ? kRoomAttributes : 0;
    }
    // More attributes than that room holds collect in the parse's own storage.
    void StageAttributes()
    {
        const bool inDocument = attributeOut_ != attributes_.data();
        if (attributes_.size() <= attributeCount_)
            attributes_.resize(attributeCount_ * 2 + 8);
        if (inDocument && attributeCount_ > 0)
            std::copy_n(attributeOut_, attributeCount_, attributes_.data());
        attributeOut_ = attributes_.data();
        attributeRoom_ = attributes_.size();
    }
    [[gnu::always_inline]] void TakeAttributes(XmlElement& element)
    {
        if (attributeCount_ == 0)
            return;
        if (attributeOut_ == attributes_.data()) {
            element.attributes.Assign(attributeOut_, attributeCount_, document_->ItemMemory());
            return;
        }
        document_->ItemMemory().TakeRoom(attributeCount_ * sizeof(XmlAttribute));
        element.attributes.Adopt(attributeOut_, attributeCount_);
    }
    [[gnu::always_inline]] void AddOrder(uint32_t entry)
    {
        if (orderCount_ == order_.size()) [[unlikely]]
            order_.resize(order_.size() * 2 + 64);
        order_[orderCount_++] = entry;
    }
    bool ParseContent(XmlElement& element, int depth);
    struct OpenContent;
    // Children alone keep no order (most content is that); the first text
    // or clear section writes theirs out before its own.
    void AddMixedOrder(const OpenContent& open, uint32_t entry)
    {
        if (orderCount_ == open.order) {
            for (size_t i = 0; i < children_.size() - open.children; ++i)
                AddOrder(static_cast<uint32_t>(i * 4 + kOrderChild));
        }
        AddOrder(entry);
    }
    bool CloseText(const OpenContent& open, size_t begin, size_t end);
    const KnownName* KnownNameAt(int depth) const;
    // A start tag's name from its bytes, or the one met last at its depth.
    XmlText ChildName(bool plainStart, int depth, size_t begin, size_t end);
    // Adds the child and parses its tag and content.
    bool ParseChild(XmlElement& element, const OpenContent& open, XmlText name, bool declaration, int depth);
    // Reads the end tag's name unless a plain read did, and closes the element.
    bool CloseAtEndTag(XmlElement& element, const OpenContent& open, bool readName, size_t nameBegin,
                       const KnownName* knownClosing);
    bool CloseAtPendingEndTag(XmlElement& element, const OpenContent& open);
    bool AddClearSection(const OpenContent& open, uint8_t clearTag);
    bool Decode(size_t begin, size_t end, XmlText& value);
    bool NameMatches(const XmlElement& element, size_t position) const;
    bool Fail(XmlError code);
    void RecordUnmatched(size_t position);
    void SetError(XmlError code, size_t position);
    // Where the closing string of a raw section starts, npos when nowhere.
    size_t FindClosing(std::wstring_view closing) const;

    // Content and attributes collect here while an element is open and move
    // into it, sized exactly, when it is complete.
    struct OpenContent {
        size_t children;
        size_t texts;
        size_t clears;
        size_t order;
    };
    OpenContent Open() const;
    void Close(XmlElement& element, const OpenContent& open);

    XmlParsedDocument* document_;
    Source& source_;
    // Each holds its one handle, which its parent's content takes over.
    std::vector<XmlElement*> children_;
    std::vector<XmlText> texts_;
    std::vector<XmlClearEntry> clears_;
    // The storage only grows: the usual add is a store without a call.
    std::vector<uint32_t> order_;
    size_t orderCount_ = 0;
    std::vector<XmlAttribute> attributes_;
    XmlAttribute* attributeOut_ = nullptr;
    size_t attributeRoom_ = 0;
    size_t attributeCount_ = 0;
    const Char* text_;
    size_t size_;
    size_t index_ = 0;
    XmlError error_ = XmlError::kNone;
    XmlParseResult errorPlace_;
    bool endTagPending_ = false;
    size_t pendingName_ = 0;
};

// Inlined into the two parsing loops: a call per token costs more than most tokens.
template <typename Source>
[[gnu::always_inline]] inline Token XmlParser<Source>::Next()
{
    // The text ends with a NUL, which is no blank.
    const Char* const text = text_;
    size_t index = index_;
    while (CodeOf(text[index]) <= ' ' && IsXmlBlank(text[index]))
        ++index;
    index_ = index;
    Token token;
    token.begin = index_;
    if (index_ == size_) {
        token.end = index_;
        return token;
    }
    const Char* at = text_ + index_;
    switch (*at) {
    case '<':
        if (const size_t tag = ClearTagAt(at); tag != kNoClearTag) {
            token.type = TokenType::kClearSection;
            token.clearTag = static_cast<uint8_t>(tag);
            index_ += kXmlClearTags[tag].opening.size();
            token.end = index_;
            return token;
        }
        if (at[1] == '/') {
            token.type = TokenType::kEndTagStart;
            index_ += 2;
        } else if (at[1] == '?') {
            token.type = TokenType::kDeclarationStart;
            index_ += 2;
        } else {
            token.type = TokenType::kTagStart;
            index_ += 1;
        }
        token.end = index_;
        return token;
    case '"':
    case '\'':
        for (size_t i = index_ + 1; i < size_ && text_[i] != '<'; ++i) {
            if (text_[i] == *at) {
                token.type = TokenType::kQuoted;
                index_ = i + 1;
                token.end = index_;
                return token;
            }
        }
        break;
    case '/':
        if (at[1] == '>') {
            token.type = TokenType::kShortClose;
            index_ += 2;
            token.end = index_;
            return token;
        }
        break;
    case '=':
        token.type = TokenType::kEquals;
        token.end = ++index_;
        return token;
    case '>':
        token.type = TokenType::kTagEnd;
        token.end = ++index_;
        return token;
    default:
        break;
    }
    ScanText(token);
    return token;
}

// A text token ends before "<", "=", ">" or "/>", or at a blank, which it
// consumes.
template <typename Source>
void XmlParser<Source>::ScanText(Token& token)
{
    token.type = TokenType::kText;
    const Char* const text = text_;
    size_t i = index_;
    for (;; ++i) {
        const uint32_t c = CodeOf(text[i]);
        if (c >= 128 || !kMayEndText[c])
            continue;
        if (c == '<' || c == '=' || c == '>' || i == size_)
            break;
        if (c == '/' && text[i + 1] == '>')
            break;
        if (IsXmlBlank(c)) {
            token.end = i;
            index_ = i + 1;
            return;
        }
    }
    token.end = i;
    index_ = i;
}

template <typename Source>
bool XmlParser<Source>::Fail(XmlError code)
{
    SetError(code, index_);
    return false;
}

template <typename Source>
void XmlParser<Source>::RecordUnmatched(size_t position)
{
    if (error_ == XmlError::kNone)
        SetError(XmlError::kUnmatchedEndTag, position);
}

// Located where it is met: the parse goes on after an unmatched end tag, and
// the text before the error may be lent to the tree by its end.
template <typename Source>
void XmlParser<Source>::SetError(XmlError code, size_t position)
{
    error_ = code;
    source_.Locate(position, errorPlace_);
}

// A bad entity ends the parse with its position.
template <typename Source>
bool XmlParser<Source>::Decode(size_t begin, size_t end, XmlText& value)
{
    size_t bad = 0;
    if (source_.Value(begin, end, value, bad))
        return true;
    SetError(XmlError::kUnknownEntity, bad);
    return false;
}

template <typename Source>
size_t XmlParser<Source>::FindClosing(std::wstring_view closing) const
{
    if constexpr (std::is_same_v<Char, wchar_t>) {
        return std::wstring_view(text_, size_).find(closing, index_);
    } else {
        // The closings are ASCII, which a byte of a longer sequence never is.
        constexpr size_t kLongest = std::max_element(std::begin(kXmlClearTags), std::end(kXmlClearTags),
                                                     [](const XmlClearTag& a, const XmlClearTag& b) {
                                                         return a.closing.size() < b.closing.size();
                                                     })->closing.size();
        char narrow[kLongest];
        std::copy(closing.begin(), closing.end(), narrow);
        const size_t found = std::string_view(text_, size_).find(std::string_view(narrow, closing.size()), index_);
        return found == std::string_view::npos ? std::wstring_view::npos : found;
    }
}

// The name in the text matches when it starts with the element's name and a
// delimiter follows.
template <typename Source>
bool XmlParser<Source>::NameMatches(const XmlElement& element, size_t position) const
{
    return !element.name.IsNull() && source_.NameAt(element.name.View(), position);
}

template <typename Source>
[[gnu::always_inline]] inline XmlElement* XmlParser<Source>::NewElement(XmlElement* parent, XmlText name,
                                                                        bool declaration)
{
    auto* element = new (document_->ElementMemory().Allocate(sizeof(XmlElement))) XmlElement;
    element->name = name;
    element->declaration = declaration;
    element->home = document_;
    document_->AddUserDuringParse();
    element->parent = parent;
    // Nobody else counts yet: a plain store, as a handle adopting it does.
    element->references.store(1, std::memory_order_relaxed);
    return element;
}

// Collects the attributes of a start tag; complete is set when "/>" ends it.
template <typename Source>
[[gnu::always_inline]] inline bool XmlParser<Source>::ParseTag(XmlElement& element, bool& complete)
{
    enum class State { kName, kAfterName, kValue } state = State::kName;
    size_t nameBegin = 0;
    size_t nameEnd = 0;
    OpenAttributes();
    if constexpr (Source::kOnePassTags) {
        // Declarations keep the token path: their closing "?" is cut off names and values.
        const PlainTag plain = element.declaration ? PlainTag::kUnsure : ReadPlainAttributes();
        if (plain == PlainTag::kFailed)
            return false;
        if (plain != PlainTag::kUnsure) {
            TakeAttributes(element);
            complete = plain == PlainTag::kComplete;
            return true;
        }
    }
    auto finish = [&](const Token& token) {
        TakeAttributes(element);
        complete = token.type == TokenType::kShortClose;
        return true;
    };
    for (;;) {
        const Token token = Next();
        switch (state) {
        case State::kName:
            if (token.type == TokenType::kText) {
                nameBegin = token.begin;
                nameEnd = token.end;
                state = State::kAfterName;
                break;
            }
            if (token.type == TokenType::kTagEnd || token.type == TokenType::kShortClose)
                return finish(token);
            return Fail(XmlError::kUnexpectedToken);
        case State::kAfterName:
            if (token.type == TokenType::kText) {
                AddAttribute(source_.Name(nameBegin, nameEnd), {});
                nameBegin = token.begin;
                nameEnd = token.end;
                break;
            }
            if (token.type == TokenType::kEquals) {
                state = State::kValue;
                break;
            }
            if (token.type == TokenType::kTagEnd || token.type == TokenType::kShortClose) {
                if (element.declaration && nameEnd > nameBegin && text_[nameEnd - 1] == '?')
                    --nameEnd;
                if (nameEnd > nameBegin)
                    AddAttribute(source_.Name(nameBegin, nameEnd), {});
                return finish(token);
            }
            return Fail(XmlError::kUnexpectedToken);
        case State::kValue:
            if (token.type == TokenType::kText || token.type == TokenType::kQuoted) {
                size_t valueBegin = token.begin;
                size_t valueEnd = token.end;
                if (token.type == TokenType::kQuoted) {
                    ++valueBegin;
                    --valueEnd;
                } else if (element.declaration && text_[valueEnd - 1] == '?') {
                    --valueEnd;
                }
                XmlText value;
                if (!Decode(valueBegin, valueEnd, value))
                    return false;
                AddAttribute(source_.Name(nameBegin, nameEnd), value);
                state = State::kName;
                break;
            }
            return Fail(XmlError::kUnexpectedToken);
        }
    }
}

// The usual start tag of a file, name="value" pairs up to ">" or "/>", in
// one pass over the bytes. Anything else is left to the tokens from the
// start of the attribute that holds it, so the two ways read alike.
template <typename Source>
typename XmlParser<Source>::PlainTag XmlParser<Source>::ReadPlainAttributes()
{
    const Char* const text = text_;
    size_t i = index_;
    for (;;) {
        while (IsXmlBlank(text[i]))
            ++i;
        index_ = i;
        const Char first = text[i];
        if (first == '>') {
            index_ = i + 1;
            return PlainTag::kOpen;
        }
        if (first == '/' && text[i + 1] == '>') {
            index_ = i + 2;
            return PlainTag::kComplete;
        }
        if (EndsName(first) || first == '"' || first == '\'')
            return PlainTag::kUnsure;
        size_t nameEnd = i + 1;
        while (!EndsName(text[nameEnd]))
            ++nameEnd;
        if (text[nameEnd] != '=')
            return PlainTag::kUnsure;
        const Char quote = text[nameEnd + 1];
        if (quote != '"' && quote != '\'')
            return PlainTag::kUnsure;
        size_t close = nameEnd + 2;
        bool entities = false;
        for (;; ++close) {
            // Shared values are decoded once each, whatever they hold: only
            // values in place are worth knowing free of entities.
            close = FindQuotedStop<Source::kTextsInPlace>(text, close, size_);
            if (text[close] == '&') {
                entities = true;
                continue;
            }
            if (text[close] != '"' && text[close] != '\'')
                return PlainTag::kUnsure;
            if (text[close] == quote)
                break;
        }
        const size_t place = attributeCount_;
        XmlText value;
        // Shared values mostly are a kind, a unit or a digit met before
        // anywhere, found by their word without a call.
        if constexpr (Source::kTextsInPlace) {
            // A value in place without "&" is its text as it stands.
            if (!entities)
                value = source_.Raw(nameEnd + 2, close);
            else if (!Decode(nameEnd + 2, close, value))
                return PlainTag::kFailed;
        } else if (!source_.RepeatedWordValue(nameEnd + 2, close, value) && !Decode(nameEnd + 2, close, value)) {
            return PlainTag::kFailed;
        }
        AddAttribute(place < attributeNames_.size() ? RepeatedName(attributeNames_[place], i, nameEnd)
                                                    : source_.Name(i, nameEnd),
                     value);
        i = close + 1;
    }
}

// "<name" or "</name>" after blanks, where the tokens would read the name
// as a text right after "<" or "</" (and ">" right after the end tag's
// name): its place, index_ past it as the tokens leave it. The name
// expected at a start tag (opening) or at an end tag (closing) is compared
// in place before any byte is scanned; known tells it was that one.
template <typename Source>
[[gnu::always_inline]] inline typename XmlParser<Source>::PlainName
XmlParser<Source>::ReadPlainTagName(size_t& begin, size_t& end, const KnownName* opening, const KnownName* closing,
                                    bool& known)
{
    const Char* const text = text_;
    const size_t i = SkipBlanks(text, index_, size_);
    if (text[i] != '<')
        return PlainName::kNone;
    const bool endTag = text[i + 1] == '/';
    begin = i + (endTag ? 2 : 1);
    const Char first = text[begin];
    if (EndsName(first) || first == '"' || first == '\'' || first == '?' || first == '!')
        return PlainName::kNone;
    const KnownName* const expected = endTag ? closing : opening;
    const bool repeated = expected != nullptr && StandsAt(*expected, begin);
    end = repeated ? begin + expected->size : FindNameEnd(text, begin + 1, size_);
    // The clear tags that open like a name ("<PRE>", "<Script>") have ">"
    // right after it, which "<property key=" never has.
    if (!endTag && text[end] == '>' && MayOpenClearSection(first) && MayBeClearName(end - begin) &&
        ClearTagAt(text_ + i) != kNoClearTag)
        return PlainName::kNone;
    if (endTag) {
        if (text[end] != '>')
            return PlainName::kNone;
        index_ = end + 1;
        known = repeated;
        return PlainName::kEnd;
    }
    if (text[end] == '/' && text[end + 1] != '>')
        return PlainName::kNone;
    index_ = IsXmlBlank(text[end]) ? end + 1 : end;
    known = repeated;
    return PlainName::kStart;
}

template <typename Source>
bool XmlParser<Source>::CloseText(const OpenContent& open, size_t begin, size_t end)
{
    while (end > begin && IsXmlBlank(text_[end - 1]))
        --end;
    XmlText text;
    if (!Decode(begin, end, text))
        return false;
    AddMixedOrder(open, static_cast<uint32_t>((texts_.size() - open.texts) * 4 + kOrderText));
    texts_.push_back(text);
    return true;
}

template <typename Source>
typename XmlParser<Source>::OpenContent XmlParser<Source>::Open() const
{
    return {children_.size(), texts_.size(), clears_.size(), orderCount_};
}

template <typename Source>
void XmlParser<Source>::Close(XmlElement& element, const OpenContent& open)
{
    if (children_.size() == open.children && orderCount_ == open.order)
        return;
    static_assert(alignof(XmlContent) <= alignof(void*));
    element.content = new (document_->ElementMemory().Allocate(sizeof(XmlContent))) XmlContent;
    element.contentInDocument = true;
    XmlContent& content = *element.content;
    // The content takes over the handles the stack held.
    content.children.Assign(children_.data() + open.children, children_.size() - open.children,
                            document_->ElementMemory());
    children_.resize(open.children);
    // Texts and clear sections always add to the order.
    if (orderCount_ == open.order)
        return;
    content.texts.Assign(texts_.data() + open.texts, texts_.size() - open.texts, document_->ItemMemory());
    texts_.resize(open.texts);
    content.clears.Assign(clears_.data() + open.clears, clears_.size() - open.clears, document_->ItemMemory());
    clears_.resize(open.clears);
    content.order.Assign(order_.data() + open.order, orderCount_ - open.order, document_->ItemMemory());
    orderCount_ = open.order;
}

// Parses element content up to its end tag or the end of the data. An end tag
// that names an outer element stays pending and closes every element up to it.
template <typename Source>
bool XmlParser<Source>::ParseContent(XmlElement& element, int depth)
{
    constexpr size_t kNoText = static_cast<size_t>(-1);
    size_t textBegin = kNoText;
    const bool top = element.name.IsNull();
    const OpenContent open = Open();
    // The names met last at this depth and at the element's own: its end
    // tag mostly repeats the bytes its start tag had.
    const KnownName* const opening = KnownNameAt(depth);
    const KnownName* const closing = top ? nullptr : KnownNameAt(depth - 1);
    for (;;) {
        // What came before is in the tree: names and values decoded, the
        // error located. Texts in place stay the text's.
        if constexpr (!Source::kTextsInPlace) {
            if (textBegin == kNoText)
                document_->LentText().Pass(index_);
        }
        // Between tags of the usual form the tokens are skipped: the plain
        // reads leave index_ where the tokens would.
        using Plain = PlainName;
        Plain plain = Plain::kNone;
        size_t nameBegin = 0;
        size_t nameEnd = 0;
        bool known = false;
        if constexpr (Source::kOnePassTags) {
            if (textBegin == kNoText)
                plain = ReadPlainTagName(nameBegin, nameEnd, opening, closing, known);
        }
        Token token;
        if (plain == Plain::kNone) {
            token = Next();
            switch (token.type) {
            case TokenType::kText:
            case TokenType::kQuoted:
            case TokenType::kEquals:
            case TokenType::kTagEnd:
            case TokenType::kShortClose:
                if (textBegin == kNoText)
                    textBegin = token.begin;
                continue;
            case TokenType::kEndOfData:
                if (!top && !element.declaration)
                    RecordUnmatched(index_);
                Close(element, open);
                return true;
            default:
                break;
            }

            if (textBegin != kNoText) {
                if (!CloseText(open, textBegin, token.begin))
                    return false;
                textBegin = kNoText;
            }
        }

        if (plain == Plain::kStart || token.type == TokenType::kTagStart ||
            token.type == TokenType::kDeclarationStart) {
            const bool declaration = token.type == TokenType::kDeclarationStart;
            if (plain == Plain::kNone) {
                const Token name = Next();
                if (name.type != TokenType::kText)
                    return Fail(XmlError::kMissingStartTagName);
                nameBegin = name.begin;
                nameEnd = name.end;
                // "<?name?>": the "?" closes the declaration, as after an attribute.
                if (declaration && text_[name.end] == '>' && text_[nameEnd - 1] == '?')
                    --nameEnd;
            }
            if (depth >= kMaxXmlDepth)
                return Fail(XmlError::kInvalidTag);
            const XmlText name = known ? opening->text : ChildName(plain == Plain::kStart, depth, nameBegin, nameEnd);
            if (!ParseChild(element, open, name, declaration, depth))
                return false;
            if (endTagPending_)
                return CloseAtPendingEndTag(element, open);
        } else if (plain == Plain::kEnd || token.type == TokenType::kEndTagStart) {
            return CloseAtEndTag(element, open, plain == Plain::kNone, nameBegin, known ? closing : nullptr);
        } else if (!AddClearSection(open, token.clearTag)) {
            return false;
        }
    }
}

template <typename Source>
const typename XmlParser<Source>::KnownName* XmlParser<Source>::KnownNameAt(int depth) const
{
    return depth >= 0 && static_cast<size_t>(depth) < elementNames_.size() ? &elementNames_[static_cast<size_t>(depth)]
                                                                           : nullptr;
}

template <typename Source>
XmlText XmlParser<Source>::ChildName(bool plainStart, int depth, size_t begin, size_t end)
{
    if (plainStart && static_cast<size_t>(depth) < elementNames_.size())
        return RepeatedName(elementNames_[static_cast<size_t>(depth)], begin, end);
    return source_.Name(begin, end);
}

template <typename Source>
bool XmlParser<Source>::ParseChild(XmlElement& element, const OpenContent& open, XmlText name, bool declaration,
                                   int depth)
{
    if (orderCount_ != open.order)
        AddOrder(static_cast<uint32_t>((children_.size() - open.children) * 4 + kOrderChild));
    children_.push_back(NewElement(&element, name, declaration));
    XmlElement& child = *children_.back();
    bool closed = false;
    if (!ParseTag(child, closed))
        return false;
    return closed || ParseContent(child, depth + 1);
}

// An end tag that does not name the element stays pending for an outer one.
template <typename Source>
bool XmlParser<Source>::CloseAtEndTag(XmlElement& element, const OpenContent& open, bool readName, size_t nameBegin,
                                      const KnownName* knownClosing)
{
    if (readName) {
        const Token name = Next();
        if (name.type != TokenType::kText || Next().type != TokenType::kTagEnd)
            return Fail(XmlError::kMissingEndTagName);
        nameBegin = name.begin;
    }
    if (element.name.IsNull())
        return Fail(XmlError::kEndTagWithoutElement);
    // The same spelling shares one text: its bytes named the element.
    const bool named = knownClosing != nullptr && element.name.data == knownClosing->text.data &&
                       element.name.size == knownClosing->text.size;
    if (!named && !NameMatches(element, nameBegin)) {
        RecordUnmatched(index_);
        endTagPending_ = true;
        pendingName_ = nameBegin;
    }
    Close(element, open);
    return true;
}

// An end tag a child met that names no element within closes this one too,
// and stops here when it names this one.
template <typename Source>
bool XmlParser<Source>::CloseAtPendingEndTag(XmlElement& element, const OpenContent& open)
{
    if (element.name.IsNull())
        return Fail(XmlError::kEndTagWithoutElement);
    if (NameMatches(element, pendingName_))
        endTagPending_ = false;
    Close(element, open);
    return true;
}

template <typename Source>
bool XmlParser<Source>::AddClearSection(const OpenContent& open, uint8_t clearTag)
{
    const std::wstring_view closing = kXmlClearTags[clearTag].closing;
    const size_t found = FindClosing(closing);
    if (found == std::wstring_view::npos)
        return Fail(XmlError::kUnmatchedClearTagEnd);
    AddMixedOrder(open, static_cast<uint32_t>((clears_.size() - open.clears) * 4 + kOrderClear));
    clears_.push_back({source_.Raw(index_, found), clearTag});
    index_ = found + closing.size();
    return true;
}

namespace {

// The node or the first element that matches among its children; a declaration
// holds the rest of its document, so the search enters it.
template <typename Match>
XmlTreeNode FindThroughDeclarations(const XmlTreeNode& node, Match matches)
{
    if (!node.GetName().empty() && matches(node))
        return node;
    XmlTreeNode parent = node;
    for (int i = 0; i < parent.GetChildCount();) {
        XmlTreeNode child = parent.GetChildByIndex(i);
        if (matches(child))
            return child;
        if (child.IsDeclaration()) {
            parent = child;
            i = 0;
        } else {
            ++i;
        }
    }
    return {};
}

} // namespace

XmlTreeNode SkipDeclarations(const XmlTreeNode& node)
{
    if (!node.IsDeclaration())
        return node;
    return FindThroughDeclarations(node, [](const XmlTreeNode& n) { return !n.IsDeclaration(); });
}

template <typename Source>
XmlTreeNode XmlParser<Source>::Parse(std::wstring_view expectedRoot, XmlParseResult& result)
{
    XmlTreeNode top = XmlTreeNode::Adopt(NewElement(nullptr, {}, false));
    const bool parsed = ParseContent(*top.Element(), 0);
    document_->LentText().EndParse();

    XmlTreeNode node = top;
    const XmlContent& data = top.Element()->Content();
    if (data.children.size() == 1 && data.texts.empty() && data.clears.empty())
        node = XmlTreeNode(data.children[0]);
    // Plain text, a picture or any other file without markup is no document.
    const bool noElement = data.children.empty();
    top = {};

    result = {};
    if (!parsed) {
        node = {};
    } else if (noElement) {
        result.code = XmlError::kNoElements;
        return {};
    } else if (!expectedRoot.empty()) {
        node = FindThroughDeclarations(
            node, [expectedRoot](const XmlTreeNode& n) { return XmlNamesEqual(n.GetName(), expectedRoot); });
        if (node.IsEmpty()) {
            result.code = XmlError::kFirstTagNotFound;
            return node;
        }
    }
    result.code = error_;
    if (error_ != XmlError::kNone) {
        result.line = errorPlace_.line;
        result.column = errorPlace_.column;
    }
    return node;
}

XmlTreeNode ParseXmlString(std::wstring text, std::wstring_view expectedRoot, XmlParseResult& result)
{
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos)
        text.resize(nul);
    if (text.empty()) {
        result = {XmlError::kNoElements, 0, 0};
        return {};
    }
    auto* const document = new XmlParsedDocument(std::move(text));
    XmlWideSource source(document->Text(), document->Size());
    XmlParser<XmlWideSource> parser(document, source);
    return parser.Parse(expectedRoot, result);
}

namespace {

// Far more than any declaration takes; a text without one is not searched on.
constexpr size_t kDeclarationBytes = 256;

// An XML declaration at the start that names UTF-8 as the encoding, as other
// XML tools write it: <?xml version="1.0" encoding="UTF-8"?>.
bool DeclaresUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (!bytes.starts_with("<?xml"))
        return false;
    bytes = bytes.substr(0, std::min(bytes.find("?>"), kDeclarationBytes));
    const size_t name = bytes.find("encoding");
    if (name == std::string_view::npos)
        return false;
    bytes.remove_prefix(name + 8);
    const auto skipBlanks = [&bytes] {
        while (!bytes.empty() && (bytes[0] == ' ' || bytes[0] == '\t' || bytes[0] == '\r' || bytes[0] == '\n'))
            bytes.remove_prefix(1);
    };
    skipBlanks();
    if (!bytes.starts_with('='))
        return false;
    bytes.remove_prefix(1);
    skipBlanks();
    if (bytes.size() < 7 || (bytes[0] != '"' && bytes[0] != '\'') || bytes[6] != bytes[0])
        return false;
    constexpr std::string_view kUtf8 = "utf-8";
    return std::equal(kUtf8.begin(), kUtf8.end(), bytes.begin() + 1,
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// UTF-16LE behind its mark, a slice at a time, each slice's control pictures
// restored while it is still in the cache: the text is stored once, not
// decoded and then passed over again.
size_t DecodeUtf16LeRestoringPictures(std::string_view units, wchar_t* out, bool& sawNul)
{
    constexpr size_t kSliceBytes = 16 * 1024;
    size_t size = 0;
    sawNul = false;
    while (!units.empty()) {
        size_t take = std::min(units.size(), kSliceBytes);
        // A pair's high half at a slice's end goes with the next slice, so the pair stays whole.
        if (take < units.size() && (static_cast<unsigned char>(units[take - 1]) & 0xFC) == 0xD8)
            take -= 2;
        bool nul = false;
        const size_t count = DecodeUtf16LeInto(units.substr(0, take), out + size, &nul);
        RestoreControlPictures(out + size, count);
        sawNul = sawNul || nul;
        size += count;
        units.remove_prefix(take);
    }
    out[size] = L'\0';
    return size;
}

// The text of a file's bytes in memory the parse can own, cut at a NUL.
std::unique_ptr<wchar_t[]> DecodeForParse(std::string_view bytes, size_t& size, size_t& firstMalformed)
{
    auto text = std::make_unique_for_overwrite<wchar_t[]>(DecodedTextFileCapacity(bytes));
    bool sawNul = false;
    const bool utf16 = bytes.starts_with(kUtf16LeMark);
    if (utf16) {
        firstMalformed = kNoMalformedByte;
        size = DecodeUtf16LeRestoringPictures(bytes.substr(kUtf16LeMark.size()), text.get(), sawNul);
    } else {
        size = DecodeXmlTextInto(bytes, text.get(), &sawNul, &firstMalformed);
    }
    if (sawNul) {
        size = static_cast<size_t>(std::wmemchr(text.get(), L'\0', size) - text.get());
        text[size] = L'\0';
    }
    if (!utf16)
        RestoreControlPictures(text.get(), size);
    return text;
}

XmlTreeNode NoElements(size_t firstMalformed, XmlParseResult& result)
{
    result = {XmlError::kNoElements, 0, 0};
    result.firstMalformedByte = firstMalformed;
    return {};
}

XmlTreeNode ParseDecoded(std::unique_ptr<wchar_t[]> text, size_t size, size_t firstMalformed,
                         std::wstring_view expectedRoot, XmlParseResult& result)
{
    if (size == 0)
        return NoElements(firstMalformed, result);
    auto* const document = new XmlParsedDocument(std::move(text), size);
    XmlWideFileSource source(document->Text(), document->Size());
    XmlTreeNode node = XmlParser<XmlWideFileSource>(document, source).Parse(expectedRoot, result);
    result.firstMalformedByte = firstMalformed;
    return node;
}

// Bytes DecodeXmlTextInto reads as UTF-8 without a second look: a mark or a
// declaration says so, or they are clean UTF-8 without a NUL.
bool ReadsAsUtf8(std::string_view bytes, const Utf8Survey& survey)
{
    return bytes.starts_with(kUtf8Mark) || DeclaresUtf8(bytes) ||
           (survey.FirstMalformed() == kNoMalformedByte && survey.FirstNul() == std::string_view::npos);
}

// UTF-8 bytes parsed as they are, each name and value decoded once into the
// document; bytes[end] is a NUL, where end is the first NUL or the size.
XmlTreeNode ParseUtf8(std::string_view bytes, const Utf8Survey& survey, std::wstring_view expectedRoot,
                      XmlParseResult& result)
{
    const size_t mark = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    const size_t end = std::min(survey.FirstNul(), bytes.size());
    if (end == mark)
        return NoElements(survey.FirstMalformed(), result);
    auto* const document = new XmlParsedDocument;
    XmlUtf8Source source(bytes.data() + mark, end - mark, *document);
    XmlTreeNode node = XmlParser<XmlUtf8Source>(document, source).Parse(expectedRoot, result);
    result.firstMalformedByte = survey.FirstMalformed();
    return node;
}

void Free(std::string& bytes)
{
    std::string().swap(bytes);
}

void Free(FileBytes& bytes)
{
    bytes.clear();
}

// Bytes with a NUL behind them, surveyed unless behind a UTF-16LE mark:
// parsed where they are when they read as UTF-8, decoded first otherwise,
// and freed once nothing needs them, so a large file is not held beside its
// text and tree.
template <typename Bytes>
XmlTreeNode ParseOwned(Bytes& bytes, const Utf8Survey& survey, std::wstring_view expectedRoot,
                       XmlParseResult& result)
{
    const std::string_view view(bytes.data(), bytes.size());
    if (view.empty()) {
        result = {XmlError::kNoXmlData, 0, 0};
        return {};
    }
    if (!view.starts_with(kUtf16LeMark) && ReadsAsUtf8(view, survey)) {
        XmlTreeNode node = ParseUtf8(view, survey, expectedRoot, result);
        Free(bytes);
        return node;
    }
    size_t size = 0;
    size_t firstMalformed = kNoMalformedByte;
    auto text = DecodeForParse(view, size, firstMalformed);
    Free(bytes);
    return ParseDecoded(std::move(text), size, firstMalformed, expectedRoot, result);
}

} // namespace

size_t DecodeXmlTextInto(std::string_view bytes, wchar_t* out, bool* sawNul, size_t* firstMalformed)
{
    return DecodeTextFileInto(bytes, out, sawNul, firstMalformed, DeclaresUtf8(bytes));
}

XmlTreeNode ParseXmlBytes(std::string_view bytes, std::wstring_view expectedRoot, XmlParseResult& result)
{
    if (bytes.empty()) {
        result = {XmlError::kNoXmlData, 0, 0};
        return {};
    }
    if (!bytes.starts_with(kUtf16LeMark)) {
        const Utf8Survey survey = SurveyUtf8(bytes);
        if (ReadsAsUtf8(bytes, survey)) {
            // The parse reads up to a NUL; bytes without one get a copy that ends in one.
            if (survey.FirstNul() != std::string_view::npos)
                return ParseUtf8(bytes, survey, expectedRoot, result);
            const std::string terminated(bytes);
            return ParseUtf8(terminated, survey, expectedRoot, result);
        }
    }
    // Detected and decoded in one pass straight into the parse's memory.
    size_t size = 0;
    size_t firstMalformed = kNoMalformedByte;
    auto text = DecodeForParse(bytes, size, firstMalformed);
    return ParseDecoded(std::move(text), size, firstMalformed, expectedRoot, result);
}

XmlTreeNode ParseXmlUtf8Text(std::string&& text, std::wstring_view expectedRoot, XmlParseResult& result)
{
    if (text.empty()) {
        result = {XmlError::kNoElements, 0, 0};
        return {};
    }
    auto* const document = new XmlParsedDocument(std::move(text));
    const XmlLentText& lent = document->LentText();
    XmlUtf8Source source(lent.Text(), lent.Size(), *document, false);
    return XmlParser<XmlUtf8Source>(document, source).Parse(expectedRoot, result);
}

XmlTreeNode ParseOwnedXmlBytes(std::string&& bytes, std::wstring_view expectedRoot, XmlParseResult& result)
{
    // Bytes behind a UTF-16LE mark are decoded as such whatever a survey says.
    const Utf8Survey survey = bytes.starts_with(kUtf16LeMark) ? Utf8Survey() : SurveyUtf8(bytes);
    return ParseOwned(bytes, survey, expectedRoot, result);
}

XmlTreeNode ParseOwnedXmlBytes(FileBytes&& bytes, const Utf8Survey& survey, std::wstring_view expectedRoot,
                               XmlParseResult& result)
{
    return ParseOwned(bytes, survey, expectedRoot, result);
}

} // namespace zk
