/*
 * Turns trees of elements into indented XML, as wide text or as encoded bytes. One templated walk,
 * XmlWriter, decides what is written and hands it to a sink, which counts it, copies it or encodes
 * it. The encoding sinks ask a store for room with Reserve, write there and keep what they wrote
 * with Commit. ToXmlText and EncodeXmlDocument walk the same tree twice, first for its size, so
 * the tree must not change in between. XmlTextOutput feeds the same sinks call by call and
 * remembers the open elements itself.
 */
#include "zk/xml/xml_writer.h"

#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_element.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_tree_node.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>

namespace zk {

// Literals as views: their length is known here, not counted per call.
using namespace std::string_view_literals;

namespace {

// ToXmlText runs the writer twice: once to measure, once to fill a text of
// exactly that size.
struct MeasuringSink {
    size_t size = 0;

    void Put(std::wstring_view text) { size += text.size(); }
    void Put(wchar_t) { ++size; }
    void Blanks(size_t count) { size += count; }
    void Escaped(std::wstring_view text, XmlEscape where)
    {
        EscapeXml(text, where, [this](std::wstring_view piece) { Put(piece); });
    }
};

// The same without looking into texts and values: their escapes, rare in a
// document, are left out.
struct EstimatingSink : MeasuringSink {
    // Hides the base's Escaped and does not override it, as nothing here is virtual: the writer
    // must be given an EstimatingSink as such, not as a MeasuringSink.
    void Escaped(std::wstring_view text, XmlEscape) { size += text.size(); }
};

// Checks no bounds: out must have room for as many characters as MeasuringSink counted for the
// same element and depth.
struct WideSink {
    wchar_t* out;

    void Put(std::wstring_view text)
    {
        std::wmemcpy(out, text.data(), text.size());
        out += text.size();
    }
    void Put(wchar_t c) { *out++ = c; }
    void Blanks(size_t count)
    {
        std::wmemset(out, L' ', count);
        out += count;
    }
    void Escaped(std::wstring_view text, XmlEscape where)
    {
        EscapeXml(text, where, [this](std::wstring_view piece) { Put(piece); });
    }
};

// A byte string that grows as needed, for a document of known size.
struct GrowingBytes {
    std::string& bytes;
    size_t used;

    // Growing may move the bytes, so a pointer from an earlier call is void after this one. With
    // 100 bytes, 90 of them used and 20 asked for, 110 do not fit and the string grows to 200.
    char* Reserve(size_t count)
    {
        if (used + count > bytes.size())
            bytes.resize(std::max(2 * bytes.size(), used + count));
        return bytes.data() + used;
    }
    // What was written beyond end stays outside used, and the next Reserve hands out that room
    // again.
    void Commit(const char* end) { used = static_cast<size_t>(end - bytes.data()); }
};

// Writes UTF-16LE straight into the room a store hands out.
template <typename Store>
struct Utf16LeSink {
    Store& store;

    // Low byte first: 0x20AC becomes AC 20. Bits above the 16th are lost, so a larger code needs
    // PutUtf16Le.
    static char* Unit(char* out, uint32_t unit)
    {
        out[0] = static_cast<char>(unit & 0xFF);
        out[1] = static_cast<char>(unit >> 8);
        return out + 2;
    }
    void Put(std::wstring_view text)
    {
        // Gathered without a branch per character. The limit 0xD800 is where surrogates begin; the
        // cast to unsigned puts a negative wchar_t above it too.
        uint32_t outside = 0;
        for (const wchar_t c : text)
            outside |= static_cast<uint32_t>(c) >= 0xD800 ? 1u : 0u;
        // Only a piece that may hold pairs reserves room for them, so a
        // measured buffer never grows.
        char* out = store.Reserve(2 * (outside == 0 ? text.size() : 2 * text.size()));
        if (outside == 0) {
            for (const wchar_t c : text)
                out = Unit(out, static_cast<uint32_t>(c));
        } else {
            for (const wchar_t c : text)
                out = PutUtf16Le(out, c);
        }
        store.Commit(out);
    }
    void Put(wchar_t c) { store.Commit(PutUtf16Le(store.Reserve(static_cast<uint32_t>(c) >= 0xD800 ? 4 : 2), c)); }
    void Blanks(size_t count)
    {
        char* out = store.Reserve(2 * count);
        for (size_t i = 0; i < count; ++i)
            out = Unit(out, L' ');
        store.Commit(out);
    }
    // Most texts hold nothing to escape and no character beyond U+D7FF: they
    // are encoded while they are looked at, and only the others are written
    // again piece by piece over what was not kept.
    void Escaped(std::wstring_view text, XmlEscape where)
    {
        // Each character to escape is a bit at the place of its own code, which works because all
        // of them are below 64.
        constexpr uint64_t kTextEscapes =
            uint64_t{1} << '\t' | uint64_t{1} << '\n' | uint64_t{1} << '&' | uint64_t{1} << '<' | uint64_t{1} << '>';
        const uint64_t escapes = where == XmlEscape::kAttribute ? kTextEscapes | uint64_t{1} << '"' : kTextEscapes;
        char* out = store.Reserve(2 * text.size());
        uint64_t special = 0;
        for (const wchar_t c : text) {
            const auto code = static_cast<uint32_t>(c);
            // The shift brings the bit of this character down to bit 0: for '&', code 38, escapes
            // >> 38 is odd. The test for 64 keeps the shift within the width of the type. The
            // higher bits of special are leftovers, hence the mask with 1 below.
            special |= (code < 64 ? escapes >> code : 0) | (code >= 0xD800 ? 1 : 0);
            out = Unit(out, code);
        }
        if ((special & 1) == 0) {
            store.Commit(out);
            return;
        }
        // Nothing was committed, so Put gets its room from where the kept bytes end, and the first
        // attempt does not show in the output.
        EscapeXml(text, where, [this](std::wstring_view piece) { Put(piece); });
    }
};

// Writes plain UTF-8 straight into the room a store hands out, the text
// as PictureXmlForbiddenControls and WideToUtf8 would leave it.
template <typename Store>
struct PlainUtf8Sink {
    Store& store;

    static char* Put(char* out, wchar_t c)
    {
        // Control characters are replaced one by one before encoding, so no changed copy of the
        // text is needed.
        const auto code = static_cast<uint32_t>(PictureXmlForbiddenControl(c));
        if (code < 0x80) {
            *out = static_cast<char>(code);
            return out + 1;
        }
        return PutUtf8(out, code);
    }
    void Put(std::wstring_view text)
    {
        // Four bytes are the most UTF-8 needs for a character. Room that shorter characters leave
        // over is not committed.
        char* out = store.Reserve(4 * text.size());
        for (const wchar_t c : text)
            out = Put(out, c);
        store.Commit(out);
    }
    void Put(wchar_t c) { store.Commit(Put(store.Reserve(4), c)); }
    void Blanks(size_t count)
    {
        char* out = store.Reserve(count);
        std::memset(out, ' ', count);
        store.Commit(out + count);
    }
    void Escaped(std::wstring_view text, XmlEscape where)
    {
        EscapeXml(text, where, [this](std::wstring_view piece) { Put(piece); });
    }
};

} // namespace

// Write and WriteContent call each other down the tree, so the call stack grows with the nesting
// of the elements.
class XmlWriter {
public:
    template <typename Sink>
    static void Write(Sink& sink, const XmlElement& element, size_t depth);

private:
    template <typename Sink>
    static void WriteContent(Sink& sink, const XmlElement& element, size_t depth, bool inlineText);
};

// Writes what is inside an element, without its tags. With inlineText a text gets neither blanks
// nor a line end; Write asks for that just when a single text is the whole content.
template <typename Sink>
void XmlWriter::WriteContent(Sink& sink, const XmlElement& element, size_t depth, bool inlineText)
{
    const XmlContent& content = element.Content();
    // An empty order means that children alone count, in their own sequence. Once order has
    // entries, a child missing from it is not written.
    if (content.order.empty()) {
        for (const XmlElement* child : content.children)
            Write(sink, *child, depth);
        return;
    }
    for (const uint32_t entry : content.order) {
        // An entry packs a position and a kind: 9 is 4 * 2 + 1, item 2 in the list for kind 1.
        const size_t index = entry / 4;
        switch (entry % 4) {
        case kOrderChild:
            Write(sink, *content.children[index], depth);
            break;
        case kOrderText: {
            // An empty text must not leave a line of blanks behind.
            const std::wstring_view text = content.texts[index].View();
            if (text.empty())
                break;
            if (!inlineText)
                sink.Blanks(depth);
            sink.Escaped(text, XmlEscape::kText);
            if (!inlineText)
                sink.Put(L'\n');
            break;
        }
        case kOrderClear: {
            const XmlClearEntry& clear = content.clears[index];
            const XmlClearTag& tag = kXmlClearTags[clear.tag];
            // The value goes out raw, without escapes, between the tags as the table spells them:
            // a section read as <pre>x</PRE> is written as <PRE>x</PRE>.
            sink.Blanks(depth);
            sink.Put(tag.opening);
            sink.Put(clear.value.View());
            sink.Put(tag.closing);
            sink.Put(L'\n');
            break;
        }
        default:
            break;
        }
    }
}

template <typename Sink>
void XmlWriter::Write(Sink& sink, const XmlElement& element, size_t depth)
{
    // An element with a null name only holds others together: its content is written at its own
    // depth, as for a text with several top elements, <a/><b>t</b>.
    if (element.name.IsNull()) {
        WriteContent(sink, element, depth, false);
        return;
    }
    sink.Blanks(depth);
    sink.Put(L'<');
    if (element.declaration)
        sink.Put(L'?');
    sink.Put(element.name.View());
    for (const XmlAttribute& attribute : element.attributes) {
        if (attribute.name.size == 0)
            continue;
        sink.Put(L' ');
        sink.Put(attribute.name.View());
        // A null value differs from an empty one: the first gives the bare name, as in flag, the
        // second gives flag="".
        if (!attribute.value.IsNull()) {
            sink.Put(L"=\""sv);
            sink.Escaped(attribute.value.View(), XmlEscape::kAttribute);
            sink.Put(L'"');
        }
    }
    // A declaration has no end tag, so its content follows at the same depth, not one deeper.
    if (element.declaration) {
        sink.Put(L"?>\n"sv);
        WriteContent(sink, element, depth, false);
        return;
    }
    const XmlContent& content = element.Content();
    if (content.order.empty() && content.children.empty()) {
        sink.Put(L"/>\n"sv);
        return;
    }
    // A line end or blanks around a lone text would become part of it when read back. If that one
    // text is empty, the element comes out as <a></a>, not as <a/>.
    const bool onlyText = content.children.empty() && content.clears.empty() && content.texts.size() == 1;
    sink.Put(L'>');
    if (!onlyText)
        sink.Put(L'\n');
    WriteContent(sink, element, depth + 1, onlyText);
    if (!onlyText)
        sink.Blanks(depth);
    sink.Put(L"</"sv);
    sink.Put(element.name.View());
    sink.Put(L">\n"sv);
}

std::wstring XmlTreeNode::ToXmlText() const
{
    if (element_ == nullptr)
        return {};
    // Both walks must make the same calls to the sink, as the second writes into exactly the room
    // the first counted.
    MeasuringSink measure;
    XmlWriter::Write(measure, *element_, 0);
    std::wstring text(measure.size, L'\0');
    WideSink sink{text.data()};
    XmlWriter::Write(sink, *element_, 0);
    return text;
}

std::string EncodeXmlDocument(const XmlTreeNode& node)
{
    const XmlElement* element = node.element_;
    if (element == nullptr)
        return "\xFF\xFE";
    // Sized first, so the megabytes of a document are allocated and touched
    // once; the size leaves out escapes, which find room in some slack, and
    // only a document with many of them, or of characters beyond U+FFFF,
    // grows the bytes.
    EstimatingSink estimate;
    XmlWriter::Write(estimate, *element, 0);
    // An estimate of 3200 characters gives 2 + 2 * (3200 + 100) + 64 = 6666 bytes: the mark, two
    // bytes per character, a 32nd more for escapes, and a little for small documents.
    std::string bytes(2 + 2 * (estimate.size + estimate.size / 32) + 64, '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    // The store starts behind the two bytes of the mark.
    GrowingBytes store{bytes, 2};
    Utf16LeSink<GrowingBytes> sink{store};
    XmlWriter::Write(sink, *element, 0);
    // Cuts off the slack that was not committed.
    bytes.resize(store.used);
    return bytes;
}

// The room is in one piece: when the last chunk has too little left, its rest stays unused and a
// new chunk begins. A request above 1048576 bytes gets a chunk of just its size.
char* ByteChunks::Reserve(size_t bytes)
{
    constexpr size_t kChunkBytes = size_t{1} << 20;
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < bytes) {
        const size_t capacity = std::max(kChunkBytes, bytes);
        // The new bytes are not initialised, so nothing beyond used may be read. When chunks_
        // itself grows, the pointers move but not the bytes they own.
        chunks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
    }
    Chunk& last = chunks_.back();
    return last.bytes.get() + last.used;
}

// Needs a Reserve before it, and end must lie in the last chunk. Only the growth since the last
// commit is added to size_.
void ByteChunks::Commit(const char* end)
{
    Chunk& last = chunks_.back();
    const auto used = static_cast<size_t>(end - last.bytes.get());
    size_ += used - last.used;
    last.used = used;
}

// The views borrow the chunks' memory and must not outlive this object.
std::vector<std::string_view> ByteChunks::Pieces() const
{
    std::vector<std::string_view> pieces;
    for (const Chunk& chunk : chunks_)
        pieces.emplace_back(chunk.bytes.get(), chunk.used);
    return pieces;
}

XmlTextOutput::XmlTextOutput(XmlTextEncoding encoding) : encoding_(encoding)
{
    if (encoding_ != XmlTextEncoding::kUtf16Le)
        return;
    char* out = bytes_.Reserve(2);
    out[0] = '\xFF';
    out[1] = '\xFE';
    bytes_.Commit(out + 2);
}

// Takes a generic lambda, since it is compiled for both sink types. A sink made anew for each call
// loses nothing: its one member refers to bytes_, where the state is.
template <typename Write>
void XmlTextOutput::Encoded(Write write)
{
    if (encoding_ == XmlTextEncoding::kPlainUtf8) {
        PlainUtf8Sink<ByteChunks> sink{bytes_};
        write(sink);
    } else {
        Utf16LeSink<ByteChunks> sink{bytes_};
        write(sink);
    }
}

// StartElement leaves its tag without the closing '>' so that attributes can follow. The first
// thing put inside the element ends it here; if nothing comes, EndElement writes "/>" instead.
void XmlTextOutput::CloseStartTag()
{
    if (!startTagOpen_)
        return;
    Encoded([](auto& sink) { sink.Put(L">\n"sv); });
    startTagOpen_ = false;
}

void XmlTextOutput::StartElement(std::wstring_view name)
{
    CloseStartTag();
    Encoded([this, name](auto& sink) {
        sink.Blanks(depth_);
        sink.Put(L'<');
        sink.Put(name);
    });
    // open_ does not shrink when elements end: names from depth_ on are leftovers whose memory is
    // used again. After <b> ends at depth 1, a following <c> overwrites open_[1].
    if (open_.size() > depth_)
        open_[depth_].assign(name);
    else
        open_.emplace_back(name);
    ++depth_;
    startTagOpen_ = true;
}

void XmlTextOutput::Attribute(std::wstring_view name, std::wstring_view value)
{
    // The tree drops a nameless attribute as well.
    if (!startTagOpen_ || name.empty())
        return;
    Encoded([name, value](auto& sink) {
        sink.Put(L' ');
        sink.Put(name);
        sink.Put(L"=\""sv);
        sink.Escaped(value, XmlEscape::kAttribute);
        sink.Put(L'"');
    });
}

void XmlTextOutput::EndElement()
{
    if (depth_ == 0)
        return;
    // Lowered first, so that depth_ is both the blanks before the end tag and the place of the
    // name in open_. An end without an open element was turned away above.
    --depth_;
    if (startTagOpen_) {
        Encoded([](auto& sink) { sink.Put(L"/>\n"sv); });
        startTagOpen_ = false;
        return;
    }
    Encoded([this](auto& sink) {
        sink.Blanks(depth_);
        sink.Put(L"</"sv);
        sink.Put(open_[depth_]);
        sink.Put(L">\n"sv);
    });
}

void XmlTextOutput::WriteElement(const XmlTreeNode& element)
{
    // An empty handle must return before CloseStartTag, or a parent with nothing else inside could
    // no longer end as "/>".
    if (element.element_ == nullptr)
        return;
    CloseStartTag();
    Encoded([this, &element](auto& sink) { XmlWriter::Write(sink, *element.element_, depth_); });
}

} // namespace zk
