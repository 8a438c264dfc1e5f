#pragma once

#include <wx/dataobj.h>

#include <cstdint>

// A grid column's index on its way through drag and drop (4 bytes). While
// the object a drag starts with exists, the grid window it came from is kept
// process-wide, so a header drops a column only within its own grid.
class DataObjectColumn : public wxDataObjectSimple {
public:
    static constexpr const char* kFormatName = "application/vnd.zk-wxgrid-column";

    // The empty form a drop target receives into: column 0, no source.
    DataObjectColumn();
    DataObjectColumn(int32_t column, const void* source);
    ~DataObjectColumn() override;

    int32_t GetColumn() const { return column_; }
    // The window whose drag is under way; null when none.
    static const void* GetDragSource();

    size_t GetDataSize() const override { return sizeof(int32_t); }
    bool GetDataHere(void* buffer) const override;
    // Takes the first 4 bytes; the source stays as it was.
    bool SetData(size_t length, const void* buffer) override;

private:
    int32_t column_;
    const void* source_;
};
