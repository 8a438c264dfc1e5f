/*
 * Answers questions about a document's parameters by asking the document core for its parameter
 * vector on every call, so no pointer is kept that could go stale. The typed getters and property
 * tests check for a missing vector themselves; the named reads, such as label, unit, precision and
 * data set, are built on them and inherit that check. The access tests compare the session's level
 * with the drive's required level and the parameter's own. Options live in a map of this object
 * and do not depend on the vector.
 */
#include "model/parameter_values.h"

#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_error_text.h"
#include "zk/app/app_services.h"
#include "zk/restext/message_texts.h"

#include <algorithm>
#include <cstdio>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

} // namespace

bool ParameterValues::HasParameter(NativeID id) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && parameters->Contains(id);
}

bool ParameterValues::HasGroup(uint16_t group) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && parameters->Groups().HasGroup(group);
}

bool ParameterValues::HasParameters() const
{
    return HasGroup(kParameterGroup);
}

bool ParameterValues::HasActualValues() const
{
    return HasGroup(kActualValueGroup);
}

bool ParameterValues::HasDeviceInfo() const
{
    return HasGroup(kIdentificationGroup);
}

// Both groups are needed: a header group without its data group counts as no data.
bool ParameterValues::HasLutData() const
{
    return HasGroup(kLutHeaderGroup) && HasGroup(kLutDataGroup);
}

bool ParameterValues::HasIotData() const
{
    constexpr int kIotFeatureBit = 13;
    // Bit 13 is bit 5 of byte 1 (13 / 8 = 1, 13 % 8 = 5). The feature block is consulted only once
    // the group is found.
    return HasGroup(kUtilisationGroup) &&
           (core_.Features().GetFeatureBlock()[kIotFeatureBit / 8] >> (kIotFeatureBit % 8) & 1) != 0;
}

bool ParameterValues::HasErrorHistory() const
{
    return HasParameter(kFirstHistoryEntryId);
}

// Walks the vector up to the first hit, since the flag sits on single objects; a control object
// without the property counts as not overridden.
bool ParameterValues::HasManualOverride() const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    if (!parameters)
        return false;
    for (int index = 0; index < parameters->GetCount(); ++index) {
        const NativeID id = parameters->GetIdAt(index);
        if (NativeIdGroup(id) == kControlGroup && parameters->GetBool(id, names::kManualOverride, false))
            return true;
    }
    return false;
}

bool ParameterValues::HasModifiedParameters() const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && (parameters->Groups().IsGroupModified(2) || parameters->Groups().IsGroupModified(14));
}

bool ParameterValues::HasDataSetSelection() const
{
    return GetLong(kDataSetSelectionId, zkx::kValueKey, 0) != 0;
}

// An active set above 0 is taken as it is, with no upper limit, whereas the selection counts only
// as 1 or 2. Active 0 with selection 2 gives 2; active 0 with selection 3 gives 0, as does a
// missing vector.
int32_t ParameterValues::GetActiveDataSet() const
{
    const int32_t active = GetLong(kActiveDataSetId, zkx::kValueKey, 0);
    if (active > 0)
        return active;
    const int32_t selection = GetLong(kDataSetSelectionId, zkx::kValueKey, 0);
    return selection == 1 || selection == 2 ? selection : 0;
}

std::wstring ParameterValues::GetLabel(NativeID id) const
{
    return GetString(id, zkx::kLabelKey, std::wstring());
}

std::wstring ParameterValues::GetUnit(NativeID id) const
{
    return GetString(id, zkx::kUnitKey, std::wstring());
}

// A key other than "value_2" gets the plain unit, unknown keys included. The two suppressed units
// are compared exactly, so "Int" would be shown.
std::wstring ParameterValues::GetDisplayUnit(NativeID id, std::wstring_view key) const
{
    std::wstring unit = GetString(id, key == names::kValue2 ? names::kUnit2 : zkx::kUnitKey, std::wstring());
    if (unit == L"int" || unit == L"ipv4")
        return std::wstring();
    return unit;
}

int32_t ParameterValues::GetPrecision(NativeID id) const
{
    return GetLong(id, zkx::kPrecKey, 0);
}

zk::VariantValue ParameterValues::GetValue(NativeID id, std::wstring_view key,
                                           const zk::VariantValue& defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetValue(id, key, defaultValue) : defaultValue;
}

bool ParameterValues::GetBool(NativeID id, std::wstring_view key, bool defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetBool(id, key, defaultValue) : defaultValue;
}

int32_t ParameterValues::GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetLong(id, key, defaultValue) : defaultValue;
}

uint32_t ParameterValues::GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetULong(id, key, defaultValue) : defaultValue;
}

double ParameterValues::GetDouble(NativeID id, std::wstring_view key, double defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetDouble(id, key, defaultValue) : defaultValue;
}

std::wstring ParameterValues::GetString(NativeID id, std::wstring_view key, const std::wstring& defaultValue) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters ? parameters->GetString(id, key, defaultValue) : defaultValue;
}

bool ParameterValues::HasProperty(NativeID id, std::wstring_view key) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && parameters->HasProperty(id, key);
}

bool ParameterValues::HasPropertyKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && parameters->HasKind(id, key, kind);
}

bool ParameterValues::IsPropertyModified(NativeID id, std::wstring_view key) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return parameters && parameters->IsPropertyModified(id, key);
}

// Answers true when there is no vector, unlike the property tests above, and leaves the target
// untouched; a true result therefore does not prove that the target received a property.
bool ParameterValues::CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                                        std::wstring_view sourceKey) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return !parameters || parameters->CopyPropertyToMap(target, targetKey, id, sourceKey);
}

bool ParameterValues::CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key, NativeID id) const
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    return !parameters || parameters->CopyPropertyToMapSameKey(target, key, id);
}

std::wstring ParameterValues::DescribeParameter(NativeID id) const
{
    const std::wstring index = std::to_wstring(static_cast<int16_t>(id & 0xFFFF));
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(GetString(id, names::kDravikId, index),
                                                     GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(index);
    default: {
        // Holds "#", eight hexadecimal digits and the terminator, ten characters in all.
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"#%08X", id);
        return text;
    }
    }
}

// Words the name as a parameter whatever the identifier's group, and leaves the place of a missing
// Dravik id empty, where DescribeParameter would put the index.
std::wstring ParameterValues::FormatParameterError(ParameterError error, NativeID id) const
{
    const std::wstring name = texts::application::Parameter.Format2(GetString(id, names::kDravikId, std::wstring()),
                                                                    GetString(id, zkx::kLabelKey, L"???"));
    return GetParameterErrorText(error, name);
}

// The higher of the two levels: session level 2 on a drive requiring 4 gives 4, and so does
// session level 4 on a drive requiring 2.
int32_t ParameterValues::GetWriteAccessLevel() const
{
    return std::max<int32_t>(zk::CurrentAppServices().GetAccessLevel(), core_.Features().GetRequiredWriteLevel());
}

// The session must reach both thresholds. Level 3 may write when the drive asks for 2 and the
// parameter for 3; raising either to 4 refuses it. A parameter without a write level counts as 10.
bool ParameterValues::IsWritable(NativeID id) const
{
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    return level >= core_.Features().GetRequiredWriteLevel() && level >= GetLong(id, names::kPwlWr, 10);
}

// The drive's required level plays no part in reading, and a parameter without a read level counts
// as 0.
bool ParameterValues::IsReadable(NativeID id) const
{
    return zk::CurrentAppServices().GetAccessLevel() >= GetLong(id, names::kPwlRd, 0);
}

bool ParameterValues::SetOption(std::wstring_view key, const zk::VariantValue& value)
{
    return options_.Set(key, value, zk::PropertySetMode::kCreateOrStore);
}

} // namespace zkx
