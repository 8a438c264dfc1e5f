/*
 * Registers two probe commands that run the Solvane decoding code on a parameter vector held in
 * memory and print the outcome. Both use one option parser, create the vector, set its variant and
 * optional catalogue through a scope object, and then seed it from a parameter list. One command
 * decodes the given bytes, applies them and prints the properties that differ between a snapshot
 * taken before and one taken after. The other asks for the raw 16-bit value of a single parameter.
 * The C numeric locale is set before the vector is built, and the scope object must stay alive
 * while the vector is in use.
 */
#include "probe.h"
#include "probe_bytes.h"

#include "drives/common/byte_order.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "model/description_sources.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_list_xml.h"
#include "zk/app/headless_app_services.h"
#include "zk/format/wide_printf.h"
#include "zk/platform/c_locale.h"
#include "zk/xml/xml_file.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using zkprobe::Args;
using zkx::NativeID;

// Declared ahead because the registration objects below take the function's address before its
// body appears.
int RunSolvaneRecordApply(const zkprobe::Command& command, const Args& args);
int RunSolvaneRawValue(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneRecordApplyRegistration(zkprobe::MakeCommand(
    "solvane-record-apply",
    "value|info|status|variables|access HEX [--variant std|e] [--id ID] [--list LIST.xml] [--resources DIR] "
    "[--lang CODE]  (HEX: one 44-byte area, or 32-bit little-endian access words)",
    RunSolvaneRecordApply));
const zkprobe::Registration solvaneRawValueRegistration(
    zkprobe::MakeCommand("solvane-raw-value", "LIST.xml ID [--variant std|e]", RunSolvaneRawValue));

// Table reports go nowhere: the probe prints what the vector holds.
class QuietVectorServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

// The positional words keep their order, and each command checks their count itself. The catalogue
// flag is set by --resources alone, so a language given without it changes nothing.
struct SolvaneVectorOptions {
    std::vector<std::wstring> positional;
    bool eVariant = false;
    // Stays empty without --id, which keeps an explicit id of 0 distinct from no id.
    std::optional<NativeID> id;
    std::wstring list;
    zkx::DescriptionSources sources;
    bool catalogue = false;
};

// Yields nothing for an unknown option, a missing option value or a bad id. The callers turn that
// into their own usage error.
std::optional<SolvaneVectorOptions> ParseSolvaneVectorOptions(const Args& args)
{
    SolvaneVectorOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // The accepted values are part of the condition, so "--variant x" matches no branch but
        // the general "--" one and is refused there.
        if (arg == L"--variant" && hasValue && (args[i + 1] == L"std" || args[i + 1] == L"e")) {
            options.eVariant = args[++i] == L"e";
        } else if (arg == L"--id" && hasValue) {
            const auto id = zkprobe::Number(args[++i], 0xFFFFFFFF);
            if (!id)
                return std::nullopt;
            options.id = static_cast<NativeID>(*id);
        } else if (arg == L"--list" && hasValue) {
            // The next word is taken whatever it looks like: in "--list --id" the path becomes
            // "--id".
            options.list = args[++i];
        } else if (arg == L"--resources" && hasValue) {
            options.sources.resources = args[++i];
            options.catalogue = true;
        } else if (arg == L"--lang" && hasValue) {
            options.sources.language = args[++i];
        } else if (arg.starts_with(L"--")) {
            // Also catches a known option that stands last without its value, because hasValue is
            // false for it.
            return std::nullopt;
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

// The variant's catalogue, built afresh from the sources of this command;
// the sources the batch had come back afterwards.
class SolvaneCatalogueScope {
public:
    // The vector gets a bare pointer to templates that this object owns, so no texts may be looked
    // up through the vector once the scope has ended.
    SolvaneCatalogueScope(const SolvaneVectorOptions& options, Solvane::SolvaneParameterObjectVector& vector)
        : previous_(zkx::GetDescriptionSources()), installation_(services_)
    {
        // Set before the early return, so the variant applies even when no resources folder was
        // given.
        vector.SetVariant(options.eVariant ? 1 : 0);
        if (!options.catalogue)
            return;
        // The order matters: the new sources go in first, then the templates of both variants are
        // invalidated, and only then is the chosen set built.
        zkx::SetDescriptionSources(options.sources);
        Solvane::InvalidateSolvaneTemplates();
        Solvane::InvalidateSolvaneETemplates();
        if (options.eVariant)
            templates_ = std::make_unique<Solvane::SolvaneEParameterTemplates>();
        else
            templates_ = std::make_unique<Solvane::SolvaneParameterTemplates>();
        vector.Texts().SetTemplates(templates_.get());
    }
    // This body runs before the members are destroyed. Without a catalogue it writes back the
    // sources that were already in force.
    ~SolvaneCatalogueScope() { zkx::SetDescriptionSources(previous_); }
    // A copy would put the global sources back a second time, at a moment of its own.
    SolvaneCatalogueScope(const SolvaneCatalogueScope&) = delete;
    SolvaneCatalogueScope& operator=(const SolvaneCatalogueScope&) = delete;

private:
    // Declaration order counts here: the old sources are copied before the constructor body
    // replaces them, and the services exist before the installation that refers to them and
    // outlive it.
    zkx::DescriptionSources previous_;
    QuietVectorServices services_;
    zk::AppServicesInstallation installation_;
    std::unique_ptr<Solvane::SolvaneTemplatesBase> templates_;
};

// An empty path means no list was asked for and counts as success, with the vector left as it was.
bool SeedFromList(const std::wstring& path, Solvane::SolvaneParameterObjectVector& vector)
{
    if (path.empty())
        return true;
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    // The parse code is tested first, so the root of a failed parse is never handed to the reader.
    return parsed.code == zk::XmlError::kNone && vector.Lists().ReadParameterList(root);
}

// kind name, value text and state of every property, by id and key.
using PropertySnapshot = std::map<std::pair<NativeID, std::wstring>, std::tuple<std::wstring, std::wstring, int>>;

// Values are copied out as text, so the result stays as it was when the vector changes later.
PropertySnapshot TakeSnapshot(const zkx::ParameterObjectVector& vector)
{
    PropertySnapshot snapshot;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const NativeID id = vector.GetIdAt(i);
        const zk::PropertyMap& map = vector.GetPropertyMap(id);
        for (int p = 0; p < map.GetCount(); ++p) {
            const zk::PropertyMapEntry& entry = *map.GetAt(p);
            snapshot[{id, std::wstring(entry.key)}] = {zk::VariantValue::GetKindName(entry.value.GetKind()),
                                         entry.value.ToString(), static_cast<int>(entry.state)};
        }
    }
    return snapshot;
}

// Walks the new snapshot only: added and changed properties are printed, while one that has
// disappeared leaves no line. The map sorts the lines by id, then by key.
void PrintSetProperties(const PropertySnapshot& before, const zkx::ParameterObjectVector& vector)
{
    for (const auto& [where, now] : TakeSnapshot(vector)) {
        const auto old = before.find(where);
        // Kind, value text and state are compared together, so a change of state alone is enough
        // for a line.
        if (old != before.end() && old->second == now)
            continue;
        const auto& [kind, value, state] = now;
        // The id is padded to eight lower-case hex digits: id 26 prints as #0000001a.
        zkprobe::Print(zk::FormatWide(L"#%08x ", where.first) + where.second + L" " + kind + L" " + value + L" " +
                       std::to_wstring(state));
    }
}

// Eight bytes give two words and six bytes are refused; no bytes at all give an empty list, not an
// error. The bytes 01 00 00 80 form 0x80000001, which is stored as the negative number
// -2147483647.
std::optional<std::vector<int32_t>> AccessWords(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() % 4 != 0)
        return std::nullopt;
    std::vector<int32_t> words;
    for (size_t offset = 0; offset < bytes.size(); offset += 4)
        words.push_back(static_cast<int32_t>(drives::LoadDword(bytes.data() + offset)));
    return words;
}

int RunSolvaneRecordApply(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseSolvaneVectorOptions(args);
    if (!options || options->positional.size() != 2)
        return zkprobe::UsageError(command, L"expected KIND HEX and known options");
    const std::wstring& kind = options->positional[0];
    const auto bytes = zkprobe::HexBytes(options->positional[1]);
    if (!bytes)
        return zkprobe::UsageError(command, L"expected hexadecimal bytes");
    // Anything other than "access" is held to the area size here, even a misspelt kind. Its name
    // is rejected only at the end of the dispatch below.
    const bool area = kind != L"access";
    if (area && bytes->size() != Solvane::kSolvaneAreaSize)
        return zkprobe::UsageError(command, L"expected 44 bytes");
    // The value record is the only kind whose apply call takes an id, so it has to come from the
    // command line.
    if (kind == L"value" && !options->id)
        return zkprobe::UsageError(command, L"a value record needs --id");

    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    Solvane::SolvaneParameterObjectVector vector;
    // Declared after the vector, so it is destroyed first.
    const SolvaneCatalogueScope catalogue(*options, vector);
    if (!SeedFromList(options->list, vector)) {
        zkprobe::PrintError(L"zkprobe: cannot read the parameter list of " + options->list);
        return zkprobe::kFailure;
    }
    // Taken after seeding, so the values from the list do not show up as changes.
    const PropertySnapshot before = TakeSnapshot(vector);
    zkx::ModifiedOrCreatedCollector collector;
    if (area) {
        const Solvane::SolvaneArea words(bytes->data(), Solvane::kSolvaneAreaSize);
        Solvane::SolvaneReplyDecoder replies(vector);
        if (kind == L"value")
            Solvane::SolvaneValueDecoder(vector).ApplyValueRecord(
                *options->id, Solvane::DecodeSolvaneValueRecord(words), &collector);
        else if (kind == L"info")
            replies.ApplyDriveInfo(Solvane::DecodeSolvaneInfoRecord(words), &collector);
        else if (kind == L"status")
            replies.ApplyDriveStatus(Solvane::DecodeSolvaneStatusRecord(words), &collector);
        else if (kind == L"variables")
            replies.ApplyDriveVariables(Solvane::DecodeSolvaneVariablesRecord(words), &collector);
        else
            return zkprobe::UsageError(command, L"unknown kind " + kind);
    } else {
        const auto words = AccessWords(*bytes);
        if (!words)
            return zkprobe::UsageError(command, L"expected whole 32-bit access words");
        Solvane::SolvaneReplyDecoder(vector).ApplyParameterAccessFlags(*words, &collector);
    }
    PrintSetProperties(before, vector);
    return zkprobe::kSuccess;
}

// Refusal by the raw value lookup is printed as a result, "refused", whereas an unreadable list is
// reported through PrintError. Both end with the failure code.
int RunSolvaneRawValue(const zkprobe::Command& command, const Args& args)
{
    const auto options = ParseSolvaneVectorOptions(args);
    if (!options || options->positional.size() != 2)
        return zkprobe::UsageError(command, L"expected LIST.xml ID");
    const auto id = zkprobe::Number(options->positional[1], 0xFFFFFFFF);
    if (!id)
        return zkprobe::UsageError(command, L"expected an id");
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    Solvane::SolvaneParameterObjectVector vector;
    const SolvaneCatalogueScope catalogue(*options, vector);
    if (!SeedFromList(options->positional[0], vector)) {
        zkprobe::PrintError(L"zkprobe: cannot read the parameter list of " + options->positional[0]);
        return zkprobe::kFailure;
    }
    uint16_t raw = 0;
    if (!Solvane::SolvaneRawValues(vector).GetRawValue(static_cast<NativeID>(*id), raw)) {
        zkprobe::Print(L"refused");
        return zkprobe::kFailure;
    }
    // Padded to four upper-case digits: 255 prints as 0x00FF.
    zkprobe::Print(zk::FormatWide(L"0x%04X", raw));
    return zkprobe::kSuccess;
}

} // namespace
