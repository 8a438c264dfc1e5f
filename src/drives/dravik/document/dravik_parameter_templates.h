#pragma once

#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"

#include <functional>
#include <string>
#include <vector>

namespace dravik {

using zkx::NativeID;

// The rows of Dravik description tables name ids as the drive forms them.
extern const zkx::DescriptionTableScheme kDravikTableScheme;

// The Dravik family's description: one process-wide template vector built
// from the description tables (and the developer's actual values at level 4
// and above) plus the PC-side entries, the drive's error and state texts
// and the filter-group names. Every object of the class shares that data;
// the first one builds it. GUI thread only.
class DravikParameterTemplates : public zkx::InverterParameterTemplates {
public:
    // Builds the shared data now, reporting to parent.
    explicit DravikParameterTemplates(zk::WindowHandle parent = nullptr);
    // Builds at the first use instead, reporting to the window parentAtFirstUse
    // names then: a document that never needs its descriptions (a batch job
    // acknowledging an error) reads no description table.
    explicit DravikParameterTemplates(std::function<zk::WindowHandle()> parentAtFirstUse);

    std::wstring GetFilterGroupName(int32_t index) const override;
    void CheckTemplates(zk::WindowHandle parent, const std::wstring& fileName,
                        zkx::ParameterObjectVector& vector) override;
    bool Rebuild(zk::WindowHandle parent) override;
    zkx::ParameterObjectVector& GetTemplateVector() override;
    // "E8001 Unknown error N" beyond the state texts.
    std::wstring GetStateText(uint32_t index) override;
    // The selector is a firmware version, major << 16 | minor;
    // zkx::kAnyFirmwareVersion lets every window pass.
    void AppendActualValueIds(std::vector<NativeID>& ids, uint32_t version) override;
    void AppendSimulationValueIds(std::vector<NativeID>& ids, uint32_t version) override;
    // Errors 5 and 37 need level 3, errors 8, 30, 55 and 62 level 4; below
    // it they show the text of error 5.
    std::wstring GetErrorText(uint32_t number) override;

    // Builds the process-wide data unless built; true.
    bool BuildTemplateVector(zk::WindowHandle parent);
    // The labels of the language's device texts into the vector.
    bool LoadDeviceTexts(zk::WindowHandle parent, zkx::ParameterObjectVector& vector, const std::wstring& language);
    // The languages the device-text tables offer, as language entries.
    static std::vector<std::wstring> ListDeviceTextLanguages();
    // The texts of the last build.
    static const zkx::DescriptionTexts& GetDescriptionTexts();

private:
    // The build an accessor needs; the deferred first one reports to the
    // window named now.
    void BuildForUse() const;

    mutable std::function<zk::WindowHandle()> parentAtFirstUse_;
};

// The next use builds everything again (after a language change).
void InvalidateDravikTemplates();

} // namespace dravik
