/*
 * Adds two console commands that print what the Solvane code makes of templates and ids, without
 * any drive. The first builds the standard or the E template set afresh, prints how many objects
 * and texts it holds and, on request, a line for each object; errors logged meanwhile are
 * collected, printed last and turn the exit code into a failure. The second shows how given ids
 * split into numbers under both variants. Either command checks its whole argument list before it
 * prints a result, and the two share no state.
 */
#include "probe.h"

#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "zk/app/headless_app_services.h"
#include "zk/format/wide_printf.h"
#include "zk/value/number_parse.h"

#include <memory>
#include <optional>

namespace {

using zkprobe::Args;
namespace names = zkx::ParameterAttributeNames;

// A quiet run whose reports are kept to be printed.
class SolvaneProbeServices : public zk::HeadlessAppServices {
public:
    // Kept in the order they were logged. RunSolvaneTemplates takes a non-empty list as failure.
    std::vector<std::wstring> reports;

    // The text is copied, because a view need not stay valid after the call.
    void LogError(std::wstring_view line) override { reports.emplace_back(line); }
};

struct SolvaneTemplateOptions {
    zkx::DescriptionSources sources;
    bool eVariant = false;
    bool list = false;
};

int RunSolvaneTemplates(const zkprobe::Command& command, const Args& args);
int RunSolvaneId(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneTemplatesRegistration(zkprobe::MakeCommand(
    "solvane-templates", "[--variant std|e] [--lang CODE] [--resources DIR] [--list]", RunSolvaneTemplates));
const zkprobe::Registration solvaneIdRegistration(zkprobe::MakeCommand("solvane-id", "ID...", RunSolvaneId));

// Gives nothing for an unknown word, an option without its value, or a variant other than std and
// e: "--variant x" fails the first test, matches no later branch and ends in the last one. When an
// option is repeated, the last value counts.
std::optional<SolvaneTemplateOptions> ParseSolvaneTemplateOptions(const Args& args)
{
    SolvaneTemplateOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // Tested before args[i + 1] is read, so an option at the very end falls through to the
        // refusal.
        const bool hasValue = i + 1 < args.size();
        if (arg == L"--variant" && hasValue && (args[i + 1] == L"std" || args[i + 1] == L"e")) {
            // The increment also steps over the value, which the loop would otherwise take for the
            // next option.
            options.eVariant = args[++i] == L"e";
        } else if (arg == L"--lang" && hasValue) {
            options.sources.language = args[++i];
        } else if (arg == L"--resources" && hasValue) {
            options.sources.resources = args[++i];
        } else if (arg == L"--list") {
            options.list = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Asking HasProperty first keeps a stored 0, printed as 0, apart from a property that is not
// there, printed as a dash.
std::wstring LongOrDash(const zkx::ParameterObjectVector& vector, zkx::NativeID id, std::wstring_view key)
{
    return vector.HasProperty(id, key) ? std::to_wstring(vector.GetLong(id, key, 0)) : L"-";
}

// A missing text and an empty one look the same here; the dash keeps the column filled.
std::wstring TextOrDash(const zkx::ParameterObjectVector& vector, zkx::NativeID id, std::wstring_view key)
{
    const std::wstring text = vector.GetString(id, key, L"");
    return text.empty() ? L"-" : text;
}

int RunSolvaneTemplates(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseSolvaneTemplateOptions(args);
    if (!options)
        return zkprobe::UsageError(command, L"unknown or incomplete argument");
    // Declared before the installation that refers to it, so it is destroyed after it, and
    // installed before the build so that errors logged there are collected.
    SolvaneProbeServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources(options->sources);
    // Every command builds afresh from its own tables.
    Solvane::InvalidateSolvaneTemplates();
    Solvane::InvalidateSolvaneETemplates();
    std::unique_ptr<Solvane::SolvaneTemplatesBase> templates;
    if (options->eVariant)
        templates = std::make_unique<Solvane::SolvaneEParameterTemplates>();
    else
        templates = std::make_unique<Solvane::SolvaneParameterTemplates>();
    // Must follow the same flag as the templates above, or the counts would mix the two variants.
    const Solvane::SolvaneTemplateRegistry& registry =
        options->eVariant ? Solvane::ETemplateRegistry() : Solvane::StandardTemplateRegistry();
    const zkx::ParameterObjectVector& vector = templates->GetTemplateVector();
    zkprobe::Print(L"objects=" + std::to_wstring(vector.GetCount()) + L" states=" +
                   std::to_wstring(registry.texts.stateTexts.size()) + L" errors=" +
                   std::to_wstring(registry.texts.errorTexts.size()) + L" groups=" +
                   std::to_wstring(registry.texts.groupNames.size()));
    if (options->list) {
        for (int i = 0; i < vector.GetCount(); ++i) {
            const zkx::NativeID id = vector.GetIdAt(i);
            // The id is padded to eight hex digits, so 0x10002 prints as #00010002. The label
            // stands last because it is free text and may contain spaces.
            zkprobe::Print(zk::FormatWide(L"#%08x ", id) + TextOrDash(vector, id, names::kDravikId) + L" " +
                           LongOrDash(vector, id, names::kGroup) + L" " + LongOrDash(vector, id, names::kGroupIndex) +
                           L" " + LongOrDash(vector, id, names::kPwlRd) + L" " + LongOrDash(vector, id, names::kPwlWr) +
                           L" " + LongOrDash(vector, id, zkx::kPrecKey) + L" " +
                           TextOrDash(vector, id, zkx::kLabelKey));
        }
    }
    for (const std::wstring& report : services.reports)
        zkprobe::Print(report);
    return services.reports.empty() ? zkprobe::kSuccess : zkprobe::kFailure;
}

// Refuses empty text, a leading minus, trailing characters and values beyond 32 bits: 4294967295
// passes, 4294967296 does not. The sign is looked for in the text itself, as the parsed value is
// unsigned.
std::optional<zkx::NativeID> ParseSolvaneId(const std::wstring& text)
{
    const zk::UInt64ParseResult r = zk::ParseUInt64Text(text, 0, 0);
    if (text.empty() || text[0] == L'-' || r.error || !r.complete || r.value > 0xFFFFFFFF)
        return std::nullopt;
    return static_cast<zkx::NativeID>(r.value);
}

std::wstring ThreeNumbers(int32_t first, int32_t second, int32_t third)
{
    return std::to_wstring(first) + L"," + std::to_wstring(second) + L"," + std::to_wstring(third);
}

int RunSolvaneId(const zkprobe::Command& command, const Args& args)
{
    std::vector<zkx::NativeID> ids;
    // All ids are parsed before the first is printed, so a bad one in the middle gives a usage
    // error and no partial output.
    for (const std::wstring& arg : args) {
        const auto id = ParseSolvaneId(arg);
        if (!id)
            return zkprobe::UsageError(command, L"expected ids");
        ids.push_back(*id);
    }
    if (ids.empty())
        return zkprobe::UsageError(command, L"expected ids");
    for (zkx::NativeID id : ids) {
        // Ids outside groups 2 and 6 leave the numbers at 0.
        int32_t standard[3] = {0, 0, 0};
        int32_t e[3] = {0, 0, 0};
        // Each id is split both ways into arrays of its own, so one line shows the two readings
        // side by side.
        Solvane::SplitSolvaneStandardId(id, standard[0], standard[1], standard[2]);
        Solvane::SplitSolvaneEId(id, e[0], e[1], e[2]);
        const std::wstring number = Solvane::GetSolvaneDisplayNumber(id, false);
        zkprobe::Print(zk::FormatWide(L"0x%08X request=0x%08X ", id, Solvane::GetSolvaneRequestId(id)) + L"std=" +
                       ThreeNumbers(standard[0], standard[1], standard[2]) + L" e=" +
                       ThreeNumbers(e[0], e[1], e[2]) + L" number=" + (number.empty() ? L"-" : number));
    }
    return zkprobe::kSuccess;
}

} // namespace
