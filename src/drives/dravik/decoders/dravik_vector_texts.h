#pragma once

#include "model/parameter_texts.h"

#include <string>

namespace dravik {

class DravikParameterObjectVector;

// The texts of a Dravik vector's objects: labels in the drive's or the
// user's language, filter groups and their names, "dravik_id", help and
// info texts.
class DravikVectorTexts final : public zkx::ParameterTextRules {
public:
    explicit DravikVectorTexts(DravikParameterObjectVector& vector) : vector_(vector) {}

    void UpdateInfoTexts(zkx::ParameterObjectObserver* observer) override;
    // Groups 2 and 14 only: the label in the current language and, for
    // parameters, filter group, "dravik_id", help text and group names.
    void UpdateDerivedProperties(zkx::NativeID id) override;
    void CheckLabels(std::vector<std::wstring>& lines) override;
    void ApplyTemplateTexts() override;

private:
    void NameFilterGroup(zkx::NativeID id);

    DravikParameterObjectVector& vector_;
    // The help text of the object derived last, kept for its room: every
    // object read or edited derives one.
    std::wstring helpText_;
};

} // namespace dravik
