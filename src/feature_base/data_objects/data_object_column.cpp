/*
 * Carries a column index as one 32-bit word and publishes the source grid's address in a file-wide
 * pointer from construction to destruction. Only that address tells grids apart, since the payload
 * holds the index alone.
 */
#include "feature_base/data_objects/data_object_column.h"

#include "panels/model/data_objects/drag_payloads.h"

namespace {

// Only the GUI thread drags.
const void* dragSource = nullptr;

} // namespace

DataObjectColumn::DataObjectColumn() : wxDataObjectSimple(wxDataFormat(kFormatName)), column_(0), source_(nullptr) {}

DataObjectColumn::DataObjectColumn(int32_t column, const void* source)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), column_(column), source_(source)
{
    dragSource = source;
}

DataObjectColumn::~DataObjectColumn()
{
    // Clears only its own source: if a second drag object has meanwhile published another grid,
    // that one stays.
    if (source_ != nullptr && dragSource == source_)
        dragSource = nullptr;
}

const void* DataObjectColumn::GetDragSource()
{
    return dragSource;
}

bool DataObjectColumn::GetDataHere(void* buffer) const
{
    if (buffer == nullptr)
        return false;
    panels::WriteWordPayload(static_cast<uint32_t>(column_), buffer);
    return true;
}

bool DataObjectColumn::SetData(size_t length, const void* buffer)
{
    uint32_t word = 0;
    if (!panels::ReadWordPayload(buffer, length, word))
        return false;
    // The cast undoes the one in GetDataHere, so -1 travels as 0xFFFFFFFF and comes back as -1.
    column_ = static_cast<int32_t>(word);
    return true;
}
