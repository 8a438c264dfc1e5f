#pragma once

#include "drives/solvane/document/solvane_vector_rules.h"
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
    SolvaneParameterObjectVector() : InverterParameterObjectVector({&familyKind_, &familyTexts_, &familyLists_}) {}

    // 0 the standard variant, any other value the E variant.
    void SetVariant(uint8_t variant) { familyKind_.SetVariant(variant); }

private:
    SolvaneVectorKind familyKind_;
    SolvaneVectorTexts familyTexts_{*this};
    SolvaneVectorLists familyLists_{*this};
};

} // namespace Solvane
