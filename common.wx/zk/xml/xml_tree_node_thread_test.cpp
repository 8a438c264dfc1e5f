#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_tree_node.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zk {
namespace {

// A tree read on one thread is handed on while the reader's handles go, and
// several threads copy and drop handles to the same elements at once.
TEST(XmlTreeNodeThreads, HandlesAreCopiedAndDroppedOnManyThreadsAtOnce)
{
    std::wstring text = L"<Device type=\"x\">";
    for (int i = 0; i < 200; ++i)
        text += L"<parameter id=\"" + std::to_wstring(i) + L"\"/>";
    text += L"</Device>";

    XmlTreeNode handedOver;
    std::thread reader([&] {
        XmlParseResult result;
        XmlTreeNode root = ParseXmlString(text, L"Device", result);
        handedOver = root;
    });
    reader.join();
    ASSERT_FALSE(handedOver.IsEmpty());

    std::vector<std::thread> users;
    for (int t = 0; t < 4; ++t) {
        users.emplace_back([root = handedOver] {
            for (int round = 0; round < 20; ++round) {
                std::vector<XmlTreeNode> held;
                for (int i = 0; i < root.GetChildCount(); ++i)
                    held.push_back(root.GetChildByIndex(i));
                for (const XmlTreeNode& child : held)
                    EXPECT_EQ(child.GetParent(), root);
            }
        });
    }
    XmlTreeNode lastChild = handedOver.GetChildByIndex(199);
    handedOver = XmlTreeNode();
    for (std::thread& user : users)
        user.join();
    EXPECT_EQ(lastChild.GetAttribute(L"id"), L"199") << "a child handle keeps its element";
}

} // namespace
} // namespace zk
