/*
 * Checks that formula variables read and write the properties of a vector's objects. Each test
 * fills a vector, binds a variable object to it, turns names into indexes and then uses those
 * indexes to reach the values. The vector is declared first because the variables keep a reference
 * to it. Results are checked in the vector itself as well as through the variables, so a write
 * must arrive at the real property.
 */
#include "model/parameter_object_rpn_calc_var.h"
#include "model/parameter_object_vector.h"

#include "support/property_modes.h"
#include "zk/rpn/rpn_calculator.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

using zk::PropertySetMode;
using zk::VariantValue;

using zktest::kStore;

TEST(ParameterObjectRPNCalcVar, NamesOfOneIdShareAVariable)
{
    ParameterObjectVector vector;
    ParameterObjectRPNCalcVar variables(vector);
    struct Case {
        const char* name;
        int32_t index;
    };
    // The table runs in order on one variable object, so an index depends on the rows before it.
    // 0x20005, 131077 and octal 0400005 are the same number and share index 0. A name that is no
    // number, or has letters left over, answers -1 and uses up no index, so "7" still gets 2.
    const Case cases[] = {
        {"0x20005", 0}, {"0x20005:value", 0}, {"131077", 0}, {"0x20006:limit_hi", 1},
        {"0x20006", 1}, {"0400005", 0},       {"xyz", -1},   {"12abc", -1},
        {"", -1},       {":value", -1},       {"0x", -1},    {"7", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(variables.GetVariableIndex(c.name), c.index) << c.name;
}

TEST(ParameterObjectRPNCalcVar, TheFirstNamedKeyStays)
{
    ParameterObjectVector vector;
    vector.CreateAndSet(0x20005, L"value", VariantValue(1.0), kStore, nullptr);
    vector.SetProperty(0x20005, L"limit_hi", VariantValue(50.0), kStore, nullptr);
    ParameterObjectRPNCalcVar variables(vector);
    // The second name asks for "value" but finds the variable already bound to "limit_hi", so the
    // read gives 50.0 and not 1.0.
    ASSERT_EQ(variables.GetVariableIndex("0x20005:limit_hi"), 0);
    ASSERT_EQ(variables.GetVariableIndex("0x20005"), 0);
    EXPECT_EQ(variables.GetVariableValue(0), 50.0);
}

TEST(ParameterObjectRPNCalcVar, ReadsAndWrites)
{
    ParameterObjectVector vector;
    vector.CreateAndSet(0x20005, L"value", VariantValue(1.0), kStore, nullptr);
    vector.CreateAndSet(0x20006, L"value", VariantValue(int32_t{4}), kStore, nullptr);
    vector.Create(0x20007, nullptr);
    // Marks the existing entries first, so that the modified state seen later can only come from
    // the write.
    vector.MarkAll(nullptr);
    ParameterObjectRPNCalcVar variables(vector);
    const uint32_t asDouble = variables.GetVariableIndex("0x20005");
    const uint32_t asLong = variables.GetVariableIndex("0x20006");
    const uint32_t missingObject = variables.GetVariableIndex("0x20099");
    const uint32_t missingKey = variables.GetVariableIndex("0x20007:scale_hi");

    EXPECT_EQ(variables.GetVariableValue(asLong), 4.0);
    EXPECT_EQ(variables.GetVariableValue(missingObject), 0.0);
    EXPECT_EQ(variables.GetVariableValue(missingKey), 0.0);
    EXPECT_EQ(variables.GetVariableValue(99), 0.0);

    EXPECT_TRUE(variables.SetVariableValue(asDouble, 2.5));
    EXPECT_EQ(vector.GetDouble(0x20005, L"value", 0.0), 2.5);
    EXPECT_TRUE(vector.IsPropertyModified(0x20005, L"value"));

    // The entry holds a long, and a double may not replace it until its kind is set free.
    EXPECT_FALSE(variables.SetVariableValue(asLong, 2.5));
    EXPECT_EQ(vector.GetValue(0x20006, L"value", VariantValue()), VariantValue(int32_t{4}));
    vector.Find(0x20006)->SetKindFree(L"value", true);
    EXPECT_TRUE(variables.SetVariableValue(asLong, 2.5));
    EXPECT_EQ(vector.GetValue(0x20006, L"value", VariantValue()), VariantValue(2.5));

    // A write adds a missing key to an object that exists, but it does not create a missing
    // object.
    EXPECT_FALSE(variables.SetVariableValue(missingObject, 1.0));
    EXPECT_FALSE(vector.Contains(0x20099));
    EXPECT_TRUE(variables.SetVariableValue(missingKey, 3.0));
    EXPECT_EQ(vector.GetDouble(0x20007, L"scale_hi", 0.0), 3.0);
    EXPECT_FALSE(variables.SetVariableValue(99, 1.0));

    vector.Find(0x20005)->GetProperties().SetState(L"value", zk::PropertyState::kLocked);
    EXPECT_FALSE(variables.SetVariableValue(asDouble, 9.0));

    std::string name;
    EXPECT_FALSE(variables.GetVariableName(asDouble, name));
}

TEST(ParameterObjectRPNCalcVar, AFormulaComputesOneParameterFromOthers)
{
    ParameterObjectVector vector;
    vector.CreateAndSet(0x20005, L"value", VariantValue(3.0), kStore, nullptr);
    vector.CreateAndSet(0x20006, L"value", VariantValue(4.0), kStore, nullptr);
    vector.CreateAndSet(0x20007, L"value", VariantValue(0.0), kStore, nullptr);
    ParameterObjectRPNCalcVar variables(vector);
    zk::RPNCalculator formula;
    // 131078 is 0x20006, so this computes sqrt(3*3 + 4*4) = 5. The target already holds a double,
    // so the result can be stored without a change of kind.
    ASSERT_TRUE(formula.Parse("pushvar 0x20005|sqr|pushvar 131078|sqr|+|sqrt|popvar 0x20007", &variables));
    formula.Evaluate(&variables, nullptr);
    EXPECT_EQ(vector.GetDouble(0x20007, L"value", 0.0), 5.0);
}

} // namespace
} // namespace zkx
