/*
 * Checks the XML writer from two sides. Trees built by calls or parsed from text are compared with
 * the exact text expected, and the byte encoders are compared with the slower way of making that
 * text first and encoding it afterwards. The streaming output is driven by the same calls as a
 * tree, and both must give the same bytes in UTF-16 and in plain UTF-8.
 */
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"
#include "zk/xml/xml_tree_node.h"

#include <gtest/gtest.h>

#include <functional>

namespace zk {
namespace {

// Parses text that must be free of errors.
XmlTreeNode ParseClean(const std::wstring& text)
{
    XmlParseResult result;
    XmlTreeNode node = ParseXmlString(text, L"", result);
    // An error marks the test as failed but does not stop it, so the caller still gets the node
    // and its own comparison is reported too.
    EXPECT_EQ(result.code, XmlError::kNone) << testing::PrintToString(text);
    return node;
}

// Covers the three forms of an attribute as well: with a value, with none, which prints the bare
// name, and without a name, which is dropped.
TEST(XmlWriter, IndentsOneBlankPerLevel)
{
    XmlTreeNode list = XmlTreeNode::CreateElement(L"parameterlist");
    XmlTreeNode parameter = list.AddChild(L"parameter");
    parameter.AddAttribute(L"id", L"#00020001");
    XmlTreeNode property = parameter.AddChild(L"property-map").AddChild(L"property");
    property.AddAttribute(L"key", L"value");
    property.AddAttribute(L"flag", std::nullopt);
    property.AddAttribute(L"", L"dropped");
    list.AddChild(L"empty");

    EXPECT_EQ(list.ToXmlText(),
              L"<parameterlist>\n"
              L" <parameter id=\"#00020001\">\n"
              L"  <property-map>\n"
              L"   <property key=\"value\" flag/>\n"
              L"  </property-map>\n"
              L" </parameter>\n"
              L" <empty/>\n"
              L"</parameterlist>\n");
}

TEST(XmlWriter, ContentInDocumentOrder)
{
    struct Case {
        std::wstring in;
        std::wstring out;
    };
    // A lone text stays on the line of its tags, while mixed content gets a line for each part.
    // Raw sections keep their content but take the writer's spelling of the tag, and a declaration
    // does not indent what follows it. In the last case quotes stay as they are, because a text,
    // unlike an attribute value, needs no escape for them.
    const Case cases[] = {
        {L"<a>only text</a>", L"<a>only text</a>\n"},
        {L"<r><a>one</a></r>", L"<r>\n <a>one</a>\n</r>\n"},
        {L"<a>before<b/>after</a>", L"<a>\n before\n <b/>\n after\n</a>\n"},
        {L"<a><!--note--><b/></a>", L"<a>\n <!--note-->\n <b/>\n</a>\n"},
        {L"<a><pre>x</PRE></a>", L"<a>\n <PRE>x</PRE>\n</a>\n"},
        {L"<?xml version=\"1.0\"?><r/>", L"<?xml version=\"1.0\"?>\n<r/>\n"},
        {L"<a/><b>t</b>", L"<a/>\n<b>t</b>\n"},
        {L"<a>x &lt;&amp;&gt; \"q\" 'a'</a>", L"<a>x &lt;&amp;&gt; \"q\" 'a'</a>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseClean(c.in).ToXmlText(), c.out) << testing::PrintToString(c.in);
}

// The same characters go through an attribute and a text, as the two are escaped by different
// rules. Writing, parsing and writing again must end in the same text, so nothing is lost or
// escaped twice.
TEST(XmlWriter, EscapesSoEveryCharacterReadsBack)
{
    const std::wstring special = L"a&b<c>d\te\nf\"g'h=i/>j \u00e9\u20ac\U0001F600 k";
    XmlTreeNode root = XmlTreeNode::CreateElement(L"r");
    root.AddAttribute(L"v", special);
    root.AddText(special);

    const std::wstring text = root.ToXmlText();
    EXPECT_NE(text.find(L"&#09;"), std::wstring::npos);
    EXPECT_NE(text.find(L"&#10;"), std::wstring::npos);
    // This one can come only from the attribute, since a text keeps its quotes.
    EXPECT_NE(text.find(L"&#34;"), std::wstring::npos);

    const XmlTreeNode back = ParseClean(text);
    EXPECT_EQ(back.GetAttribute(L"v"), special);
    EXPECT_EQ(back.GetText(0), special);
    EXPECT_EQ(back.ToXmlText(), text);
}

TEST(XmlWriter, DocumentBytesAreTheTextInUtf16)
{
    XmlTreeNode root = XmlTreeNode::CreateElement(L"r");
    root.AddAttribute(L"v", L"\u00e9\U0001F600\"");
    // A long run that needs no special care, ending in a character that takes a surrogate pair:
    // the sink finds out at the very end and has to write the whole text again over its first
    // attempt.
    root.AddChild(L"c").AddText(std::wstring(3000, L'x') + L"\U00010000");
    // U+FFFD lies above the surrogates but is a single unit, so it takes the careful path and must
    // still come out as two bytes.
    root.AddText(L"\uFFFD end");

    EXPECT_EQ(EncodeXmlDocument(root), "\xFF\xFE" + EncodeUtf16Le(root.ToXmlText()));
    EXPECT_EQ(EncodeXmlDocument(XmlTreeNode()), "\xFF\xFE");
}

// A plain XML file's bytes as they are made from the tree's text.
std::string PlainBytes(const XmlTreeNode& root)
{
    // The order matters: control characters are replaced in the wide text, before it is encoded.
    // PlainUtf8Sink does both per character and must arrive at the same bytes.
    std::wstring text = root.ToXmlText();
    PictureXmlForbiddenControls(text);
    return WideToUtf8(text);
}

// Puts the chunks together in order and checks on the way that Size() agrees with what they hold.
std::string Joined(const ByteChunks& bytes)
{
    std::string joined;
    for (const std::string_view piece : bytes.Pieces())
        joined += piece;
    EXPECT_EQ(joined.size(), bytes.Size());
    return joined;
}

TEST(XmlTextOutput, WritesTheBytesOfTheSameTree)
{
    // Each case writes through an output; the tree built by the same calls
    // under a root must encode to the very bytes the text output makes, in
    // either encoding.
    const std::wstring big(700000, L'\u00e9');
    // The function sees just the XmlOutput interface, so one list of calls can drive the text
    // output and the tree output alike. The name is printed when a comparison fails.
    struct Case {
        const char* name;
        std::function<void(XmlOutput&)> write;
    };
    const Case cases[] = {
        {"an element with nothing inside ends at once", [](XmlOutput& out) { out.StartElement(L"empty"); out.EndElement(); }},
        {"nesting indents one blank per level",
         [](XmlOutput& out) {
             out.StartElement(L"a");
             out.Attribute(L"id", L"#00020101");
             out.StartElement(L"b");
             out.StartElement(L"c");
             out.Attribute(L"key", L"value");
             out.EndElement();
             out.StartElement(L"c");
             out.EndElement();
             out.EndElement();
             out.StartElement(L"d");
             out.EndElement();
             out.EndElement();
         }},
        {"attribute values are escaped, a nameless attribute dropped",
         [](XmlOutput& out) {
             out.StartElement(L"p");
             out.Attribute(L"v", L"a&b<c>\"q\"\t\n\U0001F600\u001F");
             out.Attribute(L"", L"dropped");
             out.Attribute(L"w", L"");
             out.EndElement();
         }},
        {"characters beyond ASCII, controls XML cannot hold, surrogates and values beyond Unicode",
         [](XmlOutput& out) {
             out.StartElement(L"Ger\u00e4t");
             // Put together from parts because a plain literal would end at the L'\0' in the
             // middle. A lone surrogate and 0x110000, one past the last Unicode character, must be
             // treated by the sinks just as by the encoders for whole texts. The latter value
             // needs a wchar_t of 32 bits.
             out.Attribute(L"v", std::wstring(L"\u00e9\u20ac\U0001F600\x01\x1F\x7F\u241F\r") + wchar_t(0xD800) +
                                     wchar_t(0x110000) + L'\0' + L"end");
             // Names pass through the sink without escapes, yet in plain UTF-8 a control character
             // in a name has to be replaced as well.
             out.Attribute(L"\x02", L"a\tb");
             out.EndElement();
         }},
        {"values larger than a piece of the output",
         [&big](XmlOutput& out) {
             // In UTF-16 each value asks for 2 * 700000 = 1400000 bytes at once, more than the
             // 1048576 of a usual chunk. Doing it three times makes small pieces follow a large
             // chunk and large ones follow small.
             for (int i = 0; i < 3; ++i) {
                 out.StartElement(L"big");
                 out.Attribute(L"v", big);
                 out.EndElement();
             }
         }},
    };
    for (const Case& c : cases) {
        XmlTextOutput text;
        text.StartElement(L"Device");
        text.Attribute(L"type", L"Dravik");
        c.write(text);
        text.EndElement();

        XmlTextOutput plain(XmlTextEncoding::kPlainUtf8);
        plain.StartElement(L"Device");
        plain.Attribute(L"type", L"Dravik");
        c.write(plain);
        plain.EndElement();

        XmlTreeNode root = XmlTreeNode::CreateElement(L"Device");
        root.AddAttribute(L"type", L"Dravik");
        // The tree output adds below root, which already exists, so the Device element is opened
        // and closed by hand for the text outputs only.
        XmlTreeOutput tree(root);
        c.write(tree);
        EXPECT_EQ(Joined(text.Bytes()), EncodeXmlDocument(root)) << c.name;
        EXPECT_EQ(Joined(plain.Bytes()), PlainBytes(root)) << c.name;
    }
}

TEST(XmlTextOutput, KeptElementsGoWhereTheNextElementWould)
{
    // Its texts and raw sections too, one level below the open element.
    XmlTreeNode kept =
        ParseClean(L"<scope a=\"1\"><items>0a;0b;</items><!--note-->text &amp; \u00e4<inner/></scope>");
    // Added by a call and not parsed, to bring in a control character: UTF-16 must keep it, plain
    // UTF-8 must replace it.
    kept.AddText(L"x\x1Fy");
    const std::wstring expected = L"<Device>\n"
                                  L" <parameterlist/>\n"
                                  L" <scope a=\"1\">\n"
                                  L"  <items>0a;0b;</items>\n"
                                  L"  <!--note-->\n"
                                  L"  text &amp; \u00e4\n"
                                  L"  <inner/>\n"
                                  L"  x\x1Fy\n"
                                  L" </scope>\n"
                                  L"</Device>\n";
    const XmlTextEncoding encodings[] = {XmlTextEncoding::kUtf16Le, XmlTextEncoding::kPlainUtf8};
    for (const XmlTextEncoding encoding : encodings) {
        XmlTextOutput text(encoding);
        text.StartElement(L"Device");
        text.StartElement(L"parameterlist");
        // Ends before the kept element comes, so that one belongs at depth 1, beside parameterlist
        // and not in it.
        text.EndElement();
        text.WriteElement(kept);
        // An empty handle must leave no trace: the expected text has nothing between the kept
        // element and the end tag.
        text.WriteElement(XmlTreeNode());
        text.EndElement();

        // The replacement is done on a copy, as expected serves both encodings.
        std::wstring pictured = expected;
        PictureXmlForbiddenControls(pictured);
        EXPECT_EQ(Joined(text.Bytes()), encoding == XmlTextEncoding::kUtf16Le ? "\xFF\xFE" + EncodeUtf16Le(expected)
                                                                              : WideToUtf8(pictured));
    }
}

} // namespace
} // namespace zk
