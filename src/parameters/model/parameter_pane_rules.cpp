/*
 * Answers from the document's current values on each call and keeps no state of its own. The drive
 * type alone decides the grid's rows, so a caller passes the answer of HasThirdLookupRow on to
 * LookupRows as its third argument.
 */
#include "parameters/model/parameter_pane_rules.h"

#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "zk/format/value_format.h"
#include "zk/property/value_table.h"

namespace parameter_pane {

namespace {

constexpr int32_t kAllGroups = -1;

std::wstring LabelOf(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    return document.Values().GetString(id, L"label", L"");
}

} // namespace

bool ShowsLookupTable(int32_t driveType)
{
    // Type 40 shows two rows; the three types with a third row show the grid as well, so a third
    // row never belongs to a hidden grid.
    return driveType == 40 || HasThirdLookupRow(driveType);
}

bool HasThirdLookupRow(int32_t driveType)
{
    return driveType == 110 || driveType == 120 || driveType == 210;
}

std::vector<LookupRow> LookupRows(const zkx::InverterDocumentCore& document, bool third)
{
    std::vector<LookupRow> rows;
    // Read unsigned, so that 3000000000 doesn't turn negative.
    const uint32_t number = document.Values().GetULong(zkx::kLutId, L"value", 0);
    rows.push_back({zkx::kLutId, LabelOf(document, zkx::kLutId), std::to_wstring(number)});
    rows.push_back({drives::kLutNameId, LabelOf(document, drives::kLutNameId),
                    document.Values().GetString(drives::kLutNameId, L"value", L"")});
    if (third) {
        const zkx::NativeID id = zkx::kLutRmsId;
        // Without a stored precision -1 is passed on; 12.345 with precision 2 and unit A reads
        // "12.35 A".
        rows.push_back({id, LabelOf(document, id),
                        zk::FormatDoubleValue(document.Values().GetDouble(id, L"value", 0.0), document.Values().GetLong(id, L"prec", -1),
                                              -1, document.Values().GetString(id, L"unit", L""), zk::kValueUnitSeparator,
                                              zk::kValueUnitSeparator, L"")});
    }
    return rows;
}

int32_t KeptFilterGroup(const zkx::InverterDocumentCore& document, int32_t group)
{
    const zk::ValueTable groups(document.Ids().GetFilterGroupTable(false, false));
    // The group -1 needs no table entry, since its fallback is -1 too.
    return groups.Contains(group) ? group : kAllGroups;
}

} // namespace parameter_pane
