#pragma once

#include "model/native_id.h"

#include <wx/dataobj.h>

// One NativeID on its way through drag and drop. While the object a drag
// starts with exists its id is also kept process-wide, so a drop target can
// tell during the drag which id comes, before the data is handed over. A
// target's empty object never touches it.
class DataObjectZIVNativeID : public wxDataObjectSimple {
public:
    static constexpr const char* kFormatName = "application/vnd.ziv-nativeid";

    explicit DataObjectZIVNativeID(zkx::NativeID id = 0);
    ~DataObjectZIVNativeID() override;

    zkx::NativeID GetId() const { return id_; }
    // The id of the drag under way; 0 when no object lives.
    static zkx::NativeID GetDraggedId();

    size_t GetDataSize() const override { return sizeof(std::uint32_t); }
    bool GetDataHere(void* buffer) const override;
    // Takes the first 4 bytes of a payload at least that long.
    bool SetData(size_t length, const void* buffer) override;

private:
    zkx::NativeID id_;
    bool source_;
};
