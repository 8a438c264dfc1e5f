#pragma once

#include "drives/solvane/link/solvane_records.h"
#include "model/inverter_parameter_object_vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Solvane {

using zkx::NativeID;
using zkx::ParameterObjectObserver;

// The parameters and values of one Solvane document. Rules that depend on
// single parameter numbers differ between the two variants, so the variant is
// set before the first reply. The drive's records become properties through
// SolvaneValueDecoder and SolvaneReplyDecoder, a parameter becomes the word
// written to the drive through SolvaneRawValues, and speed values follow
// their settings through SolvaneSpeedScale and SolvaneSpeedRescaling. GUI
// thread only.
class SolvaneParameterObjectVector : public zkx::InverterParameterObjectVector {
public:
    SolvaneParameterObjectVector() = default;

    // 0 the standard variant, any other value the E variant.
    void SetVariant(uint8_t variant) { variant_ = variant; }
    bool IsSolvaneStandardVector() const override { return variant_ == 0; }
    bool IsSolvaneEVector() const override { return variant_ != 0; }
    bool IsDriveSupportVector() const override { return true; }

    // The repair of one object: an object without "label" takes the missing
    // properties of its template; a parameter gets "filter_group" from its
    // "group".
    void UpdateDerivedProperties(NativeID id) override;
    NativeID TableRecordId(uint16_t group, uint32_t index) const override;
    // A new parameter gets the empty defaults and unbounded limits; false for
    // an id that is 0 or present.
    bool CreateFromTable(uint16_t group, uint32_t index, bool markModified) override;
    void ApplyTemplateTexts() override;

private:
    uint8_t variant_ = 0;
};

} // namespace Solvane
