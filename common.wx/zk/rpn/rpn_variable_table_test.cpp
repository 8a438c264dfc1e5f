/*
 * Checks name parsing by itself first, since that needs no table, and then drives one table
 * through lookup, reads and writes. The second test is a single sequence: the order of its index
 * lookups fixes which entry each later read or write reaches.
 */
#include "zk/rpn/rpn_variable_table.h"

#include <gtest/gtest.h>

namespace {

using zk::RPNVariableTable;

TEST(RPNVariableTable, NamesAreParameterIdsInCNotation)
{
    struct Case {
        const char* name;
        bool valid;
        std::uint32_t id;
        const char* key;
    };
    // The edges lie in pairs: 4294967295 is the largest 32-bit id and one more is refused; "010"
    // is octal 8 while "08" has a digit octal lacks. Only the first colon splits, and "5:" keeps
    // an empty key instead of falling back to "value".
    const Case cases[] = {
        {"131077", true, 131077, "value"},
        {"0x20005", true, 0x20005, "value"},
        {"0X1f:limit_hi", true, 0x1F, "limit_hi"},
        {"010", true, 8, "value"},
        {"0", true, 0, "value"},
        {"5:", true, 5, ""},
        {"5:a:b", true, 5, "a:b"},
        {"4294967295", true, 4294967295u, "value"},
        {"4294967296", false, 0, ""},
        {"", false, 0, ""},
        {":value", false, 0, ""},
        {"08", false, 0, ""},
        {"0x", false, 0, ""},
        {"-5", false, 0, ""},
        {" 5", false, 0, ""},
        {"5 ", false, 0, ""},
        {"speed", false, 0, ""},
    };
    for (const auto& c : cases) {
        const auto variable = RPNVariableTable::ParseName(c.name);
        ASSERT_EQ(variable.has_value(), c.valid) << c.name;
        if (variable) {
            EXPECT_EQ(variable->id, c.id) << c.name;
            EXPECT_EQ(variable->key, c.key) << c.name;
        }
    }
}

TEST(RPNVariableTable, OneEntryPerParameter)
{
    RPNVariableTable table;
    table.SetProperty(5, "value", 1.0);
    table.SetProperty(5, "limit_hi", 2.0);
    EXPECT_EQ(table.GetVariableIndex("5"), 0);
    // A well-formed name gets an entry although the table holds no such property.
    EXPECT_EQ(table.GetVariableIndex("9:limit_hi"), 1);
    EXPECT_EQ(table.GetVariableIndex("5:limit_hi"), 0);  // same id: the first key stays
    // An unparsable name adds no entry, so the size below stays 2.
    EXPECT_EQ(table.GetVariableIndex("x"), -1);
    ASSERT_EQ(table.Variables().size(), 2u);
    EXPECT_EQ(table.Variables()[1].key, "limit_hi");

    EXPECT_EQ(table.GetVariableValue(0), 1.0);
    EXPECT_EQ(table.GetVariableValue(1), 0.0);  // no such parameter
    EXPECT_EQ(table.GetVariableValue(2), 0.0);  // outside the list
    EXPECT_TRUE(table.SetVariableValue(0, 3.0));
    EXPECT_EQ(table.GetProperty(5, "value"), 3.0);
    EXPECT_FALSE(table.SetVariableValue(1, 3.0));
    EXPECT_FALSE(table.SetVariableValue(2, 3.0));
    std::string name;
    EXPECT_FALSE(table.GetVariableName(0, name));
}

} // namespace
