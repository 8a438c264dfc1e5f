/*
 * Chooses a grid cell's font, text colour and background from facts gathered beforehand.
 * ChooseCellStyle starts from the plain or read-only look, lets a modified value change font and
 * text, and then lets the column kind replace the background.
 */
#include "parameters/model/parameter_grid_style.h"

#include "zk/controls/meter_scale.h"

namespace zkx {

zk::Colour parameter_grid_colours::DataSet1()
{
    static const zk::Colour colour = zk::MakeColourFromHSV(231.0, 0.1, 1.0);
    return colour;
}

zk::Colour parameter_grid_colours::DataSet2()
{
    static const zk::Colour colour = zk::MakeColourFromHSV(42.0, 0.25, 1.0);
    return colour;
}

ParameterGridCellStyle ChooseCellStyle(const ParameterGridCellFacts& facts)
{
    namespace colours = parameter_grid_colours;
    using Kind = ParameterGridCellFacts::Kind;
    ParameterGridCellStyle style{ParameterGridFont::kNormal, colours::kText,
                                 facts.readOnly ? colours::kReadOnly : colours::kBackground};
    if (facts.modified) {
        style.font = facts.devicePort ? ParameterGridFont::kModified : ParameterGridFont::kModifiedFile;
        style.text = facts.devicePort ? colours::kModifiedText : colours::kModifiedFileText;
    }
    switch (facts.kind) {
    case Kind::kValue:
    case Kind::kValue2:
        if (!facts.readOnly && facts.dataSetSelection && !facts.noDataSet && facts.dataSetsDiffer)
            style.background = facts.kind == Kind::kValue ? colours::DataSet1() : colours::DataSet2();
        // Comes after the data set tint so that kInvalid wins when both apply. A kValue2 cell
        // without a second data set is not marked.
        if (facts.marksInvalid && !(facts.kind == Kind::kValue2 && facts.noDataSet) && facts.valueUnacceptable)
            style.background = colours::kInvalid;
        break;
    case Kind::kCompare2:
        // Leaving here keeps the base background; falling through would paint the cell as lacking
        // a compare value.
        if (facts.noDataSet)
            break;
        [[fallthrough]];
    case Kind::kCompare:
        // The first match wins, so an unacceptable compare value shows kInvalid even when it also
        // differs.
        if (!facts.hasCompareValue)
            style.background = colours::kNoCompareValue;
        else if (facts.compareUnacceptable)
            style.background = colours::kInvalid;
        else if (facts.compareDiffers)
            style.background = colours::kCompareDifferent;
        break;
    case Kind::kOther:
        break;
    }
    return style;
}

} // namespace zkx
