/*
 * Carries an id through drag and drop as four raw bytes in native byte order. The id of the
 * running drag is also kept in a variable, so GetDraggedId can answer before any data is
 * delivered.
 */
#include "panels/data_object_ziv_native_id.h"

#include <cstring>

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
    // Clears the variable only if it still holds this object's id, so a newer drag with another id
    // keeps its own.
    if (source_ && draggedId == id_)
        draggedId = 0;
}

zkx::NativeID DataObjectZIVNativeID::GetDraggedId()
{
    return draggedId;
}

bool DataObjectZIVNativeID::GetDataHere(void* buffer) const
{
    const std::uint32_t id = id_;
    std::memcpy(buffer, &id, sizeof id);
    return true;
}

bool DataObjectZIVNativeID::SetData(size_t length, const void* buffer)
{
    if (length != sizeof(std::uint32_t))
        return false;
    std::uint32_t id = 0;
    std::memcpy(&id, buffer, sizeof id);
    id_ = id;
    return true;
}
