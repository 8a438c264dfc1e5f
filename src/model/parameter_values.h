#pragma once

#include "model/native_id.h"
#include "model/parameter_error.h"
#include "zk/property/property_map.h"
#include "zk/value/variant_value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zkx {

class InverterDocumentCore;

// The reads of a document's parameters: their values and properties, which
// tables the document holds, who may read and write them, and the document's
// options. A document without parameters answers every read with its
// default.
class ParameterValues {
public:
    explicit ParameterValues(const InverterDocumentCore& core) : core_(core) {}
    ParameterValues(const ParameterValues&) = delete;
    ParameterValues& operator=(const ParameterValues&) = delete;

    bool HasParameter(NativeID id) const;
    bool HasGroup(uint16_t group) const;
    bool HasParameters() const;
    bool HasActualValues() const;
    bool HasDeviceInfo() const;
    bool HasLutData() const;
    bool HasIotData() const;
    bool HasErrorHistory() const;
    bool HasManualOverride() const;
    // Some object of group 2 or 14 has a modified property.
    bool HasModifiedParameters() const;
    // "value" of kDataSetSelectionId is not 0: the drive has a second data set.
    bool HasDataSetSelection() const;
    // The drive's active data set, else the data-set selection (1 or 2), else 0.
    int32_t GetActiveDataSet() const;

    std::wstring GetLabel(NativeID id) const;
    std::wstring GetUnit(NativeID id) const;
    // "unit_2" for "value_2", else "unit"; empty for "int" and "ipv4".
    std::wstring GetDisplayUnit(NativeID id, std::wstring_view key) const;
    int32_t GetPrecision(NativeID id) const;
    zk::VariantValue GetValue(NativeID id, std::wstring_view key, const zk::VariantValue& defaultValue) const;
    bool GetBool(NativeID id, std::wstring_view key, bool defaultValue) const;
    int32_t GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const;
    double GetDouble(NativeID id, std::wstring_view key, double defaultValue) const;
    std::wstring GetString(NativeID id, std::wstring_view key, const std::wstring& defaultValue) const;
    bool HasProperty(NativeID id, std::wstring_view key) const;
    bool HasPropertyKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const;
    bool IsPropertyModified(NativeID id, std::wstring_view key) const;
    bool CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                           std::wstring_view sourceKey) const;
    bool CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key, NativeID id) const;
    // The parameter as a message names it.
    std::wstring DescribeParameter(NativeID id) const;
    // The text of a parameter error about the parameter.
    std::wstring FormatParameterError(ParameterError error, NativeID id) const;

    // Who may write and read.
    int32_t GetWriteAccessLevel() const;
    bool IsWritable(NativeID id) const;
    bool IsReadable(NativeID id) const;

    bool GetOption(std::wstring_view key) const { return options_.GetBool(key, false); }
    bool SetOption(std::wstring_view key, const zk::VariantValue& value);

private:
    const InverterDocumentCore& core_;
    zk::PropertyMap options_;
};

} // namespace zkx
