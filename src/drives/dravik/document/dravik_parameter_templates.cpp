/*
 * Builds the process-wide Dravik description once and answers lookups from it. The data sits in
 * one static record with a built flag, and the lookups that need a finished build go through
 * BuildForUse, which builds while that flag is false. A build fills the vector from the value
 * tables, lays the device texts over it, then adds the EtherCAT data types and the PC-side
 * entries. Rebuild and InvalidateDravikTemplates clear the flag, so a later build empties the
 * vector and reads the tables again.
 */
#include "drives/dravik/document/dravik_parameter_templates.h"

#include "drives/dravik/document/dravik_ethercat_data_types.h"
#include "drives/dravik/document/dravik_parameter_filters.h"
#include "drives/dravik/document/dravik_pc_parameters.h"
#include "drives/dravik/document/dravik_template_files.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "zk/language/language_columns.h"
#include "zk/restext/error_texts.h"

#include <algorithm>
#include <array>

namespace dravik {

const zkx::DescriptionTableScheme kDravikTableScheme{zkx::InverterParameterTemplates::kDravik, ZIV::MakeZivNativeId};

namespace {

namespace app_texts = zkx::texts::application;

constexpr std::wstring_view kDefaultLabel = L"iptv default label";
constexpr uint32_t kAccessRestrictedError = 5;

// Groups whose fixed id lists every build must hold, in the order checked.
const std::vector<uint16_t> kRequiredGroups = {21, 3, 4, 5, 8, 9, 10, 12, 13, 24, 25, 28};
// Groups whose objects need a label: the required ones and the values.
constexpr std::array<uint16_t, 4> kValueLabelGroups = {6, 7, 36, 20};

struct FamilyData {
    zkx::ParameterObjectVector vector;
    zkx::DescriptionTexts texts;
    bool built = false;
};

FamilyData& Family()
{
    // Made at the first call, so it does not depend on the order in which other source files
    // initialize their statics.
    static FamilyData data;
    return data;
}

bool NeedsLabel(uint16_t group)
{
    return std::find(kRequiredGroups.begin(), kRequiredGroups.end(), group) != kRequiredGroups.end() ||
           std::find(kValueLabelGroups.begin(), kValueLabelGroups.end(), group) != kValueLabelGroups.end();
}

std::wstring UnknownError(uint32_t number)
{
    return app_texts::E8001.Format1(std::to_wstring(number));
}

// The access level an error text needs; lower levels see error 5's text.
int RequiredLevel(uint32_t number)
{
    switch (number) {
    case 5:
    case 37:
        return zk::kAccessOem;
    case 8:
    case 30:
    case 55:
    case 62:
        return zk::kAccessApplication;
    default:
        return 0;
    }
}

} // namespace

DravikParameterTemplates::DravikParameterTemplates(zk::WindowHandle parent)
{
    BuildTemplateVector(parent);
}

DravikParameterTemplates::DravikParameterTemplates(std::function<zk::WindowHandle()> parentAtFirstUse)
    : parentAtFirstUse_(std::move(parentAtFirstUse))
{
}

void DravikParameterTemplates::BuildForUse() const
{
    zk::WindowHandle parent = nullptr;
    // The window is asked for only while a build is due; if another object has built the data
    // already, the function is dropped uncalled.
    if (parentAtFirstUse_ && !Family().built)
        parent = parentAtFirstUse_();
    // One use is enough: later builds through this object report to a null parent.
    parentAtFirstUse_ = nullptr;
    // The data is the family's, not this object's.
    const_cast<DravikParameterTemplates*>(this)->BuildTemplateVector(parent);
}

bool DravikParameterTemplates::BuildTemplateVector(zk::WindowHandle parent)
{
    FamilyData& family = Family();
    if (family.built)
        return true;
    // Set first, so a nested use answers at once.
    family.built = true;
    // Emptied in place, so a reference from GetTemplateVector still names the same vector after a
    // rebuild, though the objects in it are new.
    family.vector.Clear();
    family.texts.groupNames.clear();
    // The results of the reads are not looked at. A build with a missing table still counts as
    // done, and the tables are read again only once the flag is cleared.
    ReadValueInfoFile(parent, kDravikTableScheme, family.vector, kValueInfoFile);
    ReadActualValuesFile(parent, family.vector);
    LoadTextTable(parent, family.vector, kDravikTableScheme, family.texts, kDeviceTextsFile, kCustomDeviceTextsFile,
                  false, zkx::GetDescriptionLanguage());
    ApplyEtherCatDataTypes(parent, family.vector);
    // Must follow the text tables: KeepLabel adds a label only where the tables left none.
    AddPcParameters(family.vector);
    return true;
}

std::wstring DravikParameterTemplates::GetFilterGroupName(int32_t index) const
{
    BuildForUse();
    for (const auto& [present, name] : Family().texts.groupNames) {
        if (present == index)
            return name;
    }
    return {};
}

void DravikParameterTemplates::CheckTemplates(zk::WindowHandle parent, const std::wstring& fileName,
                                              zkx::ParameterObjectVector& vector)
{
    std::vector<std::wstring> lines;
    std::vector<NativeID> required;
    ZIV::AddGroupIds(kRequiredGroups, required);
    for (NativeID id : required) {
        // A missing id is reported but not created, so the label loop below, which walks the ids
        // present, does not report it a second time.
        if (!vector.Contains(id))
            lines.push_back(app_texts::E8003.Format1(FormatIdText(id)));
    }
    for (int i = 0; i < vector.GetCount(); ++i) {
        const NativeID id = vector.GetIdAt(i);
        if (!NeedsLabel(zkx::NativeIdGroup(id)))
            continue;
        // An object with its own label loses the default one. Without it, the default label is
        // renamed to the label key, so 0x30001 shows "Digital in 1" even in a German build, and
        // the gap is reported.
        if (vector.HasProperty(id, zkx::kLabelKey)) {
            vector.RemoveProperty(id, kDefaultLabel);
        } else {
            lines.push_back(app_texts::E8004.Format1(FormatIdText(id)));
            vector.RenameProperty(id, kDefaultLabel, zkx::kLabelKey);
        }
    }
    if (!lines.empty())
        zk::ShowMessageBox(parent, app_texts::E8002.Format1(fileName), &lines, zk::message_style::kError);
}

bool DravikParameterTemplates::Rebuild(zk::WindowHandle parent)
{
    Family().built = false;
    return BuildTemplateVector(parent);
}

zkx::ParameterObjectVector& DravikParameterTemplates::GetTemplateVector()
{
    BuildForUse();
    return Family().vector;
}

std::wstring DravikParameterTemplates::GetStateText(uint32_t index)
{
    BuildForUse();
    const std::vector<std::wstring>& states = Family().texts.stateTexts;
    // With 12 state texts, index 11 is the last one found and 12 gives the unknown-error text.
    return index < states.size() ? states[index] : UnknownError(index);
}

void DravikParameterTemplates::AppendActualValueIds(std::vector<NativeID>& ids, uint32_t version)
{
    BuildForUse();
    const zkx::DravikActualValuesFilter filter(version);
    Family().vector.CollectIds(ids, &filter);
}

void DravikParameterTemplates::AppendSimulationValueIds(std::vector<NativeID>& ids, uint32_t version)
{
    BuildForUse();
    const zkx::DravikSimulationValuesFilter filter(version);
    Family().vector.CollectIds(ids, &filter);
}

std::wstring DravikParameterTemplates::GetErrorText(uint32_t number)
{
    BuildForUse();
    const std::vector<std::wstring>& errors = Family().texts.errorTexts;
    // Number 0 is never looked up, and both the loaded size and the fixed count bound the rest.
    if (number == 0 || number >= errors.size() || number >= zkx::kDravikErrorTexts)
        return UnknownError(number);
    // Error 37 at level 2 shows entry 5, at level 3 its own text. The index is in range, since the
    // restricted numbers start at 5 and this one has passed the size check.
    if (zk::CurrentAppServices().GetAccessLevel() < RequiredLevel(number))
        return errors[kAccessRestrictedError];
    return errors[number];
}

bool DravikParameterTemplates::LoadDeviceTexts(zk::WindowHandle parent, zkx::ParameterObjectVector& vector,
                                               const std::wstring& language)
{
    return LoadTextTable(parent, vector, kDravikTableScheme, Family().texts, kDeviceTextsFile, kCustomDeviceTextsFile,
                         true, language);
}

std::vector<std::wstring> DravikParameterTemplates::ListDeviceTextLanguages()
{
    return zk::ListLanguageColumns(zkx::GetDescriptionResourcesDir(), kDeviceTextsFile);
}

const zkx::DescriptionTexts& DravikParameterTemplates::GetDescriptionTexts()
{
    // Does not build, unlike the lookups above; the caller must have caused a build first.
    return Family().texts;
}

void InvalidateDravikTemplates()
{
    Family().built = false;
}

} // namespace dravik
