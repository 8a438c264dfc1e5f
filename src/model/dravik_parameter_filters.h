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

// Objects whose id is listed.
class DravikZIVNativeIDFilter : public ParameterObjectFilter {
public:
    // Each id once.
    explicit DravikZIVNativeIDFilter(const std::vector<NativeID>& ids);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    std::vector<NativeID> ids_;
};

// Objects whose two properties differ: a missing one or another kind
// counts as different, doubles within the tolerances as equal.
class DifferentPropertyValuesFilter : public ParameterObjectFilter {
public:
    static constexpr double kDefaultRelTolerance = 1.1920928955078125e-07;  // 2^-23
    static constexpr double kDefaultAbsTolerance = 1.1754943508222875e-38;  // 2^-126

    DifferentPropertyValuesFilter() = default;
    DifferentPropertyValuesFilter(std::wstring firstKey, std::wstring secondKey, double relTolerance,
                                  double absTolerance);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    std::wstring firstKey_;
    std::wstring secondKey_;
    double relTolerance_ = kDefaultRelTolerance;
    double absTolerance_ = kDefaultAbsTolerance;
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
