#pragma once

#include "panels/model/data_objects/drag_payloads.h"

#include <wx/dataobj.h>

#include <string>

// One number with its unit on its way through drag and drop (208 bytes).
// While the object a drag starts with exists its whole unit is also kept
// process-wide, so a drop target can judge during the drag whether the value
// fits. A target's empty object never touches it.
class DataObjectValue : public wxDataObjectSimple {
public:
    static constexpr const char* kFormatName = "application/vnd.zk-double-value";
    // The dragged unit while no value of this process is dragged.
    static const std::wstring kNoUnit;

    // The empty form a drop target receives into: a quiet NaN without unit.
    DataObjectValue();
    DataObjectValue(const std::wstring& unit, double value);
    ~DataObjectValue() override;

    double GetValue() const { return value_; }
    std::wstring GetUnit() const { return panels::DecodeUnit(unit_); }
    // Keeps at most 99 UTF-16 units of the text; a dragging object's
    // dragged unit gets the whole text.
    void SetUnit(const std::wstring& text);

    static std::wstring GetDraggedUnit();
    static bool HasDraggedUnit();

    size_t GetDataSize() const override { return panels::kValuePayloadSize; }
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;

private:
    double value_;
    panels::UnitUnits unit_{};
    bool source_;
};
