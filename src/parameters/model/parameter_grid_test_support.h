/*
 * Builds documents in memory and reads grid models back as plain lists for comparison.
 * PutParameter gives an id the properties of an ordinary parameter, and PutAwkwardParameters
 * starts from that and overlays one unusual case per id. ColumnLabels and RowIds then list what a
 * model shows, in display order.
 */
#pragma once

// A document core for the grid's tests, of either family, with a few
// parameters that cover the grid's cell rules, and the labels of a model's
// columns.

#include "drives/named_family_test_support.h"
#include "model/inverter_document_test_support.h"
#include "parameters/model/parameter_grid_model.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zktest {

// Adds to the base document a switch for device or file behaviour, a family chosen from the base's
// flags, and a short way to store a whole parameter.
class GridTestDocument : public TestDocument {
public:
    using TestDocument::TestDocument;
    // Returned by IsDeviceDocument on each call, so a test may change it after construction.
    bool device = false;
    const zkx::DriveFamily& Family() const override
    {
        // Either variant flag alone is enough to make the second argument true; variant3 is also
        // passed on its own.
        return FamilyNamed(dravik, solvane || variant2 || variant3, variant3);
    }
    bool IsDeviceDocument() const override { return device; }

    // A readable and writable parameter of filter group 1, ordered by group index.
    void PutParameter(zkx::NativeID id, const wchar_t* label, const zk::VariantValue& value, int32_t groupIndex)
    {
        Put(id, L"label", label);
        Put(id, L"value", value);
        Put(id, L"group", 1);
        Put(id, L"group_index", groupIndex);
        Put(id, L"filter_group", 1);
        // The low ten bits of the id serve as index and, as text, as dravik_id: 0x1405 gives 5 and
        // "5". Ids that are 0x400 apart therefore share both.
        Put(id, L"index", static_cast<int32_t>(id & 0x3FF));
        Put(id, L"pwl_rd", 1);
        Put(id, L"pwl_wr", 2);
        Put(id, L"status", 2);
        Put(id, L"dravik_id", std::to_wstring(id & 0x3FF));
    }
};

// Parameters whose cells test every rule of a cell's text, one per entry:
// units of both data sets, the reworked units, kinds, precisions and
// magnitudes. Each gets an id from first on, in order; answers the ids.
inline std::vector<zkx::NativeID> PutAwkwardParameters(GridTestDocument& document, zkx::NativeID first)
{
    struct Parameter {
        const wchar_t* what;
        std::vector<std::pair<const wchar_t*, zk::VariantValue>> properties;
    };
    // The type of each literal matters, since it becomes the type of the stored value: 1.25 is a
    // double, 7 an int, and int64_t{1} << 40 does not fit 32 bits. The value table's text is split
    // into two literals because a hex escape takes every hex digit that follows, so \x1F and the 2
    // would otherwise merge into one character.
    const Parameter parameters[] = {
        {L"second unit", {{L"value", 1.25}, {L"unit", L"Hz"}, {L"unit_2", L"kHz"}, {L"prec", 2}}},
        {L"second unit of another kind", {{L"value", 3.0}, {L"unit", L"V"}, {L"unit_2", 5}}},
        {L"only a second unit", {{L"value", 3.0}, {L"unit_2", L"A"}}},
        // Equal within the doubles' tolerance, yet printed apart.
        {L"second unit equal to the first", {{L"value_2", 1.5}, {L"unit", 0.0}, {L"unit_2", 4.9e-310}}},
        {L"whole number", {{L"value", 3.6}, {L"unit", L"int"}, {L"value_2", 2.4}}},
        {L"address", {{L"value", 3232235777.0}, {L"unit", L"ipv4"}, {L"limit_lo", 0.0}}},
        {L"text value", {{L"value", L"on; off"}, {L"unit", L"x"}}},
        {L"64-bit value", {{L"value", int64_t{1} << 40}, {L"prec", 3}}},
        {L"unsigned value", {{L"value", uint32_t{7}}, {L"prec", 1}}},
        {L"no second data set", {{L"value", 4.0}, {L"value_2", 9.0}, {L"no_data_set", true}, {L"unit", L"s"}}},
        {L"endless precision", {{L"value", 1.0 / 3.0}, {L"prec", 40}}},
        {L"negative precision", {{L"value", 1.0 / 3.0}, {L"prec", -3}}},
        {L"null unit", {{L"value", 2.0}, {L"unit", zk::VariantValue()}}},
        {L"empty unit", {{L"value", 2.5}, {L"unit", L""}, {L"prec", 1}}},
        {L"number as unit", {{L"value", 2.5}, {L"unit", 7}, {L"prec", 1}}},
        {L"unit from a digit", {{L"value", 1500.0}, {L"unit", L"1/min"}, {L"prec", 0}, {L"value_2", -0.0}}},
        {L"value table", {{L"value", 1}, {L"value_table", L"1:One\x1F" L"2:Two"}, {L"limit_hi", 5.0}}},
        {L"no value", {{L"unit", L"m"}}},
        {L"no precision", {{L"value", 1234567.0}, {L"unit", L"W"}, {L"value_2", 0.001234}}},
        {L"negative zero and ties", {{L"value", -0.0}, {L"value_2", 0.125}, {L"prec", 2}, {L"unit", L"%"}}},
        {L"rounded to zero", {{L"value", -0.0004}, {L"value_2", -0.004}, {L"prec", 2}}},
        {L"huge and tiny", {{L"value", 1e300}, {L"value_2", 5e-324}, {L"prec", 3}, {L"unit", L"J"}}},
        {L"huge and tiny without precision", {{L"value", -2.5e15}, {L"value_2", 1.234567e-21}}},
        {L"compare values", {{L"value", 2.0}, {L"compare_value", 2.25}, {L"compare_value_2", -1e-9}, {L"prec", 1},
                              {L"unit", L"Hz"}, {L"unit_2", L"kHz"}}},
        {L"not a number", {{L"value", std::nan("")}, {L"value_2", 1.5}, {L"unit", L"V"}, {L"prec", 1}}},
    };
    std::vector<zkx::NativeID> ids;
    zkx::NativeID id = first;
    for (const Parameter& parameter : parameters) {
        // The group index is the id's low byte, which falls from 255 to 0 when an id ending in
        // 0xFF is followed by the next. Choose first so that the ids do not cross that point, or
        // the group indices no longer rise with the entries.
        document.PutParameter(id, parameter.what, 0.0, static_cast<int>(id & 0xFF));
        // Takes out the placeholder 0.0, so that an entry without "value", such as "no value" or
        // "only a second unit" had it been left out there, really lacks the property instead of
        // showing zero.
        document.GetParameters()->RemoveProperty(id, L"value");
        // Runs last, so an entry's properties replace the defaults of PutParameter where the keys
        // are the same.
        for (const auto& [key, value] : parameter.properties)
            document.Put(id, key, value);
        ids.push_back(id++);
    }
    return ids;
}

// Element c is the label of column c.
inline std::vector<std::wstring> ColumnLabels(const zkx::ParameterGridModel& model)
{
    std::vector<std::wstring> labels;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        labels.push_back(model.GetColumn(c).label);
    return labels;
}

// Element r is the id of row r, so a test can check order as well as content.
inline std::vector<zkx::NativeID> RowIds(const zkx::ParameterGridModel& model)
{
    std::vector<zkx::NativeID> ids;
    for (int r = 0; r < model.GetRowCount(); ++r)
        ids.push_back(model.GetRowId(r));
    return ids;
}

} // namespace zktest
