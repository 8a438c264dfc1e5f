#pragma once

#include "model/native_id.h"
#include "model/parameter_object_filter.h"

#include <cstdint>
#include <limits>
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

// A firmware version (major << 16 | minor) that lets every window pass.
inline constexpr uint32_t kAnyFirmwareVersion = std::numeric_limits<uint32_t>::max();

// Actual values (group 6; groups 7 and 36 when they have "group_index")
// whose firmware window holds the version.
class DravikActualValuesFilter : public ParameterObjectFilter {
public:
    explicit DravikActualValuesFilter(uint32_t version) : version_(version) {}

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    uint32_t version_;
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
