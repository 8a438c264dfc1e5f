// number-check: home. What the Solvane description tables do not carry: the
// numbers the drive's panel shows, the display groups and sort keys, the
// access levels, and the PC-side control values, by id.

#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"

#include <initializer_list>
#include <utility>

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr int kSolvaneUserLevel = 2;
constexpr int kSolvaneServiceLevel = 3;
constexpr int kSolvaneFactoryLevel = 4;

void SetOn(zkx::ParameterObjectVector& vector, NativeID id, std::wstring_view key, zk::VariantValue value)
{
    vector.SetProperty(id, key, std::move(value), zk::PropertySetMode::kCreateOrStore, nullptr);
}

void SetOnEach(zkx::ParameterObjectVector& vector, std::initializer_list<NativeID> ids, std::wstring_view key,
               const zk::VariantValue& value)
{
    for (NativeID id : ids)
        SetOn(vector, id, key, value);
}

// The control values the document turns into drive commands are labelled
// in German unless the tables gave them a text.
void KeepTableLabel(zkx::ParameterObjectVector& vector, NativeID id, const wchar_t* label)
{
    vector.SetProperty(id, zkx::kLabelKey, label, zk::PropertySetMode::kAddMissing, nullptr);
}

void Store(zk::PropertyMap& properties, const zk::PropertyKey& key, zk::VariantValue value)
{
    properties.Set(key, std::move(value), zk::PropertySetMode::kCreateOrStore);
}

// Display groups 0 to 2 by number; the two upper ones need the service level.
void NumberStandardParameter(zk::PropertyMap& properties, NativeID id, const SolvaneIndexParts& parts)
{
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    const int32_t group = parts.number < 15 ? 0 : parts.number <= 50 ? 1 : 2;
    Store(properties, keys.group, group);
    if (group != 0) {
        Store(properties, keys.pwlRd, kSolvaneServiceLevel);
        Store(properties, keys.pwlWr, kSolvaneServiceLevel);
    }
    Store(properties, keys.groupIndex, static_cast<int32_t>(parts.number * 10 + parts.field));
    Store(properties, keys.dravikId, FormatSolvaneDisplayNumber(id, false).text);
}

// The menu is the display group; menus 6, 7 and 9 hold the factory's settings.
void NumberEParameter(zk::PropertyMap& properties, NativeID id, const SolvaneIndexParts& parts)
{
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    const int32_t level =
        parts.menu == 6 || parts.menu == 7 || parts.menu == 9 ? kSolvaneFactoryLevel : kSolvaneUserLevel;
    Store(properties, keys.group, static_cast<int32_t>(parts.menu));
    Store(properties, keys.groupIndex, static_cast<int32_t>((100 * parts.menu + parts.number) * 10 + parts.field));
    Store(properties, keys.dravikId, FormatSolvaneDisplayNumber(id, true).text);
    Store(properties, keys.pwlRd, level);
    Store(properties, keys.pwlWr, level);
}

// The object's own map is set directly: a template has no observer, and the
// object is found once rather than for every key.
void NumberObject(zkx::ParameterObject& object, bool eVariant)
{
    const NativeID id = object.GetId();
    zk::PropertyMap& properties = object.GetProperties();
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    const SolvaneIndexParts parts = SplitSolvaneIndex(id);
    switch (zkx::NativeIdGroup(id)) {
    case zkx::kParameterGroup:
        if (eVariant)
            NumberEParameter(properties, id, parts);
        else
            NumberStandardParameter(properties, id, parts);
        break;
    case zkx::kActualValueGroup:
        Store(properties, keys.groupIndex, static_cast<int32_t>((parts.number + 50) * 10 + parts.field));
        Store(properties, keys.dravikId, FormatSolvaneDisplayNumber(id, eVariant).text);
        // Only the E variant keeps its upper actual values for the factory.
        if (eVariant)
            Store(properties, keys.pwlRd, parts.number >= 50 ? kSolvaneFactoryLevel : kSolvaneUserLevel);
        break;
    case zkx::kIntegerValueGroup:
        Store(properties, keys.pwlRd, kSolvaneUserLevel);
        Store(properties, keys.groupIndex, static_cast<int32_t>(parts.signedIndex));
        break;
    default:
        break;
    }
}

// The packed words shown as hexadecimal with four places, each id first the
// flag, then the places.
void ShowAsHexWords(zkx::ParameterObjectVector& vector, std::initializer_list<NativeID> ids)
{
    for (NativeID id : ids) {
        SetOn(vector, id, L"display int as hex", true);
        SetOn(vector, id, zkx::kPrecKey, 4);
    }
}

void NumberEach(zkx::ParameterObjectVector& vector, bool eVariant)
{
    // The count is read again after each object.
    for (int i = 0; i < vector.GetCount(); ++i)
        NumberObject(*vector.GetAt(i), eVariant);
}

} // namespace

void AddSolvaneControlParameters(zkx::ParameterObjectVector& vector)
{
    SetOn(vector, kSolvaneStateVariableId, zkx::kPrecKey, 1);
    SetOnEach(vector, {0x50006, 0x50033, 0x50034, 0x50035, 0x50037}, names::kPwlRd, kSolvaneUserLevel);
    SetOnEach(vector, {0x50032, 0x50038, 0x50039, 0x5003A, 0x5003B, 0x5003C}, names::kPwlRd, kSolvaneFactoryLevel);
    for (NativeID id = 0x170001; id <= 0x170007; ++id)
        SetOn(vector, id, names::kPwlRd, kSolvaneFactoryLevel);

    vector.Create(kRemoteSetpointId, nullptr);
    SetOn(vector, kRemoteSetpointId, names::kPwlRd, kSolvaneUserLevel);
    SetOn(vector, kRemoteSetpointId, names::kPwlWr, kSolvaneUserLevel);
    SetOn(vector, kRemoteSetpointId, names::kPermitZero, true);
    KeepTableLabel(vector, kRemoteSetpointId, L"Sollwert");

    vector.Create(kRemoteOnOffId, nullptr);
    SetOn(vector, kRemoteOnOffId, names::kPwlRd, kSolvaneUserLevel);
    SetOn(vector, kRemoteOnOffId, names::kPwlWr, kSolvaneUserLevel);
    KeepTableLabel(vector, kRemoteOnOffId, L"Freigabe");

    vector.Create(kSwitchOffId, nullptr);
    SetOn(vector, kSwitchOffId, names::kBitmapFile, zkx::MakeDescriptionResourcePath(L"controlstop.png"));
    KeepTableLabel(vector, kSwitchOffId, L"Manuelle Steuerung Aus");
}

void BuildSolvaneTemplateVector(zkx::ParameterObjectVector& vector)
{
    AddSolvaneControlParameters(vector);
    NumberEach(vector, false);
    SetOn(vector, 0x2000A, L"value_tolerable", 0);
    ShowAsHexWords(vector, {0x603FD, 0x607E5, 0x60BCD, 0x60FB5, 0x603FE, 0x607E6, 0x60BCE, 0x60FB6});
}

void BuildSolvaneETemplateVector(zkx::ParameterObjectVector& vector)
{
    AddSolvaneControlParameters(vector);
    NumberEach(vector, true);
    SetOnEach(vector, {0x2006E, 0x20260}, L"value_tolerable", 0);
    ShowAsHexWords(vector, {0x6041B, 0x60803, 0x60BEB, 0x60FD3, 0x6041C, 0x60804, 0x60BEC, 0x60FD4});
}

} // namespace Solvane
