#pragma once

#include "zk/property/geometry.h"

namespace zkx {

// The fonts of a cell by kind; the window maps them to the program's fonts.
enum class ParameterGridFont { kNormal, kModified, kModifiedFile };

struct ParameterGridCellStyle {
    ParameterGridFont font = ParameterGridFont::kNormal;
    zk::Colour text;
    zk::Colour background;
    friend bool operator==(const ParameterGridCellStyle&, const ParameterGridCellStyle&) = default;
};

// The picture beside a column label.
enum class ParameterGridLabelPicture {
    kNone,
    kSortDown,
    kDataSet1Active,
    kDataSet1Inactive,
    kDataSet2Active,
    kDataSet2Inactive,
};

namespace parameter_grid_colours {
inline constexpr zk::Colour kText{0, 0, 0};
inline constexpr zk::Colour kModifiedText{255, 0, 0};
inline constexpr zk::Colour kModifiedFileText{0, 0, 0};
inline constexpr zk::Colour kBackground{255, 255, 255};
inline constexpr zk::Colour kReadOnly{232, 232, 232};
inline constexpr zk::Colour kHighlight{255, 255, 0};
inline constexpr zk::Colour kInvalid{255, 0, 0};
inline constexpr zk::Colour kNoCompareValue{255, 246, 204};
inline constexpr zk::Colour kCompareDifferent{255, 216, 0};
// Light blue and light orange, made from hue, saturation and value.
zk::Colour DataSet1();
zk::Colour DataSet2();
} // namespace parameter_grid_colours

// What decides a cell's style, gathered from the document.
struct ParameterGridCellFacts {
    bool readOnly = false;
    bool modified = false;
    bool devicePort = false;
    // Which column the cell is in.
    enum class Kind { kOther, kValue, kValue2, kCompare, kCompare2 } kind = Kind::kOther;
    bool dataSetSelection = false;
    bool noDataSet = false;
    // "value" and "value_2" differ.
    bool dataSetsDiffer = false;
    // Red marks are shown: program level above 2 and not MMI administration.
    bool marksInvalid = false;
    // The cell's value is a number the parameter does not accept.
    bool valueUnacceptable = false;
    bool hasCompareValue = false;
    bool compareUnacceptable = false;
    // The compared value differs from its compare value.
    bool compareDiffers = false;
};

ParameterGridCellStyle ChooseCellStyle(const ParameterGridCellFacts& facts);

} // namespace zkx
