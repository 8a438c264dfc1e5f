/*
 * Decides whether a parameter object belongs to a view by the group in its id, and for simulation
 * values also by its firmware window. Each filter holds its groups or version by value, so a clone
 * accepts the same objects and does not depend on the filter it came from.
 */
#include "drives/dravik/document/dravik_parameter_filters.h"

#include "model/native_id_list.h"
#include "model/parameter_object.h"

#include <algorithm>

namespace zkx {
namespace {

std::vector<uint32_t> Unique(const std::vector<uint32_t>& groups)
{
    std::vector<uint32_t> unique;
    AddUniqueIds(unique, groups);
    return unique;
}

} // namespace

DravikZIVGroupFilter::DravikZIVGroupFilter(uint32_t group) : groups_{group} {}

DravikZIVGroupFilter::DravikZIVGroupFilter(uint32_t first, uint32_t second) : groups_{first, second} {}

DravikZIVGroupFilter::DravikZIVGroupFilter(const std::vector<uint32_t>& groups) : groups_(Unique(groups)) {}

bool DravikZIVGroupFilter::Accept(const ParameterObject& object) const
{
    // The group is the high half of the id: 0x30001 belongs to group 3. With an empty list no
    // object is accepted.
    return std::find(groups_.begin(), groups_.end(), NativeIdGroup(object.GetId())) != groups_.end();
}

std::unique_ptr<ParameterObjectFilter> DravikZIVGroupFilter::Clone() const
{
    return std::make_unique<DravikZIVGroupFilter>(*this);
}

bool DravikSimulationValuesFilter::Accept(const ParameterObject& object) const
{
    return NativeIdGroup(object.GetId()) == zkx::kSimulationGroup &&
           InFirmwareWindow(object.GetProperties(), version_);
}

std::unique_ptr<ParameterObjectFilter> DravikSimulationValuesFilter::Clone() const
{
    return std::make_unique<DravikSimulationValuesFilter>(*this);
}

} // namespace zkx
