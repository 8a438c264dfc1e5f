/*
 * Builds the five columns of the control sheet as lists of entries, each a kind and an id. The
 * document shapes the first column through the parameters it has and the source ids its family
 * reports. The other four come from fixed ids, so they are the same for a null document. The order
 * of the push_back calls is the order of the entries in a column.
 */
#include "panels/model/control/control_sheet.h"

#include "drives/common/drive_ids.h"
#include "model/inverter_document_core.h"
#include "panels/model/control/control_sheet_ids.h"
#include "zk/app/software_errors.h"


namespace panels {

namespace {

namespace ids = control_sheet_ids;

ControlSheetEntry SheetItem(zkx::NativeID id)
{
    return {ControlSheetEntry::Kind::kItem, id};
}

template <class Ids>
void AppendSheetItems(ControlSheetColumn& column, const Ids& list)
{
    for (zkx::NativeID id : list)
        column.push_back(SheetItem(id));
}

} // namespace

std::array<ControlSheetColumn, 5> ControlSheetColumns(const zkx::InverterDocumentCore* document)
{
    using Kind = ControlSheetEntry::Kind;
    std::array<ControlSheetColumn, 5> columns;
    ControlSheetColumn& first = columns[0];
    first.push_back(SheetItem(drives::kSetpointId));
    if (document != nullptr && document->Values().HasParameter(drives::kRemoteSetpointId)) {
        // A source id of 0 means the family names none: that is reported, yet the setpoint and its
        // spacer are still added.
        if (const zkx::NativeID source = document->Family().Capabilities().setpointSourceId; source != 0)
            first.push_back(SheetItem(source));
        else
            zk::ReportUnexpectedCase(-1, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        first.push_back(SheetItem(drives::kRemoteSetpointId));
        first.push_back({Kind::kSpacer, 0});
    }
    if (document != nullptr && document->Values().HasParameter(drives::kRemoteOnOffId)) {
        // A missing command source is skipped without a report, so the on/off item then stands
        // alone.
        if (const zkx::NativeID source = document->Family().Capabilities().commandSourceId; source != 0)
            first.push_back(SheetItem(source));
        first.push_back(SheetItem(drives::kRemoteOnOffId));
    }
    AppendSheetItems(columns[1], ids::kColumn2);
    AppendSheetItems(columns[2], ids::kColumn3BeforeGap);
    columns[2].push_back({Kind::kGap, 0});
    columns[2].push_back(SheetItem(ids::kColumn3AfterGap));
    AppendSheetItems(columns[3], ids::kColumn4);
    columns[4].push_back(SheetItem(drives::kSwitchOffId));
    return columns;
}

} // namespace panels
