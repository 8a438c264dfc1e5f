/*
 * Looks up a filter group's name in two places, the drive's list and then the parameter templates.
 */
#include "model/drive_naming.h"

#include "model/parameter_texts.h"
#include "model/inverter_parameter_templates.h"

namespace zkx {

std::wstring DriveNaming::GetFilterGroupName(int32_t index) const
{
    // The sign is tested before the cast, as -1 would become a huge index.
    if (index >= 0 && static_cast<size_t>(index) < filterGroupNames_.size())
        return filterGroupNames_[static_cast<size_t>(index)];
    const InverterParameterTemplates* templates = texts_.GetTemplates();
    return templates != nullptr ? templates->GetFilterGroupName(index) : std::wstring();
}

} // namespace zkx
