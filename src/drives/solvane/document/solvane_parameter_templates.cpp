/*
 * Builds each variant's catalogue on first use and answers questions about texts, groups and
 * actual values from it. Both variants share the code of SolvaneTemplatesBase and differ in the
 * registry they pass to it, which holds the table names, the numbering pass and the built flag.
 * The constructor and most queries go through EnsureBuilt, so clearing that flag is enough to have
 * the tables read again at the next such call.
 */
#include "drives/solvane/document/solvane_parameter_templates.h"

#include "drives/common/actual_values_filter.h"
#include "drives/solvane/document/solvane_actual_values_filter.h"
#include "model/description_sources.h"
#include "zk/restext/error_texts.h"

namespace Solvane {
namespace {

// The fallback for a number without a text; the number itself appears in the message.
std::wstring UnknownSolvaneText(uint32_t number)
{
    return zkx::texts::application::E8001.Format1(std::to_wstring(number));
}

} // namespace

SolvaneTemplateRegistry& StandardTemplateRegistry()
{
    // Created at the first call and kept until the process ends, so all templates objects of the
    // variant share one registry.
    static SolvaneTemplateRegistry registry(L"devicetexts2.csv", L"customdevicetexts2.csv",
                                            BuildSolvaneTemplateVector);
    return registry;
}

SolvaneTemplateRegistry& ETemplateRegistry()
{
    static SolvaneTemplateRegistry registry(L"devicetexts3.csv", L"customdevicetexts3.csv",
                                            BuildSolvaneETemplateVector);
    return registry;
}

SolvaneTemplatesBase::SolvaneTemplatesBase(zk::WindowHandle parent, SolvaneTemplateRegistry& registry)
    : registry_(registry)
{
    EnsureBuilt(parent);
}

bool SolvaneTemplatesBase::EnsureBuilt(zk::WindowHandle parent)
{
    if (registry_.built)
        return true;
    registry_.built = true;
    // The old objects and group names go before the tables are read, so that a rebuild in another
    // language does not mix with them.
    registry_.vector.Clear();
    registry_.texts.groupNames.clear();
    // A table that fails was reported by the loader; the catalogue keeps
    // what was read and the control values.
    LoadTextTable(parent, registry_.vector, zkx::kSolvaneTableScheme, registry_.texts, registry_.TableFile(),
                  registry_.CustomTableFile(), false, zkx::GetDescriptionLanguage());
    // Has to follow the loading, because the pass works on the objects that the tables have put
    // into the vector.
    registry_.Number(registry_.vector);
    return true;
}

std::wstring SolvaneTemplatesBase::GetFilterGroupName(int32_t index) const
{
    // The names are stored as pairs of number and text, not by position, hence the search.
    for (const auto& [present, name] : registry_.texts.groupNames) {
        if (present == index)
            return name;
    }
    return {};
}

void SolvaneTemplatesBase::CheckTemplates(zk::WindowHandle, const std::wstring&, zkx::ParameterObjectVector&) {}

bool SolvaneTemplatesBase::Rebuild(zk::WindowHandle parent)
{
    // Without this reset EnsureBuilt would return at once and keep the old catalogue.
    registry_.built = false;
    return EnsureBuilt(parent);
}

zkx::ParameterObjectVector& SolvaneTemplatesBase::GetTemplateVector()
{
    EnsureBuilt(nullptr);
    return registry_.vector;
}

std::wstring SolvaneTemplatesBase::GetStateText(uint32_t index)
{
    EnsureBuilt(nullptr);
    const std::vector<std::wstring>& states = registry_.texts.stateTexts;
    // The size of the loaded list is the bound, so a table with fewer texts leads to the fallback
    // and not to a read past the end.
    return index < states.size() ? states[index] : UnknownSolvaneText(index);
}

void SolvaneTemplatesBase::AppendSimulationValueIds(std::vector<NativeID>&, uint32_t) {}

std::wstring SolvaneTemplatesBase::GetErrorText(uint32_t number)
{
    EnsureBuilt(nullptr);
    const std::vector<std::wstring>& errors = registry_.texts.errorTexts;
    return number < errors.size() ? errors[number] : UnknownSolvaneText(number);
}

SolvaneParameterTemplates::SolvaneParameterTemplates(zk::WindowHandle parent)
    : SolvaneTemplatesBase(parent, StandardTemplateRegistry())
{
}

void SolvaneParameterTemplates::AppendActualValueIds(std::vector<NativeID>& ids, uint32_t version)
{
    EnsureBuilt(nullptr);
    // The version decides here which values are offered; the E variant's filter takes none.
    const zkx::DravikActualValuesFilter filter(version);
    registry_.vector.CollectIds(ids, &filter);
}

SolvaneEParameterTemplates::SolvaneEParameterTemplates(zk::WindowHandle parent)
    : SolvaneTemplatesBase(parent, ETemplateRegistry())
{
}

void SolvaneEParameterTemplates::AppendActualValueIds(std::vector<NativeID>& ids, uint32_t)
{
    EnsureBuilt(nullptr);
    const SolvaneActualValuesFilter filter;
    registry_.vector.CollectIds(ids, &filter);
}

void InvalidateSolvaneTemplates()
{
    // Only the flag changes. The old template objects stay until the next EnsureBuilt clears them.
    StandardTemplateRegistry().built = false;
}

void InvalidateSolvaneETemplates()
{
    ETemplateRegistry().built = false;
}

} // namespace Solvane
