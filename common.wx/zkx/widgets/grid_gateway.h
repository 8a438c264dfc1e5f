#pragma once

// A grid's adapter to its data for the popup cell editors: it fills a
// cell's properties ("value", limits, unit, help, value table) and writes a
// confirmed value. This base reads and writes the grid table's text; grids
// over richer data derive from it.

#include "zk/property/property_map.h"

class wxGrid;

namespace zkx {

class GridGateway {
public:
    virtual ~GridGateway() = default;

    // A new gateway of the same class; the caller owns it.
    virtual GridGateway* Clone() const;
    // "value" = the cell's text, stored in the mode; false when the table
    // cannot give the cell as text.
    virtual bool ReadCellProperties(int row, int column, wxGrid* grid, zk::PropertyMap& properties,
                                    zk::PropertySetMode mode);
    // Sets the cell to the value's text; false when the table cannot.
    virtual bool WriteCellValue(int row, int column, wxGrid* grid, const zk::VariantValue& value);
};

} // namespace zkx
