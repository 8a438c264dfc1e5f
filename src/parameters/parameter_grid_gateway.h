#pragma once

// The parameter grid's adapter for its popup editors: a cell's properties
// come from the grid's model, a confirmed value goes through the grid to
// the document. One shared instance serves every editor; other grids get
// nothing from it.

#include "zkx/widgets/grid_gateway.h"

class ParameterGridGateway : public zkx::GridGateway {
public:
    zkx::GridGateway* Clone() const override { return new ParameterGridGateway; }
    bool ReadCellProperties(int row, int column, wxGrid* grid, zk::PropertyMap& properties,
                            zk::PropertySetMode mode) override;
    bool WriteCellValue(int row, int column, wxGrid* grid, const zk::VariantValue& value) override;

    static ParameterGridGateway& Shared();
};
