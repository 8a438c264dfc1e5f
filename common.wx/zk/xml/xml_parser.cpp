#include "zk/xml/xml_parser.h"

#include "zk/text_encoding/text_file_encoding.h"
#include "zk/xml/xml_element.h"
#include "zk/xml/xml_entities.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <memory>
#include <string>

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

bool IsXmlBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// Characters that may end a text token: NUL (the end), blanks, "<", "=",
// ">" and "/".
constexpr bool kMayEndText[128] = {
    true, false, false, false, false, false, false, false, false, true, true, false, false, true, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, true,
    false, false, false, false, false, false, false, false, false, false, false, false, true, true, true, false,
};

// The second characters of the clear tags' openings.
bool MayOpenClearSection(wchar_t c)
{
    return c == L'!' || c == L'p' || c == L'P' || c == L's' || c == L'S';
}

wchar_t FoldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

bool StartsWithFolded(const wchar_t* text, std::wstring_view prefix)
{
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] == L'\0' || FoldAscii(text[i]) != FoldAscii(prefix[i]))
            return false;
    }
    return true;
}

} // namespace

class XmlParser {
public:
    explicit XmlParser(XmlParsedDocument* document)
        : document_(document), text_(document_->Text()), size_(document_->Size())
    {
        document_->AddUser();
    }
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;
    ~XmlParser()
    {
        // Elements left on the stacks by a failed parse go before the document.
        children_.clear();
        XmlParsedDocument::RemoveUser(document_);
    }

    XmlTreeNode Parse(std::wstring_view expectedRoot, XmlParseResult& result);

private:
    Token Next();
    void ScanText(Token& token);
    XmlTreeNode NewElement(XmlElement* parent, XmlText name, bool declaration);
    bool ParseTag(XmlElement& element, bool& complete);
    bool ParseContent(XmlElement& element, int depth);
    struct OpenContent;
    bool CloseText(const OpenContent& open, size_t begin, size_t end);
    bool Decode(XmlText& text);
    bool NameMatches(const XmlElement& element, size_t position) const;
    bool Fail(XmlError code);
    void RecordUnmatched(size_t position);
    XmlText View(size_t begin, size_t end) const { return {text_ + begin, end - begin}; }
    void ComputeErrorPosition(XmlParseResult& result);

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
    std::vector<XmlTreeNode> children_;
    std::vector<XmlText> texts_;
    std::vector<XmlClearEntry> clears_;
    std::vector<uint32_t> order_;
    std::vector<XmlAttribute> attributes_;
    // Decoding works in place; what it overwrote is kept for the error
    // position. Only line feeds matter there, so a text without one keeps
    // just its place.
    std::vector<std::pair<size_t, std::wstring>> decoded_;
    std::vector<std::pair<size_t, size_t>> decodedWithoutLineFeed_;
    wchar_t* text_;
    size_t size_;
    size_t index_ = 0;
    XmlError error_ = XmlError::kNone;
    size_t errorPosition_ = 0;
    bool endTagPending_ = false;
    size_t pendingName_ = 0;
};

// Inlined into the two parsing loops: a call per token costs more than most tokens.
[[gnu::always_inline]] inline Token XmlParser::Next()
{
    // The text ends with a NUL, which is no blank.
    const wchar_t* const text = text_;
    size_t index = index_;
    while (static_cast<uint32_t>(text[index]) <= L' ' && IsXmlBlank(text[index]))
        ++index;
    index_ = index;
    Token token;
    token.begin = index_;
    if (index_ == size_) {
        token.end = index_;
        return token;
    }
    const wchar_t* at = text_ + index_;
    switch (*at) {
    case L'<':
        for (size_t tag = 0; MayOpenClearSection(at[1]) && tag < std::size(kXmlClearTags); ++tag) {
            // Most tags ("<parameter", "<property") fail on the second character.
            if (FoldAscii(at[1]) != FoldAscii(kXmlClearTags[tag].opening[1]))
                continue;
            if (StartsWithFolded(at, kXmlClearTags[tag].opening)) {
                token.type = TokenType::kClearSection;
                token.clearTag = static_cast<uint8_t>(tag);
                index_ += kXmlClearTags[tag].opening.size();
                token.end = index_;
                return token;
            }
        }
        if (at[1] == L'/') {
            token.type = TokenType::kEndTagStart;
            index_ += 2;
        } else if (at[1] == L'?') {
            token.type = TokenType::kDeclarationStart;
            index_ += 2;
        } else {
            token.type = TokenType::kTagStart;
            index_ += 1;
        }
        token.end = index_;
        return token;
    case L'"':
    case L'\'':
        for (size_t i = index_ + 1; i < size_ && text_[i] != L'<'; ++i) {
            if (text_[i] == *at) {
                token.type = TokenType::kQuoted;
                index_ = i + 1;
                token.end = index_;
                return token;
            }
        }
        break;
    case L'/':
        if (at[1] == L'>') {
            token.type = TokenType::kShortClose;
            index_ += 2;
            token.end = index_;
            return token;
        }
        break;
    case L'=':
        token.type = TokenType::kEquals;
        token.end = ++index_;
        return token;
    case L'>':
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
void XmlParser::ScanText(Token& token)
{
    token.type = TokenType::kText;
    const wchar_t* const text = text_;
    size_t i = index_;
    for (;; ++i) {
        const wchar_t c = text[i];
        if (static_cast<uint32_t>(c) >= 128 || !kMayEndText[c])
            continue;
        if (c == L'<' || c == L'=' || c == L'>' || i == size_)
            break;
        if (c == L'/' && text[i + 1] == L'>')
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

bool XmlParser::Fail(XmlError code)
{
    error_ = code;
    errorPosition_ = index_;
    return false;
}

void XmlParser::RecordUnmatched(size_t position)
{
    if (error_ == XmlError::kNone) {
        error_ = XmlError::kUnmatchedEndTag;
        errorPosition_ = position;
    }
}

// A bad entity ends the parse with its position.
bool XmlParser::Decode(XmlText& text)
{
    // Only texts of this parse are decoded, and they live in its own copy.
    auto* begin = const_cast<wchar_t*>(text.data);
    if (std::find(begin, begin + text.size, L'&') == begin + text.size)
        return true;
    const auto at = static_cast<size_t>(begin - text_);
    if (std::wmemchr(begin, L'\n', text.size) == nullptr)
        decodedWithoutLineFeed_.emplace_back(at, size_t{text.size});
    else
        decoded_.emplace_back(at, std::wstring(begin, text.size));
    size_t bad = 0;
    size_t size = text.size;
    const bool decoded = DecodeXmlEntities(begin, size, &bad);
    text.size = static_cast<uint32_t>(size);
    if (decoded)
        return true;
    error_ = XmlError::kUnknownEntity;
    errorPosition_ = static_cast<size_t>(text.data - text_) + bad;
    return false;
}

// The name in the text matches when it starts with the element's name and a
// delimiter follows.
bool XmlParser::NameMatches(const XmlElement& element, size_t position) const
{
    if (element.name.IsNull())
        return false;
    const std::wstring_view name = element.name.View();
    if (size_ - position < name.size() || !XmlNamesEqual({text_ + position, name.size()}, name))
        return false;
    switch (text_[position + name.size()]) {
    case L'\t': case L'\n': case L'\r': case L' ': case L'/': case L'<': case L'=': case L'>':
        return true;
    default:
        return false;
    }
}

XmlTreeNode XmlParser::NewElement(XmlElement* parent, XmlText name, bool declaration)
{
    auto* element = new (document_->Allocate(sizeof(XmlElement))) XmlElement;
    element->name = name;
    element->declaration = declaration;
    element->source = document_;
    document_->AddUserDuringParse();
    element->parent = parent;
    return XmlTreeNode::Adopt(element);
}

// Collects the attributes of a start tag; complete is set when "/>" ends it.
bool XmlParser::ParseTag(XmlElement& element, bool& complete)
{
    enum class State { kName, kAfterName, kValue } state = State::kName;
    XmlText name;
    attributes_.clear();
    auto finish = [&](const Token& token) {
        element.attributes.Assign(attributes_.data(), attributes_.size(), *document_);
        complete = token.type == TokenType::kShortClose;
        return true;
    };
    for (;;) {
        const Token token = Next();
        switch (state) {
        case State::kName:
            if (token.type == TokenType::kText) {
                name = View(token.begin, token.end);
                state = State::kAfterName;
                break;
            }
            if (token.type == TokenType::kTagEnd || token.type == TokenType::kShortClose)
                return finish(token);
            return Fail(XmlError::kUnexpectedToken);
        case State::kAfterName:
            if (token.type == TokenType::kText) {
                attributes_.push_back({name, {}});
                name = View(token.begin, token.end);
                break;
            }
            if (token.type == TokenType::kEquals) {
                state = State::kValue;
                break;
            }
            if (token.type == TokenType::kTagEnd || token.type == TokenType::kShortClose) {
                if (element.declaration && name.size > 0 && name.data[name.size - 1] == L'?')
                    --name.size;
                if (name.size > 0)
                    attributes_.push_back({name, {}});
                return finish(token);
            }
            return Fail(XmlError::kUnexpectedToken);
        case State::kValue:
            if (token.type == TokenType::kText || token.type == TokenType::kQuoted) {
                XmlText value = View(token.begin, token.end);
                if (element.declaration && value.size > 0 && value.data[value.size - 1] == L'?')
                    --value.size;
                if (token.type == TokenType::kQuoted)
                    value = View(token.begin + 1, token.end - 1);
                if (!Decode(value))
                    return false;
                attributes_.push_back({name, value});
                state = State::kName;
                break;
            }
            return Fail(XmlError::kUnexpectedToken);
        }
    }
}

bool XmlParser::CloseText(const OpenContent& open, size_t begin, size_t end)
{
    while (end > begin && IsXmlBlank(text_[end - 1]))
        --end;
    XmlText text = View(begin, end);
    if (!Decode(text))
        return false;
    order_.push_back(static_cast<uint32_t>((texts_.size() - open.texts) * 4 + kOrderText));
    texts_.push_back(text);
    return true;
}

XmlParser::OpenContent XmlParser::Open() const
{
    return {children_.size(), texts_.size(), clears_.size(), order_.size()};
}

void XmlParser::Close(XmlElement& element, const OpenContent& open)
{
    element.children.assign(std::make_move_iterator(children_.begin() + static_cast<std::ptrdiff_t>(open.children)),
                            std::make_move_iterator(children_.end()));
    children_.resize(open.children);
    element.texts.Assign(texts_.data() + open.texts, texts_.size() - open.texts, *document_);
    texts_.resize(open.texts);
    element.clears.Assign(clears_.data() + open.clears, clears_.size() - open.clears, *document_);
    clears_.resize(open.clears);
    element.order.Assign(order_.data() + open.order, order_.size() - open.order, *document_);
    order_.resize(open.order);
}

// Parses element content up to its end tag or the end of the data. An end tag
// that names an outer element stays pending and closes every element up to it.
bool XmlParser::ParseContent(XmlElement& element, int depth)
{
    constexpr size_t kNoText = static_cast<size_t>(-1);
    size_t textBegin = kNoText;
    const bool top = element.name.IsNull();
    const OpenContent open = Open();
    auto complete = [&] {
        Close(element, open);
        return true;
    };
    for (;;) {
        const Token token = Next();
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
            return complete();
        default:
            break;
        }

        if (textBegin != kNoText) {
            if (!CloseText(open, textBegin, token.begin))
                return false;
            textBegin = kNoText;
        }

        if (token.type == TokenType::kTagStart || token.type == TokenType::kDeclarationStart) {
            const Token name = Next();
            if (name.type != TokenType::kText)
                return Fail(XmlError::kMissingStartTagName);
            if (depth >= kMaxXmlDepth)
                return Fail(XmlError::kInvalidTag);
            const bool declaration = token.type == TokenType::kDeclarationStart;
            XmlText elementName = View(name.begin, name.end);
            // "<?name?>": the "?" closes the declaration, as after an attribute.
            if (declaration && text_[name.end] == L'>' && elementName.size > 0 &&
                elementName.data[elementName.size - 1] == L'?')
                --elementName.size;
            order_.push_back(static_cast<uint32_t>((children_.size() - open.children) * 4 + kOrderChild));
            children_.push_back(NewElement(&element, elementName, declaration));
            XmlElement& child = *children_.back().Element();
            bool closed = false;
            if (!ParseTag(child, closed))
                return false;
            if (!closed && !ParseContent(child, depth + 1))
                return false;
            if (endTagPending_) {
                if (top)
                    return Fail(XmlError::kEndTagWithoutElement);
                if (NameMatches(element, pendingName_))
                    endTagPending_ = false;
                return complete();
            }
        } else if (token.type == TokenType::kEndTagStart) {
            const Token name = Next();
            if (name.type != TokenType::kText || Next().type != TokenType::kTagEnd)
                return Fail(XmlError::kMissingEndTagName);
            if (top)
                return Fail(XmlError::kEndTagWithoutElement);
            if (!NameMatches(element, name.begin)) {
                RecordUnmatched(index_);
                endTagPending_ = true;
                pendingName_ = name.begin;
            }
            return complete();
        } else {
            const std::wstring_view closing = kXmlClearTags[token.clearTag].closing;
            const size_t found = std::wstring_view(text_, size_).find(closing, index_);
            if (found == std::wstring_view::npos)
                return Fail(XmlError::kUnmatchedClearTagEnd);
            order_.push_back(static_cast<uint32_t>((clears_.size() - open.clears) * 4 + kOrderClear));
            clears_.push_back({View(index_, found), token.clearTag});
            index_ = found + closing.size();
        }
    }
}

// Line and column of the error: every character adds a column, a line feed
// starts the next line. Counted over the text as it came in.
void XmlParser::ComputeErrorPosition(XmlParseResult& result)
{
    const size_t end = std::min(errorPosition_, size_);
    std::wstring original(text_, end);
    for (const auto& [at, size] : decodedWithoutLineFeed_) {
        if (at < end)
            std::fill_n(original.begin() + static_cast<std::ptrdiff_t>(at), std::min(size, end - at), L' ');
    }
    for (const auto& [at, text] : decoded_) {
        if (at < end)
            original.replace(at, std::min(text.size(), end - at), text, 0, std::min(text.size(), end - at));
    }
    int32_t line = 1;
    int32_t column = 1;
    for (const wchar_t c : original) {
        if (c == L'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    result.line = line;
    result.column = column;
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

XmlTreeNode XmlParser::Parse(std::wstring_view expectedRoot, XmlParseResult& result)
{
    XmlTreeNode top = NewElement(nullptr, {}, false);
    const bool parsed = ParseContent(*top.Element(), 0);

    XmlTreeNode node = top;
    const XmlElement& data = *top.Element();
    if (data.children.size() == 1 && data.texts.empty() && data.clears.empty())
        node = data.children.front();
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
    if (error_ != XmlError::kNone)
        ComputeErrorPosition(result);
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
    XmlParser parser(new XmlParsedDocument(std::move(text)));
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

// The text of a file's bytes in memory the parse can own, cut at a NUL.
std::unique_ptr<wchar_t[]> DecodeForParse(std::string_view bytes, size_t& size, size_t& firstMalformed)
{
    auto text = std::make_unique_for_overwrite<wchar_t[]>(DecodedTextFileCapacity(bytes));
    bool sawNul = false;
    size = DecodeXmlTextInto(bytes, text.get(), &sawNul, &firstMalformed);
    if (sawNul) {
        size = static_cast<size_t>(std::wmemchr(text.get(), L'\0', size) - text.get());
        text[size] = L'\0';
    }
    RestoreControlPictures(text.get(), size);
    return text;
}

XmlTreeNode ParseDecoded(std::unique_ptr<wchar_t[]> text, size_t size, size_t firstMalformed,
                         std::wstring_view expectedRoot, XmlParseResult& result)
{
    if (size == 0) {
        result = {XmlError::kNoElements, 0, 0};
        result.firstMalformedByte = firstMalformed;
        return {};
    }
    XmlParser parser(new XmlParsedDocument(std::move(text), size));
    XmlTreeNode node = parser.Parse(expectedRoot, result);
    result.firstMalformedByte = firstMalformed;
    return node;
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
    // Detected and decoded in one pass straight into the parse's memory.
    size_t size = 0;
    size_t firstMalformed = kNoMalformedByte;
    auto text = DecodeForParse(bytes, size, firstMalformed);
    return ParseDecoded(std::move(text), size, firstMalformed, expectedRoot, result);
}

XmlTreeNode ParseOwnedXmlBytes(std::string&& bytes, std::wstring_view expectedRoot, XmlParseResult& result)
{
    if (bytes.empty()) {
        result = {XmlError::kNoXmlData, 0, 0};
        return {};
    }
    size_t size = 0;
    size_t firstMalformed = kNoMalformedByte;
    auto text = DecodeForParse(bytes, size, firstMalformed);
    std::string().swap(bytes);
    return ParseDecoded(std::move(text), size, firstMalformed, expectedRoot, result);
}

} // namespace zk
