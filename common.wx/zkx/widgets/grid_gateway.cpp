/*
 * Reads and writes grid cells as text through the grid's table. Both ways answer false, with
 * nothing changed, for a null grid, a grid without a table or a cell the table does not handle as
 * a string.
 */
#include "zkx/widgets/grid_gateway.h"

#include <wx/grid.h>

namespace zkx {

GridGateway* GridGateway::Clone() const
{
    // A derived gateway must override this, or its clone is only the base part.
    return new GridGateway(*this);
}

bool GridGateway::ReadCellProperties(int row, int column, wxGrid* grid, zk::PropertyMap& properties,
                                     zk::PropertySetMode mode)
{
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (!table || !table->CanGetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    return properties.Set(L"value", zk::VariantValue(table->GetValue(row, column).ToStdWstring()), mode);
}

bool GridGateway::WriteCellValue(int row, int column, wxGrid* grid, const zk::VariantValue& value)
{
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (!table || !table->CanSetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    table->SetValue(row, column, value.ToString());
    return true;
}

} // namespace zkx
