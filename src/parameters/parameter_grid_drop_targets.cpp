/*
 * Passes the toolkit's drags on to ParameterGrid, columns by x and values by x and y; the grid
 * decides each result.
 */
#include "parameters/parameter_grid_drop_targets.h"

#include "feature_base/data_objects/data_object_column.h"
#include "feature_base/data_objects/data_object_value.h"
#include "parameters/parameter_grid.h"

GridDropTarget::GridDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectColumn), grid_(grid) {}

wxDragResult GridDropTarget::OnDragOver(wxCoord x, wxCoord, wxDragResult)
{
    return grid_->DragOverColumn(x);
}

wxDragResult GridDropTarget::OnData(wxCoord x, wxCoord, wxDragResult)
{
    // GetData fills the data object handed to the base constructor, so it comes before any
    // reading. The cast below holds because that object is a DataObjectColumn.
    if (!GetData())
        return wxDragNone;
    return grid_->DropColumn(x, static_cast<DataObjectColumn*>(GetDataObject())->GetColumn());
}

GridCellDropTarget::GridCellDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectValue), grid_(grid) {}

wxDragResult GridCellDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    return grid_->DragOverCell(x, y);
}

wxDragResult GridCellDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    if (!GetData())
        return wxDragNone;
    return grid_->DropValue(x, y, *static_cast<DataObjectValue*>(GetDataObject()));
}
