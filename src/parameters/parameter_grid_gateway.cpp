/*
 * Passes a popup editor's reads and writes on to the ParameterGrid that holds the cell; any other
 * grid, or null, gets false.
 */
#include "parameters/parameter_grid_gateway.h"

#include "parameters/parameter_grid.h"

bool ParameterGridGateway::ReadCellProperties(int row, int column, wxGrid* grid, zk::PropertyMap& properties,
                                              zk::PropertySetMode)
{
    auto* parameterGrid = wxDynamicCast(grid, ParameterGrid);
    return parameterGrid && parameterGrid->GetCellProperties(row, column, properties);
}

bool ParameterGridGateway::WriteCellValue(int row, int column, wxGrid* grid, const zk::VariantValue& value)
{
    auto* parameterGrid = wxDynamicCast(grid, ParameterGrid);
    return parameterGrid && parameterGrid->SetParameterValue(row, column, value);
}

ParameterGridGateway& ParameterGridGateway::Shared()
{
    // Built on the first call and kept until the program ends, so editors may hold its address.
    static ParameterGridGateway gateway;
    return gateway;
}
