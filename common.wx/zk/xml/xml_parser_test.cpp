#include "zk/xml/xml_parser.h"

#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace zk {
namespace {

XmlTreeNode Parse(std::wstring text, XmlParseResult& result, std::wstring_view root = L"")
{
    return ParseXmlString(std::move(text), root, result);
}

std::wstring Nested(int depth)
{
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<e>";
    for (int i = 0; i < depth; ++i)
        text += L"</e>";
    return text;
}

TEST(XmlParser, ErrorCodesWithTheirPositions)
{
    struct Case {
        std::wstring text;
        XmlError code;
        int line;
        int column;
        bool treeKept;
    };
    const Case cases[] = {
        {L"<a><b></a>", XmlError::kUnmatchedEndTag, 1, 11, true},
        {L"<a>\n  <b>\n", XmlError::kUnmatchedEndTag, 3, 1, true},
        {L"<a><=b/></a>", XmlError::kMissingStartTagName, 1, 6, false},
        {L"<a>\n</ >", XmlError::kMissingEndTagName, 2, 5, false},
        {L"<a></a b>", XmlError::kMissingEndTagName, 1, 9, false},
        {L"<a>\n</b>", XmlError::kEndTagWithoutElement, 2, 5, false},
        {L"<a/></b>", XmlError::kEndTagWithoutElement, 1, 9, false},
        {L"<a><!-- never closed </a>", XmlError::kUnmatchedClearTagEnd, 1, 8, false},
        {L"<a b=\"x<y\">", XmlError::kUnexpectedToken, 1, 9, false},
        {L"<a = b/>", XmlError::kUnexpectedToken, 1, 5, false},
        {L"<a b", XmlError::kUnexpectedToken, 1, 5, false},
        {L"<a>x\n y &nbsp; z</a>", XmlError::kUnknownEntity, 2, 4, false},
        {L"<a v=\"1&2\"/>", XmlError::kUnknownEntity, 1, 8, false},
        // Entities decoded before the error count as the characters they were.
        {L"<r><a v=\"&#10;\">&#10;&lt;</a>\n<b>&nbsp;</b></r>", XmlError::kUnknownEntity, 2, 4, false},
        {L"<r><a>x\n&#10;\ny</a>\n<b>&nbsp;</b></r>", XmlError::kUnknownEntity, 4, 4, false},
    };
    for (const auto& c : cases) {
        XmlParseResult result;
        const XmlTreeNode node = Parse(c.text, result);
        EXPECT_EQ(result.code, c.code) << testing::PrintToString(c.text);
        EXPECT_EQ(result.line, c.line) << testing::PrintToString(c.text);
        EXPECT_EQ(result.column, c.column) << testing::PrintToString(c.text);
        EXPECT_EQ(!node.IsEmpty(), c.treeKept) << testing::PrintToString(c.text);
    }
}

TEST(XmlParser, NoTextAndMissingRootHaveNoPosition)
{
    XmlParseResult result{XmlError::kNone, 7, 7};
    EXPECT_TRUE(Parse(L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kNoElements);
    EXPECT_EQ(result.line, 0);

    EXPECT_TRUE(Parse(L"<a/>", result, L"b").IsEmpty());
    EXPECT_EQ(result.code, XmlError::kFirstTagNotFound);
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(result.column, 0);
}

TEST(XmlParser, NestingIsBoundedInsteadOfExhaustingTheStack)
{
    XmlParseResult result;
    EXPECT_FALSE(Parse(Nested(kMaxXmlDepth), result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kNone);

    EXPECT_TRUE(Parse(Nested(kMaxXmlDepth + 1), result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kInvalidTag);
    EXPECT_EQ(result.line, 1);
    EXPECT_EQ(result.column, 3 * (kMaxXmlDepth + 1));

    EXPECT_TRUE(Parse(Nested(200000), result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kInvalidTag);
}

TEST(XmlParser, UnclosedElementKeepsTheTreeWithTheEndPosition)
{
    XmlParseResult result;
    const XmlTreeNode root = Parse(L"<a><b x=\"1\"/>\n<c>text", result, L"a");
    EXPECT_EQ(result.code, XmlError::kUnmatchedEndTag);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.column, 8);
    ASSERT_FALSE(root.IsEmpty());
    EXPECT_EQ(root.GetChildCount(), 2);
    // The text pending at the end of the data is dropped.
    EXPECT_EQ(root.GetChildAt(L"c", 0).GetTextCount(), 0);
}

TEST(XmlParser, EndTagOfAnOuterElementClosesEverythingInside)
{
    XmlParseResult result;
    const XmlTreeNode root = Parse(L"<a><b><c></a><d/>", result);
    EXPECT_EQ(result.code, XmlError::kUnmatchedEndTag);
    ASSERT_EQ(root.GetName(), L"");
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetChildByIndex(0).GetName(), L"a");
    EXPECT_EQ(root.GetChildByIndex(1).GetName(), L"d");
    EXPECT_EQ(root.GetChildByIndex(0).GetChildAt(L"b", 0).GetChildCount(), 1);
}

TEST(XmlParser, RootIsFoundInsideDeclarationsAndAfterComments)
{
    struct Case {
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"<?xml version=\"1.0\"?>\n<Root a=\"1\"/>", L"root"},
        {L"<!-- made by hand -->\n<root/>", L"ROOT"},
        {L"<other/><root/>", L"Root"},
        {L"<?xml version=1.0?><?inner?><root/>", L"root"},
    };
    for (const auto& c : cases) {
        XmlParseResult result;
        const XmlTreeNode root = Parse(c.text, result, c.expected);
        EXPECT_EQ(result.code, XmlError::kNone) << testing::PrintToString(c.text);
        EXPECT_TRUE(XmlNamesEqual(root.GetName(), c.expected)) << testing::PrintToString(c.text);
        // The top it was found in is gone; the root lives on by itself.
        EXPECT_TRUE(root.GetParent().IsEmpty());
    }
}

TEST(XmlParser, DeclarationTakesItsAttributesWithoutTheQuestionMark)
{
    XmlParseResult result;
    const XmlTreeNode top = Parse(L"<?xml version=\"1.0\" standalone?><r/>", result);
    ASSERT_EQ(result.code, XmlError::kNone);
    ASSERT_TRUE(top.IsDeclaration());
    EXPECT_EQ(top.GetName(), L"xml");
    ASSERT_EQ(top.GetAttributeCount(), 2);
    EXPECT_EQ(top.GetAttributeValue(0), L"1.0");
    EXPECT_EQ(top.GetAttributeName(1), L"standalone");
    EXPECT_EQ(top.GetAttributeValue(1), std::nullopt);
    EXPECT_EQ(top.GetChildAt(L"r", 0).GetName(), L"r");

    const XmlTreeNode bare = Parse(L"<?xml v=1.0?>", result);
    EXPECT_EQ(bare.GetAttribute(L"v"), L"1.0");

    const XmlTreeNode nameOnly = Parse(L"<?xml?>", result);
    EXPECT_EQ(nameOnly.GetName(), L"xml");
    EXPECT_EQ(nameOnly.ToXmlText(), L"<?xml?>\n");
}

TEST(XmlParser, AttributeForms)
{
    XmlParseResult result;
    const XmlTreeNode node = Parse(L"<a plain=12 single='x y' flag other=\"\" quoted=\"it's\"/>", result);
    ASSERT_EQ(result.code, XmlError::kNone);
    EXPECT_EQ(node.GetAttribute(L"PLAIN"), L"12");
    EXPECT_EQ(node.GetAttribute(L"single"), L"x y");
    EXPECT_EQ(node.GetAttribute(L"flag"), std::nullopt);
    EXPECT_EQ(node.GetAttributeName(2), L"flag");
    EXPECT_EQ(node.GetAttribute(L"other"), L"");
    EXPECT_EQ(node.GetAttribute(L"quoted"), L"it's");
}

TEST(XmlParser, TextsAroundChildrenAreTrimmedAndTextAfterTheRootIsDropped)
{
    XmlParseResult result;
    const XmlTreeNode a = Parse(L"<a>\n  first  line \n <b/>  second=\"2\" >x</a> trailing", result, L"a");
    ASSERT_EQ(result.code, XmlError::kNone);
    ASSERT_EQ(a.GetTextCount(), 2);
    EXPECT_EQ(a.GetText(0), L"first  line");
    EXPECT_EQ(a.GetText(1), L"second=\"2\" >x");
}

TEST(XmlParser, RawSections)
{
    XmlParseResult result;
    const XmlTreeNode a = Parse(L"<a><pre> <b> &x; </PRE><![CDATA[<&>]]><!DOCTYPE a></a>", result);
    ASSERT_EQ(result.code, XmlError::kNone);
    ASSERT_EQ(a.GetClearSectionCount(), 3);
    EXPECT_EQ(a.GetClearSection(0)->value, L" <b> &x; ");
    EXPECT_EQ(a.GetClearSection(0)->tag->opening, L"<PRE>");
    EXPECT_EQ(a.GetClearSection(1)->value, L"<&>");
    EXPECT_EQ(a.GetClearSection(2)->value, L" a");
    EXPECT_EQ(a.GetChildCount(), 0);

    // The closing string is matched with its letter case.
    Parse(L"<a><PRE>x</pre></a>", result);
    EXPECT_EQ(result.code, XmlError::kUnmatchedClearTagEnd);
}

TEST(XmlParser, EntitiesInTextsAndValues)
{
    struct Case {
        std::wstring encoded;
        std::wstring decoded;
    };
    const Case cases[] = {
        {L"&amp;&lt;&gt;", L"&<>"},
        {L"&AMP;&Lt;", L"&<"},
        {L"&#65;&#x41;&#X41;&#x0041;", L"AAAA"},
        {L"a&#09;b&#10;c", L"a\tb\nc"},
        {L"&#x1F600;", L"\U0001F600"},
        {L"&#1114111;", L"\U0010FFFF"},
        {L"&#xe9;t&#233;", L"\u00e9t\u00e9"},
        {L"say &quot;hi&quot; &amp; it&apos;s &QUOT;&Apos;", L"say \"hi\" & it's \"'"},
    };
    for (const auto& c : cases) {
        XmlParseResult result;
        const XmlTreeNode a = Parse(L"<a v=\"" + c.encoded + L"\">" + c.encoded + L"</a>", result);
        ASSERT_EQ(result.code, XmlError::kNone) << testing::PrintToString(c.encoded);
        EXPECT_EQ(a.GetText(0), c.decoded) << testing::PrintToString(c.encoded);
        EXPECT_EQ(a.GetAttribute(L"v"), c.decoded) << testing::PrintToString(c.encoded);
    }
}

TEST(XmlParser, BadEntitiesEndTheParse)
{
    const std::wstring bad[] = {
        L"&quote;", L"&apos", L"&nbsp;", L"& x", L"&amp", L"&#1a;", L"&#xG;", L"&#65",
        L"&#;", L"&#0;", L"&#x0;", L"&#xD800;", L"&#xDFFF;", L"&#x110000;", L"&#99999999999999999999;",
    };
    for (const auto& entity : bad) {
        XmlParseResult result;
        EXPECT_TRUE(Parse(L"<a>" + entity + L"</a>", result).IsEmpty()) << testing::PrintToString(entity);
        EXPECT_EQ(result.code, XmlError::kUnknownEntity) << testing::PrintToString(entity);
        EXPECT_EQ(result.column, 4) << testing::PrintToString(entity);
    }
}

TEST(XmlParser, ATextWithoutAnyElementIsNoDocument)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "just a line of text\n",
        "<!-- only a comment -->",
        "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10"s,
        "\xFF\xFE \0"s,
        "\xEF\xBB\xBF",
    };
    for (const std::string& bytes : cases) {
        XmlParseResult result;
        EXPECT_TRUE(ParseXmlBytes(bytes, L"", result).IsEmpty()) << testing::PrintToString(bytes);
        EXPECT_EQ(result.code, XmlError::kNoElements) << testing::PrintToString(bytes);
    }
}

TEST(XmlParser, SingleTopElementReplacesTheNamelessTop)
{
    XmlParseResult result;
    EXPECT_EQ(Parse(L"  <only/>  ", result).GetName(), L"only");

    const XmlTreeNode two = Parse(L"<a/><b/>", result);
    EXPECT_EQ(two.GetName(), L"");
    EXPECT_EQ(two.GetChildCount(), 2);

    const XmlTreeNode withText = Parse(L"text <a/>", result);
    EXPECT_EQ(withText.GetName(), L"");
    EXPECT_EQ(withText.GetTextCount(), 1);
}

TEST(XmlParser, ParsingStopsAtTheFirstNul)
{
    XmlParseResult result;
    const std::wstring text(L"<a/>\0<b>", 8);
    EXPECT_EQ(Parse(text, result).GetName(), L"a");
    EXPECT_EQ(result.code, XmlError::kNone);
}

TEST(XmlParser, BytesOfAFile)
{
    using namespace std::string_literals;
    // Long enough that the decoder's runs meet a surrogate pair and a NUL.
    const std::wstring text = L"<r v=\"" + std::wstring(100, L'x') + L"\U0001F600\"/>";
    const std::string utf16 = "\xFF\xFE" + EncodeUtf16Le(text);
    XmlParseResult result;
    EXPECT_EQ(ParseXmlBytes(utf16, L"r", result).GetAttribute(L"v"), std::wstring(100, L'x') + L"\U0001F600");
    EXPECT_EQ(result.code, XmlError::kNone);

    const std::string withNul = utf16 + EncodeUtf16Le(std::wstring(L"\0<s>", 4)) + EncodeUtf16Le(std::wstring(70, L'y'));
    EXPECT_EQ(ParseXmlBytes(withNul, L"", result).GetName(), L"r");
    EXPECT_EQ(result.code, XmlError::kNone);

    EXPECT_TRUE(ParseXmlBytes("", L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kNoXmlData);
    EXPECT_TRUE(ParseXmlBytes("\xFF\xFE\0\0"s, L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kNoElements);
    EXPECT_EQ(ParseXmlBytes("<a>\xE9</a>", L"a", result).GetText(0), L"\u00e9");
}

TEST(XmlParser, EndTagNameMatchesCaseInsensitively)
{
    XmlParseResult result;
    const XmlTreeNode node = Parse(L"<Parameter><Value>1</VALUE></parameter>", result, L"PARAMETER");
    EXPECT_EQ(result.code, XmlError::kNone);
    EXPECT_EQ(node.GetChildAt(L"value", 0).GetText(0), L"1");
}

// UTF-8 bytes are parsed where they are, and a UTF-16LE file's text is read
// in one pass; whatever they hold, the result is the one of decoding them
// all first and parsing that text: the same tree, the same error with the
// same line and column, the same malformed byte.
void ExpectReadAsDecodedText(const std::string& bytes)
{
    std::wstring text(DecodedTextFileCapacity(bytes), L'\0');
    size_t firstMalformed = 0;
    text.resize(DecodeXmlTextInto(bytes, text.data(), nullptr, &firstMalformed));
    // The same text as a document holds it, its control pictures still in.
    const std::string utf16 = "\xFF\xFE" + EncodeUtf16Le(text);
    RestoreControlPictures(text.data(), text.size());
    XmlParseResult expected;
    const XmlTreeNode decoded = ParseXmlString(std::move(text), L"", expected);
    XmlParseResult result;
    const XmlTreeNode node = ParseXmlBytes(bytes, L"", result);
    XmlParseResult owned;
    const XmlTreeNode ownedNode = ParseOwnedXmlBytes(std::string(bytes), L"", owned);
    XmlParseResult fromUtf16;
    const XmlTreeNode utf16Node = ParseXmlBytes(utf16, L"", fromUtf16);
    const std::tuple<const XmlTreeNode*, const XmlParseResult*, size_t> reads[] = {
        {&node, &result, firstMalformed},
        {&ownedNode, &owned, firstMalformed},
        {&utf16Node, &fromUtf16, kNoMalformedByte},
    };
    for (const auto& [tree, got, malformed] : reads) {
        const std::string form = testing::PrintToString(got == &fromUtf16 ? utf16 : bytes);
        EXPECT_EQ(got->code, expected.code) << form;
        EXPECT_EQ(got->line, expected.line) << form;
        EXPECT_EQ(got->column, expected.column) << form;
        EXPECT_EQ(got->firstMalformedByte, malformed) << form;
        EXPECT_EQ(tree->GetName(), decoded.GetName()) << form;
        EXPECT_EQ(tree->ToXmlText(), decoded.ToXmlText()) << form;
    }
}

TEST(XmlParser, Utf8BytesReadAsTheirDecodedText)
{
    using namespace std::string_literals;
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string cases[] = {
        // Multibyte characters in every place a name, value or text starts and ends.
        "<\xC3\xA4" "b c\xE2\x82\xAC=\"\xF0\x9F\x98\x80\" d=\xC3\xBC>\xC3\xA9 x \xC3\xA9</\xC3\xA4" "b>",
        "<r><![CDATA[\xE2\x82\xAC<]]><PRE>\xC3\xA4</PRE></r>",
        // End tags matched without regard to case, beyond ASCII too.
        "<\xC3\x84><b></\xC3\xA4>",
        "<\xC3\x84" "b><c></\xC3\xA4>",
        "<a><b></a/b>",
        // Control pictures in names, values and texts; the pictures of TAB, LF, CR and NUL stay.
        "<n\xE2\x90\x81 v=\"\xE2\x90\x9F\xE2\x90\x8A\xE2\x90\x80\">\xE2\x90\x9E</n\xE2\x90\x81>",
        // Entities, one ending the value or the text, one after multibyte characters.
        "<a v=\"x&amp;\">\xC3\xA4&lt;</a>",
        "<a v=\"\xC3\xA4\xC3\xA4&bad;\"/>",
        "<a>\xE2\x82\xAC\n\xE2\x82\xAC &amp; &x;</a>",
        "<a>&#10;\n&#xE9;&nope</a>",
        // Errors after multibyte characters count them as one column each.
        "<\xC3\xA4>\n\xE2\x82\xAC\xE2\x82\xAC</b>",
        "<a>\xF0\x9F\x98\x80 <=b/></a>",
        "<a>\n\xC3\xA4 <b>",
        // Malformed bytes, declared as UTF-8 so they stay U+FFFD: a truncated
        // lead before markup, a stray continuation, an overlong form, an
        // encoded surrogate, a lead beyond any sequence.
        declared + "<a v=\"\xE2\x82\">\x80x\xC0\xAF\xED\xA0\x80\xF8</a>",
        declared + "<a>\xC3<b/>\xE2</a>",
        declared + "<\xC3 v=1/>\n<\xE2></b>",
        // A NUL ends the text; malformed bytes after it still count.
        declared + "<a>\xC3\xA4</a>\0<b>\xFF"s,
        "\xEF\xBB\xBF<a v='\xC3\xA4'>\xFF</a>",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF\0<a/>"s,
        // Bytes that are no clean UTF-8 and name no encoding take the second look.
        "<a>\xE9</a>",
        "<a/>\0<b/>"s,
    };
    for (const std::string& bytes : cases)
        ExpectReadAsDecodedText(bytes);
}

// Start tags, element starts and end tags of the usual form are read from
// the bytes in one pass; every other form, and each place the usual one
// breaks off, reads as the text does.
TEST(XmlParser, Utf8TagsOfEveryForm)
{
    const std::string tags[] = {
        "<a k=\"v\" t='w'/>",
        "<a k=\"v\"t=\"w\">x</a>",
        "<a k=\"it's\" q='say \"hi\"'></a>",
        "<a k=\"\" e=''/>",
        // Blanks of every kind around the parts, a bare name, unquoted values.
        "<a\tk=\"v\"\r\n t=\"w\"\n/>",
        "<a k = \"v\" t= 'w' u =x/>",
        "<a flag k=\"v\" last>",
        "<a k=v/>",
        "<a k=v>x</a>",
        "< a k=\"v\"/>",
        "<a k=\"v\" / >",
        // A "/" inside a name or a value, "<" inside quotes, quotes left open.
        "<a b/c=\"v\" d=\"x/>y\"/>",
        "<a k=\"x<y\"/>",
        "<a k='x\"<b>y'/>",
        "<a k=\"v/>",
        "<a k=\"v",
        "<a k=",
        "<a k",
        "<a",
        // Tokens a start tag cannot hold, each where the usual form stops.
        "<a k=\"v\" =\"w\"/>",
        "<a k=\"v\" \"q\"=\"w\"/>",
        "<a k=\"v\" t=<b/>",
        "<a k=\"v\" <b/>",
        "<a k==\"v\"/>",
        "<a k=\"v\"\"w\"/>",
        "<a k=\"v\" t=\"&bad;\"/>",
        "<a k=\"&amp;&#x41;\" t=\"\xC3\xA4&lt;\"/>",
        // End tags with blanks, other names, or more than a name.
        "<a k=\"v\">x</a >",
        "<a>x</ a>",
        "<a><b></a></b>",
        "<a><b/></a x>",
        "<a></>",
        // Names and values repeated at the same places, in other cases, orders and depths.
        "<l><e k=\"a\" t=\"s\"/><e k=\"b\" t=\"s\"/><E K=\"a\" t=\"s&amp;\"/><e t=\"s\" k=\"a\"/>"
        "<f k=\"a\"><e k=\"\xC3\xA4\" t=\"s\"/></f><e k=\"\xC3\xA4\" t='s'/></l>",
        // End tags against the name met last at their depth: longer, shorter,
        // in another case, a sibling's when the element's own was read apart,
        // and names past sixteen bytes that differ only at their end.
        "<l><item/><item></items></l>",
        "<l><item/><item></ite></l>",
        "<l><Item/><item></ITEM></l>",
        "<l><b/>< a></b></l>",
        "<l><a/>< a></a></l>",
        "<l><parameter-list-entry/><parameter-list-entry></parameter-list-entrx></l>",
        "<l><parameter-list-entry/><parameter-list-entry></parameter-list-entry></l>",
        // Raw sections and comments where an element could start.
        "<a><s/><p/><PRE>y</PRE><Script>z</Script><!-- c --><!DOCTYPE d><pre>x</PRE><sCRIPT>w</Script></a>",
        // Elements named like the raw sections' openings but not written as them.
        "<a><PRE x=\"1\">y</PRE><PREx>z</PREx><Script/><pr>w</pr><Scrip>v</Scrip></a>",
        // Declarations cut their closing "?" off a last name or value.
        "<?xml version=\"1.0\" standalone?><r a=\"1\"?></r>",
        "<?xml v=1.0?><r/>",
        "<?xml?><r/>",
    };
    for (const std::string& tag : tags) {
        ExpectReadAsDecodedText(tag);
        ExpectReadAsDecodedText("<list>\n  <p id=\"1\">\n    " + tag + "\n  </p>\n</list>\n");
    }
    // The closing quote is looked for sixteen bytes at a time: the other
    // quote, a "<", an entity and the end at every place in and across
    // those blocks.
    for (size_t padding = 0; padding < 40; ++padding) {
        const std::string x(padding, 'x');
        ExpectReadAsDecodedText("<a k=\"" + x + "'y\" t='" + x + "\"y'/>");
        ExpectReadAsDecodedText("<a k=\"" + x + "&amp;\" t='" + x + "&bad;'/>");
        ExpectReadAsDecodedText("<a k=\"" + x + "<b/>\"/>");
        ExpectReadAsDecodedText("<a k=\"" + x);
    }
}

// The look for NULs and malformed bytes runs over blocks of bytes: each
// kind at every place in and across a block.
TEST(XmlParser, Utf8BytesAtEveryOffset)
{
    using namespace std::string_literals;
    const std::string marks[] = {"\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE2\x82", "\x80", "\0"s};
    for (const std::string& mark : marks) {
        for (size_t padding = 0; padding < 70; ++padding) {
            ExpectReadAsDecodedText("<a v=\"" + std::string(padding, 'x') + mark + "\"/>");
            ExpectReadAsDecodedText("<?xml encoding='utf-8'?><a>" + std::string(padding, 'x') + mark + "</a>");
        }
    }
}

// A UTF-16LE file is decoded a slice at a time: a surrogate pair and a
// control picture at every place around the seams between slices.
TEST(XmlParser, Utf16PairsAndPicturesAcrossSlices)
{
    std::string pattern;
    for (int i = 0; i < 7000; ++i)
        pattern += "\xF0\x9F\x98\x80\xE2\x90\x9F";
    for (size_t prefix = 0; prefix < 3; ++prefix) {
        const std::string x(prefix, 'x');
        ExpectReadAsDecodedText("<r v=\"" + x + pattern + "\">" + x + pattern + "</r>");
    }
}

// Decoded texts share blocks of the document's memory; a long one gets a
// block of its own. Many values of many lengths keep theirs.
TEST(XmlParser, Utf8ValuesOfEveryLength)
{
    std::string bytes = "<r>";
    for (size_t length = 0; length < 3000; length += 7) {
        std::string value;
        for (size_t i = 0; i < length; ++i)
            value += i % 3 == 0 ? "\xC3\xA4" : "x";
        bytes += "<e v=\"" + value + "\">" + value + "&amp;</e>";
    }
    bytes += "<long v=\"" + std::string(100000, 'y') + "\"/></r>";
    ExpectReadAsDecodedText(bytes);
}

// Values met again share their text by their bytes: runs that differ in one
// byte, at every place and on both sides of the words they are keyed by,
// each keep their own.
TEST(XmlParser, Utf8ValuesDifferingInOneByteKeepTheirOwnText)
{
    std::string bytes = "<r>";
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t at = 0; at < length; ++at) {
            std::string value(length, 'v');
            bytes += "<e v=\"" + value + "\"/>";
            value[at] = 'w';
            bytes += "<e v=\"" + value + "\"/>";
        }
    }
    ExpectReadAsDecodedText(bytes + "</r>");
}

// Values of a few bytes are shared by the word their bytes make up: those
// that decode to fewer characters than bytes, met again, keep their own
// text, and so do those too near the text's end for a word to be loaded.
TEST(XmlParser, Utf8ShortValuesMetAgainKeepTheirOwnText)
{
    const std::string values[] = {
        "x", "12345678", "ab", "abc", "\xC3\xA4", "a\xC3\xA4", "123456\xC3\xA4", "\xE2\x82\xAC",
        "\xE2\x90\x9F", "x\xE2\x90\x8A", "&lt;", "&amp;x", "a&#65;", "\xF0\x9F\x98\x80",
    };
    for (const std::string& value : values) {
        const std::string tag = "<e k=\"" + value + "\"/>";
        ExpectReadAsDecodedText("<r>" + tag + tag + "<e v=\"" + value + "\" k=\"" + value + "\"/></r>");
        ExpectReadAsDecodedText("<r k=\"" + value + "\"/>");
    }
    std::string all = "<r>";
    for (const std::string& value : values)
        all += "<e k=\"" + value + "\"/>";
    for (const std::string& value : values)
        all += "<e v=\"" + value + "\"/>";
    ExpectReadAsDecodedText(all + "</r>");
}

// A parsed element's attributes and content are copied into the document in
// one piece each, sized exactly: every count of each, in both ways of
// reading, holds what a tree built item by item holds.
TEST(XmlParser, ParsedElementsHoldEveryCountOfItems)
{
    for (int count = 0; count <= 20; ++count) {
        std::wstring text = L"<r";
        XmlTreeNode built = XmlTreeNode::CreateElement(L"r");
        for (int i = 0; i < count; ++i) {
            const std::wstring n = std::to_wstring(i);
            text += L" a" + n + L"=\"v" + n + L"\"";
            built.AddAttribute(L"a" + n, L"v" + n);
        }
        text += L">";
        for (int i = 0; i < count; ++i) {
            const std::wstring n = std::to_wstring(i);
            text += L"t" + n + L"<c" + n + L" k=\"" + n + L"\"/>";
            built.AddText(L"t" + n);
            built.AddChild(L"c" + n).AddAttribute(L"k", n);
        }
        text += L"</r>";
        XmlParseResult result;
        const XmlTreeNode wide = ParseXmlString(text, L"", result);
        ASSERT_EQ(result.code, XmlError::kNone);
        const XmlTreeNode utf8 = ParseXmlBytes(WideToUtf8(text), L"", result);
        ASSERT_EQ(result.code, XmlError::kNone);
        EXPECT_EQ(wide.ToXmlText(), built.ToXmlText()) << count;
        EXPECT_EQ(utf8.ToXmlText(), built.ToXmlText()) << count;
    }
}

// A usual tag's attributes are written into the document's memory as they
// are read: elements of every attribute count end its blocks at every fill.
TEST(XmlParser, AttributesAcrossTheDocumentsMemoryBlocks)
{
    std::wstring text = L"<r>";
    XmlTreeNode built = XmlTreeNode::CreateElement(L"r");
    for (int i = 0; i < 6000; ++i) {
        std::wstring tag = L"<e";
        XmlTreeNode child = built.AddChild(L"e");
        for (int a = 0; a < i % 11; ++a) {
            const std::wstring n = std::to_wstring(a);
            tag += L" k" + n + L"=\"" + std::to_wstring(i) + L"\"";
            child.AddAttribute(L"k" + n, std::to_wstring(i));
        }
        text += tag + L"/>";
    }
    text += L"</r>";
    XmlParseResult result;
    const XmlTreeNode utf8 = ParseXmlBytes(WideToUtf8(text), L"", result);
    ASSERT_EQ(result.code, XmlError::kNone);
    const XmlTreeNode wide = ParseXmlString(std::move(text), L"", result);
    ASSERT_EQ(result.code, XmlError::kNone);
    EXPECT_EQ(utf8.ToXmlText(), built.ToXmlText());
    EXPECT_EQ(wide.ToXmlText(), built.ToXmlText());
}

// A document's text is lent to its tree as the parse passes it: names,
// values and end tags met again long after the bytes they repeat, and
// errors found after those bytes became the tree's, read as the same text
// parsed wide. The filler's elements take more memory than its text, so
// everything before it is lent by the time the parse is past it.
TEST(XmlParser, Utf8TextLentToItsTreeReadsAsItsWideText)
{
    std::string filler;
    for (int i = 0; i < 20000; ++i)
        filler += "<e k=\"\xC3\xA4" + std::to_string(i % 97) + "\" v=\"value " + std::to_string(i) + "\"/>\n";
    const std::string oneLine = [&] {
        std::string line = filler;
        std::replace(line.begin(), line.end(), '\n', ' ');
        return line;
    }();
    const std::string longName = "a-name-longer-than-sixteen-bytes";
    const std::string longValue = "a value longer than a word and sixteen bytes";
    const auto twin = [](std::string text) {
        text.back() = '!';
        return text;
    };
    const std::string cases[] = {
        // Long names and values again, and twins that differ past the first sixteen bytes.
        "<r><" + longName + " " + longName + "=\"" + longValue + "\"/>" + filler + "<" + longName + " " + longName +
            "=\"" + longValue + "\"/><" + twin(longName) + " " + twin(longName) + "=\"" + twin(longValue) + "\"/></r>",
        // Each depth's names and the root's end tag, after as many bytes as the filler.
        "<DevParameterVector><list><item k=\"1\"/>" + filler + "<item k=\"1\"/></list><list><item/></list>" + filler +
            "</DevParameterVector>",
        "<DevParameterVector>" + filler + "</devparametervector>",
        // An unmatched end tag located before the filler, as the parse went on.
        "<r><a>\n<b></a>" + filler + "</r>",
        // Errors after the filler: on a line of their own, and on the same one.
        "<r>" + filler + "<x>\xE2\x82\xAC &bad;</x></r>",
        "<r>" + oneLine + "<x>\xE2\x82\xAC &bad;</x></r>",
        "<r>" + oneLine + "<x>",
    };
    for (const std::string& text : cases) {
        XmlParseResult expected;
        const XmlTreeNode wide = ParseXmlString(Utf8ToWide(text), L"", expected);
        XmlParseResult result;
        const XmlTreeNode lent = ParseXmlUtf8Text(std::string(text), L"", result);
        const std::string head = text.substr(0, 60);
        EXPECT_EQ(result.code, expected.code) << head;
        EXPECT_EQ(result.line, expected.line) << head;
        EXPECT_EQ(result.column, expected.column) << head;
        EXPECT_EQ(lent.ToXmlText(), wide.ToXmlText()) << head;
    }
}

} // namespace
} // namespace zk
