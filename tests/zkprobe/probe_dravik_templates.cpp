/*
 * Builds the templates of the drive's parameters from chosen description tables and prints either
 * how much they hold or the text for one error or state number. The three commands share one path:
 * ParseOptions turns the arguments into an Options, WithTemplates installs the services, sets the
 * description sources and constructs the templates, and a small function given by the command
 * prints the answer. Sources and services are state outside these objects, so both are set before
 * the templates are constructed. Lines logged as errors meanwhile are printed after the answer,
 * and a single one makes the command fail.
 */
#include "probe.h"

#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "zk/app/headless_app_services.h"
#include "zk/value/number_parse.h"

#include <optional>

namespace {

using zkprobe::Args;

// A quiet run whose reports are kept to be printed, at a level of its own.
class ProbeServices : public zk::HeadlessAppServices {
public:
    int level = zk::kStartAccessLevel;
    std::vector<std::wstring> reports;

    int GetAccessLevel() const override { return level; }
    // The text is copied into a string of its own, since the view need not outlive the call.
    void LogError(std::wstring_view line) override { reports.emplace_back(line); }
};

struct Options {
    zkx::DescriptionSources sources;
    int level = zk::kStartAccessLevel;
    // Stays empty for a command that takes no number. When ParseOptions is asked for one it
    // returns no Options without it, so the text commands dereference this unchecked.
    std::optional<uint32_t> number;
};

int RunTemplates(const zkprobe::Command& command, const Args& args);
int RunErrorText(const zkprobe::Command& command, const Args& args);
int RunStateText(const zkprobe::Command& command, const Args& args);

constexpr char kOptions[] = "[--lang CODE] [--level N] [--resources DIR] [--developer DIR]";
const zkprobe::Registration templatesRegistration(zkprobe::MakeCommand("dravik-templates", kOptions, RunTemplates));
const zkprobe::Registration errorRegistration(
    zkprobe::MakeCommand("dravik-error-text", std::string("N ") + kOptions, RunErrorText));
const zkprobe::Registration stateRegistration(
    zkprobe::MakeCommand("dravik-state-text", std::string("N ") + kOptions, RunStateText));

std::optional<uint32_t> ParseId(const std::wstring& text)
{
    const zk::UInt64ParseResult r = zk::ParseUInt64Text(text, 10, 0);
    // The empty test comes first because the next one reads text[0]. The 64-bit result is compared
    // before it is narrowed, so 4294967295 passes and 4294967296 is refused instead of wrapping to
    // 0.
    if (text.empty() || text[0] == L'-' || r.error || !r.complete || r.value > 0xFFFFFFFF)
        return std::nullopt;
    return static_cast<uint32_t>(r.value);
}

// The options, and the one number when wanted; none for a bad argument.
std::optional<Options> ParseOptions(const Args& args, bool wantsNumber)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // An option that ends the arguments without its value matches no option branch. Its
        // leading dash also keeps it from being a number, so it ends in the refusal below.
        const bool hasValue = i + 1 < args.size();
        if (arg == L"--lang" && hasValue) {
            options.sources.language = args[++i];
        } else if (arg == L"--resources" && hasValue) {
            options.sources.resources = args[++i];
        } else if (arg == L"--developer" && hasValue) {
            options.sources.developer = args[++i];
        } else if (arg == L"--level" && hasValue) {
            const auto level = ParseId(args[++i]);
            if (!level || *level > 255)
                return std::nullopt;
            options.level = static_cast<int>(*level);
        } else if (wantsNumber && !options.number && ParseId(arg)) {
            // Only the first bare number is taken: with "7 8" the 8 finds the number already set
            // and is refused.
            options.number = ParseId(arg);
        } else {
            return std::nullopt;
        }
    }
    if (wantsNumber && !options.number)
        return std::nullopt;
    return options;
}

// Builds the templates as the program would; prints the reports and answers
// whether there were any.
int WithTemplates(const Options& options, void (*print)(dravik::DravikParameterTemplates&, const Options&))
{
    // Declared before the installation, so it is destroyed after it and the installed services
    // exist for as long as they are in use.
    ProbeServices services;
    services.level = options.level;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources(options.sources);
    // Every command builds afresh from its own tables.
    dravik::InvalidateDravikTemplates();
    dravik::DravikParameterTemplates templates;
    print(templates, options);
    for (const std::wstring& report : services.reports)
        zkprobe::Print(report);
    return services.reports.empty() ? zkprobe::kSuccess : zkprobe::kFailure;
}

int RunTemplates(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseOptions(args, false);
    if (!options)
        return zkprobe::UsageError(command, L"unknown or incomplete argument");
    return WithTemplates(*options, [](dravik::DravikParameterTemplates& templates, const Options&) {
        const zkx::DescriptionTexts& texts = dravik::DravikParameterTemplates::GetDescriptionTexts();
        zkprobe::Print(L"objects=" + std::to_wstring(templates.GetTemplateVector().GetCount()) +
                       L" errors=" + std::to_wstring(texts.errorTexts.size()) + L" states=" +
                       std::to_wstring(texts.stateTexts.size()) + L" groups=" +
                       std::to_wstring(texts.groupNames.size()));
    });
}

int RunErrorText(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseOptions(args, true);
    if (!options)
        return zkprobe::UsageError(command, L"expected an error number and known options");
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // WithTemplates takes; the number therefore arrives through the Options parameter.
    return WithTemplates(*options, [](dravik::DravikParameterTemplates& templates, const Options& o) {
        zkprobe::Print(templates.GetErrorText(*o.number));
    });
}

int RunStateText(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseOptions(args, true);
    if (!options)
        return zkprobe::UsageError(command, L"expected a state number and known options");
    return WithTemplates(*options, [](dravik::DravikParameterTemplates& templates, const Options& o) {
        zkprobe::Print(templates.GetStateText(*o.number));
    });
}

} // namespace
