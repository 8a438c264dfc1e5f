/*
 * Supplies the vector's Solvane rules for texts and for records created from a table. Template
 * properties fill gaps without replacing what is already set, and speeds are rescaled after the
 * texts. Table records get an id from group and index, and parameters also get a set of defaults.
 */
#include "drives/solvane/document/solvane_vector_rules.h"

#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/solvane_id_formation.h"

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

// The largest single-precision magnitude: a new parameter is unbounded.
constexpr double kNewParameterLimit = 3.4028234663852886e38;
constexpr int32_t kNewParameterAccessLevel = 5;

} // namespace

void SolvaneVectorTexts::UpdateDerivedProperties(NativeID id)
{
    zkx::InverterParameterTemplates* templates = vector_.Texts().GetTemplates();
    // A missing label is the sign that the template has not been merged yet, so objects with a
    // label skip this step.
    if (!vector_.HasProperty(id, zkx::kLabelKey) && templates != nullptr) {
        const zkx::ParameterObjectVector& templateVector = templates->GetTemplateVector();
        // Missing keys only: what a reply or a file just set stays.
        if (templateVector.Contains(id))
            vector_.SetProperties(id, templateVector.GetPropertyMap(id), PropertySetMode::kAddMissing, nullptr);
    }
    if (zkx::NativeIdGroup(id) == zkx::kParameterGroup) {
        // The filter group mirrors the group, or is -1 when the object has none. It is read after
        // the merge above, which may have supplied the group.
        vector_.SetProperty(id, names::kFilterGroup, vector_.GetLong(id, names::kGroup, -1),
                            PropertySetMode::kCreateOrStore, nullptr);
        vector_.Mark(id, names::kFilterGroup);
    }
}

void SolvaneVectorTexts::ApplyTemplateTexts()
{
    vector_.Texts().CopyTemplateTextsAndDerive();
    // Once for all objects: the repairs above may have brought the settings
    // the speed scale depends on.
    SolvaneSpeedRescaling(vector_).RescaleAllSpeedValues(nullptr);
}

NativeID SolvaneVectorLists::TableRecordId(uint16_t group, uint32_t index) const
{
    return MakeSolvaneNativeId(group, index);
}

// A Solvane record derives no texts of its own.
bool SolvaneVectorLists::CreateFromTable(uint16_t group, uint32_t index, bool markModified, zkx::TableTexts /*texts*/)
{
    const NativeID id = MakeSolvaneNativeId(group, index);
    // No object is made when group and index give no id, and an existing one is left untouched.
    // Both cases answer false.
    if (id == 0 || vector_.Contains(id))
        return false;
    vector_.Create(id, nullptr);
    // Objects of other groups stay empty.
    if (group == zkx::kParameterGroup) {
        const auto mode = PropertySetMode::kCreateOrConvert;
        const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
        vector_.SetProperty(id, keys.unit, std::wstring(), mode, nullptr);
        vector_.SetProperty(id, keys.group, int32_t{0}, mode, nullptr);
        vector_.SetProperty(id, keys.index, static_cast<uint16_t>(index), mode, nullptr);
        vector_.SetProperty(id, keys.groupIndex, int32_t{0}, mode, nullptr);
        vector_.SetProperty(id, keys.pwlRd, kNewParameterAccessLevel, mode, nullptr);
        vector_.SetProperty(id, keys.pwlWr, kNewParameterAccessLevel, mode, nullptr);
        // Stored as a double, like the limits that follow.
        vector_.SetProperty(id, keys.value, 0.0, mode, nullptr);
        vector_.SetProperty(id, keys.limitLo, -kNewParameterLimit, mode, nullptr);
        vector_.SetProperty(id, keys.limitHi, kNewParameterLimit, mode, nullptr);
    }
    // Done last, after the defaults are in place.
    if (markModified)
        vector_.SetObjectModified(id);
    return true;
}

} // namespace Solvane
