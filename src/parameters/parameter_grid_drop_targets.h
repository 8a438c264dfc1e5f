#pragma once

// The parameter grid's two drop targets: its column-label window takes a
// value column of the same grid, its cell window takes a value. Each hands
// the work to the grid; the windows own them.

#include <wx/dnd.h>

class ParameterGrid;

class GridDropTarget : public wxDropTarget {
public:
    explicit GridDropTarget(ParameterGrid* grid);
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
    ParameterGrid* grid_;
};

class GridCellDropTarget : public wxDropTarget {
public:
    explicit GridCellDropTarget(ParameterGrid* grid);
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
    ParameterGrid* grid_;
};
