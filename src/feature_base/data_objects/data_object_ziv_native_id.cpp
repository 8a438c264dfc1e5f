/*
 * Carries one id as a 32-bit word and publishes it file-wide while the dragging object lives. Id 0
 * marks a target's empty object, so it can never be dragged itself.
 */
#include "feature_base/data_objects/data_object_ziv_native_id.h"

#include "panels/model/data_objects/drag_payloads.h"

namespace {

// Only the GUI thread drags.
zkx::NativeID draggedId = 0;

} // namespace

DataObjectZIVNativeID::DataObjectZIVNativeID(zkx::NativeID id)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), id_(id), source_(id != 0)
{
    if (source_)
        draggedId = id;
}

DataObjectZIVNativeID::~DataObjectZIVNativeID()
{
    // If objects for 5 and then 7 exist, the end of 5 leaves 7 published.
    if (source_ && draggedId == id_)
        draggedId = 0;
}

zkx::NativeID DataObjectZIVNativeID::GetDraggedId()
{
    return draggedId;
}

bool DataObjectZIVNativeID::GetDataHere(void* buffer) const
{
    if (buffer == nullptr)
        return false;
    panels::WriteWordPayload(id_, buffer);
    return true;
}

bool DataObjectZIVNativeID::SetData(size_t length, const void* buffer)
{
    // Read into a local first, so a refused payload leaves id_ unchanged.
    uint32_t id = 0;
    if (!panels::ReadWordPayload(buffer, length, id))
        return false;
    id_ = id;
    return true;
}
