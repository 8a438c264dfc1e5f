#pragma once

// The catalogues of the two Solvane variants: for each, one process-wide
// template vector built from the variant's description tables and completed
// in code (numbers, sort keys, access levels, the PC-side control values),
// with its state texts, error texts and group names. Every templates object
// of a variant answers from that variant's data; the first one builds it.
// GUI thread only: a rebuild deletes the template objects, so nobody keeps
// a pointer into a template vector across a language change.

#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"

#include <string>
#include <vector>

namespace Solvane {

using zkx::NativeID;

// The data one variant's templates share.
class SolvaneTemplateRegistry {
public:
    using NumberingPass = void (*)(zkx::ParameterObjectVector& vector);

    SolvaneTemplateRegistry(std::wstring tableFile, std::wstring customTableFile, NumberingPass numbering)
        : tableFile_(std::move(tableFile)), customTableFile_(std::move(customTableFile)), numbering_(numbering)
    {
    }

    zkx::ParameterObjectVector vector;
    zkx::DescriptionTexts texts;
    bool built = false;

    const std::wstring& TableFile() const { return tableFile_; }
    const std::wstring& CustomTableFile() const { return customTableFile_; }
    void Number(zkx::ParameterObjectVector& target) const { numbering_(target); }

private:
    std::wstring tableFile_;
    std::wstring customTableFile_;
    NumberingPass numbering_;
};

SolvaneTemplateRegistry& StandardTemplateRegistry();
SolvaneTemplateRegistry& ETemplateRegistry();

// What both variants' templates do on their own registry.
class SolvaneTemplatesBase : public zkx::InverterParameterTemplates {
public:
    // Empty for a group without a name.
    std::wstring GetFilterGroupName(int32_t index) const override;
    // The tables need no check.
    void CheckTemplates(zk::WindowHandle parent, const std::wstring& fileName,
                        zkx::ParameterObjectVector& vector) override;
    bool Rebuild(zk::WindowHandle parent) override;
    zkx::ParameterObjectVector& GetTemplateVector() override;
    // "E8001 Unknown error N" beyond the nine states.
    std::wstring GetStateText(uint32_t index) override;
    // The family has no simulation values.
    void AppendSimulationValueIds(std::vector<NativeID>& ids, uint32_t version) override;
    // 0 to 80 the table's texts, "E8001 Unknown error N" above.
    std::wstring GetErrorText(uint32_t number) override;

    // Builds the variant's data unless built. The flag is set before the
    // tables are read, so a failed read counts as built until invalidated.
    bool EnsureBuilt(zk::WindowHandle parent);

protected:
    SolvaneTemplatesBase(zk::WindowHandle parent, SolvaneTemplateRegistry& registry);

    SolvaneTemplateRegistry& registry_;
};

// The standard variant.
class SolvaneParameterTemplates : public SolvaneTemplatesBase {
public:
    explicit SolvaneParameterTemplates(zk::WindowHandle parent = nullptr);

    // The values the Dravik actual-values filter passes for the firmware version.
    void AppendActualValueIds(std::vector<NativeID>& ids, uint32_t version) override;
};

// The E variant.
class SolvaneEParameterTemplates : public SolvaneTemplatesBase {
public:
    explicit SolvaneEParameterTemplates(zk::WindowHandle parent = nullptr);

    // Every actual value (group 6); the version does not count.
    void AppendActualValueIds(std::vector<NativeID>& ids, uint32_t version) override;
};

// The next use builds the variant's catalogue again, in the language then
// in use (after a language change).
void InvalidateSolvaneTemplates();
void InvalidateSolvaneETemplates();

// The PC-side control values and the levels of the drive values that the
// tables do not carry; the three control values exist afterwards in any case.
void AddSolvaneControlParameters(zkx::ParameterObjectVector& vector);
// The numbers, groups, sort keys and levels of each variant's objects.
void BuildSolvaneTemplateVector(zkx::ParameterObjectVector& vector);
void BuildSolvaneETemplateVector(zkx::ParameterObjectVector& vector);

} // namespace Solvane
