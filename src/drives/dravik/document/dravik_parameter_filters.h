#pragma once

#include "drives/common/actual_values_filter.h"
#include "model/native_id.h"
#include "model/parameter_object_filter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

// Objects of the listed groups (the high 16 bits of the id).
class DravikZIVGroupFilter : public ParameterObjectFilter {
public:
    explicit DravikZIVGroupFilter(uint32_t group);
    // Both are kept, also when equal.
    DravikZIVGroupFilter(uint32_t first, uint32_t second);
    // Each group once, in first-seen order.
    explicit DravikZIVGroupFilter(const std::vector<uint32_t>& groups);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    std::vector<uint32_t> groups_;
};

// Simulation values (group 34) whose firmware window holds the version.
class DravikSimulationValuesFilter : public ParameterObjectFilter {
public:
    explicit DravikSimulationValuesFilter(uint32_t version) : version_(version) {}

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    uint32_t version_;
};

} // namespace zkx
