#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_tree_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zk {
namespace {

XmlTreeNode ParseTree(std::wstring text)
{
    XmlParseResult result;
    return ParseXmlString(std::move(text), L"", result);
}

TEST(XmlTreeNode, HandlesShareTheElement)
{
    XmlTreeNode a = XmlTreeNode::CreateElement(L"a");
    XmlTreeNode copy = a;
    copy.AddAttribute(L"k", L"v");
    EXPECT_EQ(a.GetAttribute(L"k"), L"v");

    copy = copy;
    EXPECT_EQ(copy.GetAttribute(L"k"), L"v");

    XmlTreeNode moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(moved, a);
}

TEST(XmlTreeNode, ChildOutlivesItsTreeWithoutParent)
{
    XmlTreeNode child;
    std::wstring_view value;
    {
        const XmlTreeNode root = ParseTree(L"<r><c v=\"kept\"/></r>");
        child = root.GetChildAt(L"c", 0);
        value = *child.GetAttribute(L"v");
        EXPECT_EQ(child.GetParent(), root);
    }
    EXPECT_TRUE(child.GetParent().IsEmpty());
    EXPECT_EQ(value, L"kept");
    EXPECT_EQ(child.GetAttribute(L"v"), L"kept");

    // The elements around a held one deeper down go with the tree; it keeps
    // its texts and its own children.
    XmlTreeNode deep;
    {
        const XmlTreeNode root = ParseTree(L"<r><a><b/><c v=\"deep\"><d/></c></a><e/></r>");
        deep = root.GetChildAt(L"a", 0).GetChildAt(L"c", 0);
    }
    EXPECT_TRUE(deep.GetParent().IsEmpty());
    EXPECT_EQ(deep.GetAttribute(L"v"), L"deep");
    EXPECT_EQ(deep.GetChildAt(L"d", 0).GetParent(), deep);

    // Elements deeper down that were added to, beside a held one, free what
    // they gained when the tree goes (the leak check sees what they did not).
    XmlTreeNode held;
    {
        const XmlTreeNode root = ParseTree(L"<r><a><b/><c v=\"held\"/></a><e><f/></e></r>");
        XmlTreeNode b = root.GetChildAt(L"a", 0).GetChildAt(L"b", 0);
        for (int i = 0; i < 10; ++i) {
            b.AddAttribute(L"n" + std::to_wstring(i), std::wstring(100, L'x'));
            b.AddChild(L"g").AddText(L"added");
            b.AddText(L"text");
        }
        root.GetChildAt(L"e", 0).GetChildAt(L"f", 0).AddChild(L"h").AddChild(L"i");
        held = root.GetChildAt(L"a", 0).GetChildAt(L"c", 0);
        // Its own additions name its document from then on.
        held.AddAttribute(L"own", std::wstring(100, L'y'));
    }
    EXPECT_TRUE(held.GetParent().IsEmpty());
    EXPECT_EQ(held.GetAttribute(L"v"), L"held");
    EXPECT_EQ(held.GetAttribute(L"own"), std::wstring(100, L'y'));
}

// Long runs of siblings are freed looking ahead of the one at hand: a held
// sibling anywhere in the run, first and last included, survives with its
// own children, and the ones added to beside it free what they gained.
TEST(XmlTreeNode, HeldSiblingAnywhereInALongRunSurvives)
{
    for (int count = 1; count <= 20; ++count) {
        std::wstring text = L"<r>";
        for (int i = 0; i < count; ++i)
            text += i % 3 == 0 ? L"<c i=\"" + std::to_wstring(i) + L"\"><d/></c>" : L"<c i=\"" + std::to_wstring(i) + L"\"/>";
        text += L"</r>";
        for (const int at : {0, count / 2, count - 1}) {
            SCOPED_TRACE(testing::Message() << count << " siblings, held at " << at);
            XmlTreeNode held;
            {
                const XmlTreeNode root = ParseTree(text);
                root.GetChildAt(L"c", (at + 1) % count).AddAttribute(L"added", std::wstring(100, L'x'));
                held = root.GetChildAt(L"c", at);
            }
            EXPECT_TRUE(held.GetParent().IsEmpty());
            EXPECT_EQ(held.GetAttribute(L"i"), std::to_wstring(at));
            EXPECT_EQ(held.GetChildAt(L"d", 0).IsEmpty(), at % 3 != 0);
            if (at % 3 == 0) {
                EXPECT_EQ(held.GetChildAt(L"d", 0).GetParent(), held);
            }
        }
    }
}

TEST(XmlTreeNode, TextsStayValidWhileTheElementGrows)
{
    XmlTreeNode node = XmlTreeNode::CreateElement(L"n");
    node.AddAttribute(L"first", L"a value longer than any small-string buffer");
    const std::wstring_view first = *node.GetAttribute(L"first");
    for (int i = 0; i < 100; ++i)
        node.AddAttribute(L"k" + std::to_wstring(i), L"x");
    EXPECT_EQ(first, L"a value longer than any small-string buffer");
}

// Added texts share blocks of a few dozen characters; a longer one gets a
// block of its own. Lengths around that size, in both orders, keep every text.
TEST(XmlTreeNode, AddedTextsOfEveryLengthKeepTheirValues)
{
    const size_t lengths[] = {0, 1, 62, 63, 64, 65, 200, 3, 63, 1000, 0, 31, 32};
    XmlTreeNode node = XmlTreeNode::CreateElement(L"n");
    std::vector<std::wstring> values;
    for (size_t i = 0; i < std::size(lengths); ++i) {
        values.emplace_back(lengths[i], static_cast<wchar_t>(L'a' + i));
        node.AddAttribute(L"k" + std::to_wstring(i), values.back());
        node.AddText(values.back());
    }
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(node.GetAttributeValue(static_cast<int>(i)), values[i]) << i;
        EXPECT_EQ(node.GetText(static_cast<int>(i)), values[i]) << i;
    }
}

// A parsed element's arrays live in the document's memory, sized exactly;
// the first addition moves each into memory of its own, which then grows.
// Parsed and added entries keep their values and document order.
TEST(XmlTreeNode, AdditionsToParsedElementsKeepEverything)
{
    for (const std::wstring& text : {std::wstring(L"<r a='0'>t0<c0/><!--k--></r>"),
                                     std::wstring(L"<r a='0' b='1' c='2' d='3'>t0<c0/>t1<c1/><c2/><c3/></r>"),
                                     std::wstring(L"<r/>")}) {
        XmlTreeNode r = ParseTree(text);
        const int attributes = r.GetAttributeCount();
        const int children = r.GetChildCount();
        const int texts = r.GetTextCount();
        for (int i = 0; i < 40; ++i) {
            r.AddAttribute(L"added" + std::to_wstring(i), std::to_wstring(i));
            r.AddChild(L"added" + std::to_wstring(i)).AddAttribute(L"n", std::to_wstring(i));
            r.AddText(L"text" + std::to_wstring(i));
        }
        ASSERT_EQ(r.GetAttributeCount(), attributes + 40) << testing::PrintToString(text);
        ASSERT_EQ(r.GetChildCount(), children + 40) << testing::PrintToString(text);
        ASSERT_EQ(r.GetTextCount(), texts + 40) << testing::PrintToString(text);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(r.GetAttributeValue(attributes + i), std::to_wstring(i));
            EXPECT_EQ(r.GetChildByIndex(children + i).GetAttribute(L"n"), std::to_wstring(i));
            EXPECT_EQ(r.GetChildByIndex(children + i).GetParent(), r);
            EXPECT_EQ(r.GetText(texts + i), L"text" + std::to_wstring(i));
        }
        const XmlTreeNode again = ParseTree(r.ToXmlText());
        EXPECT_EQ(again.ToXmlText(), r.ToXmlText());
        const XmlTreeNode original = ParseTree(text);
        for (int i = 0; i < attributes; ++i)
            EXPECT_EQ(r.GetAttributeValue(i), original.GetAttributeValue(i));
        for (int i = 0; i < children; ++i)
            EXPECT_EQ(r.GetChildByIndex(i).GetName(), original.GetChildByIndex(i).GetName());
        for (int i = 0; i < texts; ++i)
            EXPECT_EQ(r.GetText(i), original.GetText(i));
    }
}

// Content of children alone keeps no order of its own: a text or clear
// section that joins them, parsed or added, and children added after,
// keep their places.
TEST(XmlTreeNode, ChildrenKeepTheirPlacesAmongTextsAndClearSections)
{
    struct Case {
        const wchar_t* parsed;
        std::vector<std::wstring> added; // "#text" adds a text, anything else a child
        std::wstring written;
    };
    const Case cases[] = {
        {L"<r><a/><b/></r>", {}, L"<r>\n <a/>\n <b/>\n</r>\n"},
        {L"<r><a/><b/></r>", {L"c"}, L"<r>\n <a/>\n <b/>\n <c/>\n</r>\n"},
        {L"<r><a/><b/></r>", {L"#t", L"c"}, L"<r>\n <a/>\n <b/>\n t\n <c/>\n</r>\n"},
        {L"<r/>", {L"a", L"b", L"#t", L"c"}, L"<r>\n <a/>\n <b/>\n t\n <c/>\n</r>\n"},
        {L"<r><a/><b/>t<c/></r>", {L"d"}, L"<r>\n <a/>\n <b/>\n t\n <c/>\n <d/>\n</r>\n"},
        {L"<r><a/><b/><!--k--><c/></r>", {}, L"<r>\n <a/>\n <b/>\n <!--k-->\n <c/>\n</r>\n"},
        {L"<r><a><x/></a><b/>t</r>", {}, L"<r>\n <a>\n  <x/>\n </a>\n <b/>\n t\n</r>\n"},
    };
    for (const Case& c : cases) {
        XmlTreeNode r = ParseTree(c.parsed);
        for (const std::wstring& item : c.added) {
            if (item.starts_with(L'#'))
                r.AddText(item.substr(1));
            else
                r.AddChild(item);
        }
        EXPECT_EQ(r.ToXmlText(), c.written) << testing::PrintToString(std::wstring(c.parsed));
    }
}

TEST(XmlTreeNode, ChildLookupByNameAndPosition)
{
    const XmlTreeNode r = ParseTree(L"<r><x n='0'/><Y/><x n='2'/><X n='3'/></r>");
    EXPECT_EQ(r.CountChildren(L"x"), 3);
    EXPECT_EQ(r.CountChildren(L"z"), 0);
    EXPECT_EQ(XmlTreeNode().CountChildren(L"x"), 0);

    int position = 0;
    std::wstring seen;
    for (XmlTreeNode x = r.GetChild(L"x", position); !x.IsEmpty(); x = r.GetChild(L"x", position))
        seen += *x.GetAttribute(L"n");
    EXPECT_EQ(seen, L"023");
    EXPECT_EQ(position, 4);

    position = 9;
    EXPECT_TRUE(r.GetChild(L"x", position).IsEmpty());
    EXPECT_EQ(position, 9);

    EXPECT_EQ(r.GetChildAt(L"x", 1).GetAttribute(L"n"), L"2");
    EXPECT_TRUE(r.GetChildAt(L"x", 3).IsEmpty());
    EXPECT_TRUE(r.GetChildByIndex(4).IsEmpty());
}

TEST(XmlTreeNode, AttributeLookupByPositionFindsRepeatedNames)
{
    const XmlTreeNode n = ParseTree(L"<n a='1' b A='2'/>");
    int position = 0;
    EXPECT_EQ(n.GetAttribute(L"a", position), L"1");
    EXPECT_EQ(position, 1);
    EXPECT_EQ(n.GetAttribute(L"a", position), L"2");
    EXPECT_EQ(position, 3);
    EXPECT_EQ(n.GetAttribute(L"a", position), std::nullopt);
    EXPECT_EQ(position, 3);

    position = 0;
    EXPECT_EQ(n.GetAttribute(L"b", position), std::nullopt);
    EXPECT_EQ(position, 2);

    EXPECT_EQ(n.GetAttributeCount(), 3);
    EXPECT_EQ(n.GetAttributeName(3), std::nullopt);
    EXPECT_EQ(n.GetEntryCount(), 3);
}

TEST(XmlTreeNode, EmptyHandleAnswersNothing)
{
    const XmlTreeNode empty;
    int position = 0;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetName(), L"");
    EXPECT_TRUE(empty.GetChild(L"a", position).IsEmpty());
    EXPECT_EQ(empty.GetAttribute(L"a"), std::nullopt);
    EXPECT_EQ(empty.GetEntryCount(), 0);
    EXPECT_EQ(empty.ToXmlText(), L"");
}

} // namespace
} // namespace zk
