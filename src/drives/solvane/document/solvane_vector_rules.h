#pragma once

#include "model/parameter_lists.h"
#include "model/parameter_texts.h"
#include "model/parameter_vector_kind.h"

#include <cstdint>

namespace Solvane {

class SolvaneParameterObjectVector;

// A Solvane vector holds a drive-support drive's parameters, of the variant
// the vector is set to.
class SolvaneVectorKind final : public zkx::ParameterVectorKind {
public:
    // 0 the standard variant, any other value the E variant.
    void SetVariant(uint8_t variant) { variant_ = variant; }

    bool IsDriveSupportVector() const override { return true; }
    bool IsSolvaneStandardVector() const override { return variant_ == 0; }
    bool IsSolvaneEVector() const override { return variant_ != 0; }

private:
    uint8_t variant_ = 0;
};

// The texts of a Solvane vector's objects: what a template gives an object
// without a label, the filter group of a parameter, and the speed values'
// scale once the template texts are applied.
class SolvaneVectorTexts final : public zkx::ParameterTextRules {
public:
    explicit SolvaneVectorTexts(SolvaneParameterObjectVector& vector) : vector_(vector) {}

    // The repair of one object: an object without "label" takes the missing
    // properties of its template; a parameter gets "filter_group" from its
    // "group".
    void UpdateDerivedProperties(zkx::NativeID id) override;
    void ApplyTemplateTexts() override;

private:
    SolvaneParameterObjectVector& vector_;
};

// The records of a Solvane device table.
class SolvaneVectorLists final : public zkx::ParameterListRules {
public:
    explicit SolvaneVectorLists(SolvaneParameterObjectVector& vector) : vector_(vector) {}

    zkx::NativeID TableRecordId(uint16_t group, uint32_t index) const override;
    // A new parameter gets the empty defaults and unbounded limits; false for
    // an id that is 0 or present.
    bool CreateFromTable(uint16_t group, uint32_t index, bool markModified, zkx::TableTexts texts) override;

private:
    SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
