#include "drives/solvane/document/solvane_parameter_object_vector.h"

#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_observer.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/solvane_id_formation.h"

#include <limits>
#include <string>

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

// The largest single-precision magnitude: a new parameter is unbounded.
constexpr double kUnboundedLimit = 3.4028234663852886e38;
constexpr int32_t kNewParameterLevel = 5;

} // namespace

void SolvaneParameterObjectVector::UpdateDerivedProperties(NativeID id)
{
    if (!HasProperty(id, zkx::kLabelKey) && GetTemplates() != nullptr) {
        const zkx::ParameterObjectVector& templateVector = GetTemplates()->GetTemplateVector();
        // Missing keys only: what a reply or a file just set stays.
        if (templateVector.Contains(id))
            SetProperties(id, templateVector.GetPropertyMap(id), PropertySetMode::kAddMissing, nullptr);
    }
    if (zkx::NativeIdGroup(id) == zkx::kParameterGroup) {
        SetProperty(id, names::kFilterGroup, GetLong(id, names::kGroup, -1), PropertySetMode::kCreateOrStore, nullptr);
        Mark(id, names::kFilterGroup);
    }
}

NativeID SolvaneParameterObjectVector::TableRecordId(uint16_t group, uint32_t index) const
{
    return MakeSolvaneNativeId(group, index);
}

bool SolvaneParameterObjectVector::CreateFromTable(uint16_t group, uint32_t index, bool markModified)
{
    const NativeID id = MakeSolvaneNativeId(group, index);
    if (id == 0 || Contains(id))
        return false;
    Create(id, nullptr);
    if (group == zkx::kParameterGroup) {
        const auto mode = PropertySetMode::kCreateOrConvert;
        const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
        SetProperty(id, keys.unit, std::wstring(), mode, nullptr);
        SetProperty(id, keys.group, int32_t{0}, mode, nullptr);
        SetProperty(id, keys.index, static_cast<uint16_t>(index), mode, nullptr);
        SetProperty(id, keys.groupIndex, int32_t{0}, mode, nullptr);
        SetProperty(id, keys.pwlRd, kNewParameterLevel, mode, nullptr);
        SetProperty(id, keys.pwlWr, kNewParameterLevel, mode, nullptr);
        SetProperty(id, keys.value, 0.0, mode, nullptr);
        SetProperty(id, keys.limitLo, -kUnboundedLimit, mode, nullptr);
        SetProperty(id, keys.limitHi, kUnboundedLimit, mode, nullptr);
    }
    if (markModified)
        SetObjectModified(id);
    return true;
}

void SolvaneParameterObjectVector::ApplyTemplateTexts()
{
    CopyTemplateTextsAndDerive();
    // Once for all objects: the repairs above may have brought the settings
    // the speed scale depends on.
    SolvaneSpeedRescaling(*this).RescaleAllSpeedValues(nullptr);
}

} // namespace Solvane
