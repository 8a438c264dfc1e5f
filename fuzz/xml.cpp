// Layouts, overlays and documents come from outside: any bytes must parse to
// a result without a crash, read as UTF-8 where they are exactly as their
// decoded text reads, and what the writer makes of a tree must read back to
// the same text after one normalising round.
#include "zk/property/property_map.h"
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8_survey.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckResult(const zk::XmlTreeNode& node, const zk::XmlParseResult& result)
{
    const bool positioned = result.code != zk::XmlError::kNone && result.code != zk::XmlError::kFirstTagNotFound &&
                            result.code != zk::XmlError::kNoElements && result.code != zk::XmlError::kNoXmlData;
    if (positioned != (result.line > 0 && result.column > 0))
        std::abort();
    const bool treeKept = result.code == zk::XmlError::kNone || result.code == zk::XmlError::kUnmatchedEndTag;
    if (!treeKept && !node.IsEmpty())
        std::abort();
}

// A name that starts with a quote, or that a blank after "<" let in but that,
// written right after "<", starts other markup ("PRE", "Script", "!--", "/x",
// "?x"), cannot read back.
bool IsMarkupLike(std::wstring_view name)
{
    return name.starts_with(L'"') || name.starts_with(L'\'');
}

bool HasMarkupLikeName(const zk::XmlTreeNode& node)
{
    const std::wstring_view name = node.GetName();
    if (IsMarkupLike(name) || zk::XmlNamesEqual(name, L"pre") || zk::XmlNamesEqual(name, L"script") ||
        name.starts_with(L'!') || name.starts_with(L'/') || name.starts_with(L'?'))
        return true;
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
        if (IsMarkupLike(*node.GetAttributeName(i)))
            return true;
    }
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (HasMarkupLikeName(node.GetChildByIndex(i)))
            return true;
    }
    return false;
}

// Parameter lists carry property maps: whatever they hold must read, and a
// written map must read back into a fresh map key for key.
void ReadAndWritePropertyMap(const zk::XmlTreeNode& node)
{
    zk::PropertyMap map;
    zk::ReadPropertyMap(node, map);
    zk::XmlTreeNode parameter = zk::XmlTreeNode::CreateElement(L"parameter");
    zk::WritePropertyMap(parameter, map);
    zk::PropertyMap again;
    if (zk::ReadPropertyMap(parameter, again) != map.GetCount() || again.GetCount() != map.GetCount())
        std::abort();
    for (int i = 0; i < map.GetCount(); ++i) {
        if (again.GetAt(i)->key != map.GetAt(i)->key)
            std::abort();
    }
}

void CheckAndRoundTrip(const zk::XmlTreeNode& node, zk::XmlParseResult result)
{
    CheckResult(node, result);
    ReadAndWritePropertyMap(node);
    if (result.code != zk::XmlError::kNone || HasMarkupLikeName(node))
        return;

    const std::wstring first = node.ToXmlText();
    if (zk::EncodeXmlDocument(node) != "\xFF\xFE" + zk::EncodeUtf16Le(first))
        std::abort();
    // Leading and trailing blanks of texts are not kept and a declaration
    // closed by "/>" takes what follows it once written, so the first
    // rewrite may read differently; once it reads cleanly, it is stable.
    zk::XmlTreeNode again = zk::ParseXmlString(first, L"", result);
    if (first.empty() || result.code != zk::XmlError::kNone)
        return;
    const std::wstring second = again.ToXmlText();
    again = zk::ParseXmlString(second, L"", result);
    if (result.code != zk::XmlError::kNone || again.ToXmlText() != second)
        std::abort();
}

bool SameRead(const zk::XmlTreeNode& a, const zk::XmlParseResult& aResult, const zk::XmlTreeNode& b,
              const zk::XmlParseResult& bResult)
{
    return aResult.code == bResult.code && aResult.line == bResult.line && aResult.column == bResult.column &&
           a.GetName() == b.GetName() && a.ToXmlText() == b.ToXmlText();
}

// The file's text decoded first and parsed as text: the same tree, error,
// position and first malformed byte; and the same text as a UTF-16LE file,
// its control pictures still in, reads the same.
void CheckAgainstDecodedText(std::string_view bytes, const zk::XmlTreeNode& node, const zk::XmlParseResult& result)
{
    if (bytes.empty())
        return;
    std::wstring text(zk::DecodedTextFileCapacity(bytes), L'\0');
    size_t firstMalformed = 0;
    text.resize(zk::DecodeXmlTextInto(bytes, text.data(), nullptr, &firstMalformed));
    const std::string utf16 = "\xFF\xFE" + zk::EncodeUtf16Le(text);
    zk::RestoreControlPictures(text.data(), text.size());
    zk::XmlParseResult expected;
    const zk::XmlTreeNode decoded = zk::ParseXmlString(std::move(text), L"", expected);
    if (!SameRead(decoded, expected, node, result) || firstMalformed != result.firstMalformedByte)
        std::abort();
    zk::XmlParseResult fromUtf16;
    const zk::XmlTreeNode utf16Node = zk::ParseXmlBytes(utf16, L"", fromUtf16);
    if (!SameRead(decoded, expected, utf16Node, fromUtf16) || fromUtf16.firstMalformedByte != zk::kNoMalformedByte)
        std::abort();
}

// The bytes looked at in three pieces, as a file read in pieces is: the same
// first NUL and first malformed byte as one look at them all.
void CheckSurveyInPieces(std::string_view bytes)
{
    const zk::Utf8Survey whole = zk::SurveyUtf8(bytes);
    const size_t first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
    const size_t second = first + (bytes.size() - first) / 2;
    zk::Utf8Survey pieces;
    pieces.Look(bytes.substr(0, first), false);
    pieces.Look(bytes.substr(0, second), false);
    pieces.Look(bytes, true);
    if (pieces.FirstNul() != whole.FirstNul() || pieces.FirstMalformed() != whole.FirstMalformed())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // As a plain file in whatever encoding it seems to have.
    zk::XmlParseResult result;
    zk::XmlTreeNode node = zk::ParseXmlBytes(bytes, L"", result);
    CheckAgainstDecodedText(bytes, node, result);
    CheckAndRoundTrip(node, result);
    CheckSurveyInPieces(bytes);

    // As wide text of every code point, valid or not: three bytes a character.
    std::wstring wide;
    for (size_t i = 0; i + 3 <= size; i += 3)
        wide += static_cast<wchar_t>(data[i] | (data[i + 1] << 8) | ((data[i + 2] & 0x1F) << 16));
    node = zk::ParseXmlString(std::move(wide), L"", result);
    CheckAndRoundTrip(node, result);
    return 0;
}
