#include "zk/controls/menu_separators.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

// '-' a separator, any other character an item.
std::vector<bool> Menu(const std::string& items)
{
    std::vector<bool> separators;
    for (char c : items)
        separators.push_back(c == '-');
    return separators;
}

TEST(MenuSeparators, LeadingDoubledAndTrailingSeparatorsGo)
{
    const struct {
        const char* menu;
        std::vector<size_t> surplus;
    } cases[] = {
        {"-A--B-", {5, 2, 0}}, // keeps A, one separator, B
        {"---", {2, 1, 0}},
        {"", {}},
        {"A-B", {}},
        {"A---B--C", {5, 2, 1}}, // the last of a run stays
        {"AB", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SurplusSeparators(Menu(c.menu)), c.surplus) << c.menu;
}

} // namespace
} // namespace zk
