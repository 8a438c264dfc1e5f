/*
 * Carries a number and its encoded unit as one payload, and shares the full unit text within the
 * process for the length of a drag. The source_ flag decides whether an object may change that
 * shared text.
 */
#include "feature_base/data_objects/data_object_value.h"

#include <limits>

const std::wstring DataObjectValue::kNoUnit = L"#noUnit#";

namespace {

// Only the GUI thread drags.
std::wstring& DraggedUnit()
{
    // Built on the first call as a copy of kNoUnit, which must be initialised by then.
    static std::wstring unit = DataObjectValue::kNoUnit;
    return unit;
}

} // namespace

DataObjectValue::DataObjectValue()
    : wxDataObjectSimple(wxDataFormat(kFormatName)), value_(std::numeric_limits<double>::quiet_NaN()),
      source_(false)
{
}

DataObjectValue::DataObjectValue(const std::wstring& unit, double value)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), value_(value), source_(true)
{
    // Publishes the unit too, which works only because source_ is already true here.
    SetUnit(unit);
}

DataObjectValue::~DataObjectValue()
{
    if (source_)
        DraggedUnit() = kNoUnit;
}

void DataObjectValue::SetUnit(const std::wstring& text)
{
    unit_ = panels::EncodeUnit(text);
    if (source_)
        DraggedUnit() = text;
}

std::wstring DataObjectValue::GetDraggedUnit()
{
    return DraggedUnit();
}

bool DataObjectValue::HasDraggedUnit()
{
    // An empty unit still counts as dragged, as only the kNoUnit text means none.
    return DraggedUnit() != kNoUnit;
}

bool DataObjectValue::GetDataHere(void* buffer) const
{
    if (buffer == nullptr)
        return false;
    panels::WriteValuePayload(value_, unit_, buffer);
    return true;
}

bool DataObjectValue::SetData(size_t length, const void* buffer)
{
    return panels::ReadValuePayload(buffer, length, value_, unit_);
}
