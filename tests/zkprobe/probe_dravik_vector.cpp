/*
 * Runs the record and reply decoders, and the record builder, on bytes and properties given as
 * arguments, with no drive or link involved. Each command works on a parameter vector of its own:
 * one applies a 60-byte record to an object and prints its properties, one builds such a record
 * from typed properties and prints it in hexadecimal, and one decodes a value reply in a given
 * context and prints every object that results. SetTyped feeds the first two, and PrintObject
 * serves the two that decode. Each command enters a numeric C locale scope before it converts
 * values, so number texts do not depend on the user's locale.
 */
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "probe.h"
#include "probe_bytes.h"

#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "zk/platform/c_locale.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using dravik::DravikRecordBuilder;
using dravik::DravikRecordDecoder;
using zkprobe::Args;
using zkprobe::HexBytes;
using zkprobe::Number;
using zkx::NativeID;

int RunRecordApply(const zkprobe::Command& command, const Args& args);
int RunRecordBuild(const zkprobe::Command& command, const Args& args);
int RunDecode(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration applyRegistration(
    zkprobe::MakeCommand("dravik-record-apply", "[--mmi] HEX [--lang CODE]", RunRecordApply));
const zkprobe::Registration buildRegistration(
    zkprobe::MakeCommand("dravik-record-build", "[--mmi] KEY=KIND:VALUE...", RunRecordBuild));
const zkprobe::Registration decodeRegistration(zkprobe::MakeCommand(
    "dravik-decode", "ID HEX [--board N] [--features HEX] [--form N]", RunDecode));

std::wstring PropertyLine(const zk::PropertyMapEntry& entry)
{
    return std::wstring(entry.key) + L" " + zk::VariantValue::GetKindName(entry.value.GetKind()) + L" " + entry.value.ToString();
}

// The prefix tells objects apart when several are printed; a command with a single object passes
// an empty one.
void PrintObject(const zkx::ParameterObjectVector& vector, NativeID id, const std::wstring& prefix)
{
    const zk::PropertyMap& map = vector.GetPropertyMap(id);
    for (int p = 0; p < map.GetCount(); ++p)
        zkprobe::Print(prefix + PropertyLine(*map.GetAt(p)));
}

// The description language for one command, so labels follow the language
// asked for; a batch goes on with the language it had.
class LanguageScope {
public:
    LanguageScope() : previous_(zkx::GetDescriptionSources()) {}
    // Runs on every way out of the command, usage errors included, so the next command of a batch
    // finds the sources as they were.
    ~LanguageScope() { zkx::SetDescriptionSources(previous_); }
    void Use(const std::wstring& language)
    {
        // Starts from the saved sources, so only the language differs, and a second call replaces
        // the first one's choice.
        zkx::DescriptionSources sources = previous_;
        sources.language = language;
        zkx::SetDescriptionSources(sources);
    }

private:
    zkx::DescriptionSources previous_;
};

// KEY=KIND:VALUE arguments as properties of the object.
bool SetTyped(zkx::ParameterObjectVector& vector, NativeID id, const Args& args)
{
    for (const std::wstring& arg : args) {
        const size_t equals = arg.find(L'=');
        // The kind ends at the first colon after the first equals sign, so a value may hold both
        // signs: "a=b:c:d" gives key a, kind b and value "c:d". Without an equals sign the colon
        // counts as missing too, and one test covers both cases.
        const size_t colon = equals == std::wstring::npos ? std::wstring::npos : arg.find(L':', equals);
        if (colon == std::wstring::npos)
            return false;
        zk::VariantError status = zk::VariantError::Ok;
        const zk::VariantValue value = zk::VariantValue::FromTypedText(
            std::wstring_view(arg).substr(equals + 1, colon - equals - 1), arg.substr(colon + 1), &status);
        if (status != zk::VariantError::Ok)
            return false;
        // Properties are stored as they are read, so those before a bad argument are already set
        // when false is returned; the callers then give up the whole vector.
        vector.SetProperty(id, arg.substr(0, equals), value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    return true;
}

int RunRecordApply(const zkprobe::Command& command, const Args& args)
{
    bool panel = false;
    std::wstring hex;
    Args presets;
    LanguageScope language;
    // An argument with an equals sign is a preset wherever it stands. The first other one is the
    // record, and a second is refused.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--mmi")
            panel = true;
        else if (args[i] == L"--lang" && i + 1 < args.size())
            language.Use(args[++i]);
        else if (args[i].find(L'=') != std::wstring::npos)
            presets.push_back(args[i]);
        else if (hex.empty())
            hex = args[i];
        else
            return zkprobe::UsageError(command, L"unexpected argument " + args[i]);
    }
    const auto bytes = HexBytes(hex);
    // The exact size is required because the copy below fills the record's fixed array with no
    // check of its own.
    if (!bytes || bytes->size() != ZIV::ZivParameterRecord::kSize)
        return zkprobe::UsageError(command, L"expected 60 bytes in hexadecimal");
    ZIV::ZivParameterRecord record;
    std::copy(bytes->begin(), bytes->end(), record.bytes);
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    dravik::DravikParameterObjectVector vector;
    // Properties the object has before the record arrives, such as "no_data_set".
    const NativeID id = panel ? ZIV::MakeMmiId(record.GetIndex()) : ZIV::MakeParameterId(record.GetIndex());
    // The object is created and preset before the record is applied, so that the decoder meets the
    // presets as properties already there. The id must be the one the record's own index leads to,
    // or they would sit on another object.
    vector.Create(id, nullptr);
    if (!SetTyped(vector, id, presets))
        return zkprobe::UsageError(command, L"expected KEY=KIND:VALUE presets");
    if (panel)
        DravikRecordDecoder(vector).ApplyMmiRecord(record, nullptr);
    else
        DravikRecordDecoder(vector).ApplyParameterRecord(record, nullptr);
    PrintObject(vector, id, L"");
    return zkprobe::kSuccess;
}

int RunRecordBuild(const zkprobe::Command& command, const Args& args)
{
    bool panel = false;
    dravik::DravikParameterObjectVector vector;
    // The id comes from the index, so the properties go to a scratch id first.
    constexpr NativeID kScratch = 0x20000;
    vector.Create(kScratch, nullptr);
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    Args typed;
    for (const std::wstring& arg : args) {
        if (arg == L"--mmi")
            panel = true;
        else
            typed.push_back(arg);
    }
    if (!SetTyped(vector, kScratch, typed))
        return zkprobe::UsageError(command, L"expected KEY=KIND:VALUE arguments");
    // Only the low ten bits of the index count: 1030 becomes 6. Without an index property the
    // value is 0.
    const uint32_t index = vector.GetULongOrZero(kScratch, zkx::ParameterAttributeNames::kIndex) & 0x3FFu;
    const NativeID id = panel ? ZIV::MakeMmiId(index) : ZIV::MakeParameterId(index);
    // When the index leads to the scratch id itself, the properties are already in place and
    // nothing is copied.
    if (id != kScratch) {
        vector.Create(id, nullptr);
        vector.SetProperties(id, vector.GetPropertyMap(kScratch), zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    ZIV::ZivParameterRecord record;
    if (panel)
        DravikRecordBuilder(vector).BuildZivMmiRecord(id, record);
    else
        DravikRecordBuilder(vector).BuildZivParameterRecord(id, record);
    zkprobe::Print(zkprobe::HexText(record.bytes, ZIV::ZivParameterRecord::kSize));
    return zkprobe::kSuccess;
}

int RunDecode(const zkprobe::Command& command, const Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected an id and the reply in hexadecimal");
    const auto id = Number(args[0], 0xFFFFFFFF);
    const auto bytes = HexBytes(args[1]);
    if (!id || !bytes)
        return zkprobe::UsageError(command, L"expected an id and the reply in hexadecimal");
    dravik::ValueReplyContext context;
    // Options come in pairs after the id and the reply. Those not given leave the context at its
    // initial values.
    for (size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return zkprobe::UsageError(command, L"option without value: " + args[i]);
        if (args[i] == L"--board") {
            const auto board = Number(args[i + 1], 0xFFFFFFFF);
            if (!board)
                return zkprobe::UsageError(command, L"bad board");
            context.board = static_cast<ZIV::ApplBoardType>(*board);
        } else if (args[i] == L"--form") {
            const auto form = Number(args[i + 1], 255);
            if (!form)
                return zkprobe::UsageError(command, L"bad form");
            context.form = static_cast<int>(*form);
        } else if (args[i] == L"--features") {
            const auto features = HexBytes(args[i + 1]);
            // The upper limit keeps the copy inside the feature block. Fewer bytes fill only its
            // front, and the rest keeps its initial content.
            if (!features || features->size() > ZIV::ZivFeatureBlock::kSize)
                return zkprobe::UsageError(command, L"expected up to 64 feature bytes in hexadecimal");
            std::copy(features->begin(), features->end(), context.features.bytes);
        } else {
            return zkprobe::UsageError(command, L"unknown option " + args[i]);
        }
    }
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    dravik::DravikParameterObjectVector vector;
    // No object is created beforehand, so what is printed is what the decoder stored. The loop
    // runs before the result is looked at, and a refused reply still shows whatever it left in the
    // vector.
    const bool decoded = dravik::ApplyValueReply(vector, static_cast<NativeID>(*id), *bytes, context, nullptr);
    for (int i = 0; i < vector.GetCount(); ++i) {
        char prefix[16];
        // The prefix is ten characters, a hash sign, eight digits and a blank, as in "#00050000 "
        // for 0x50000. It fits the buffer with its terminator and is widened character by
        // character, which is enough for plain ASCII.
        std::snprintf(prefix, sizeof prefix, "#%08x ", vector.GetIdAt(i));
        PrintObject(vector, vector.GetIdAt(i), std::wstring(prefix, prefix + 10));
    }
    if (!decoded) {
        zkprobe::Print(L"refused");
        return zkprobe::kFailure;
    }
    return zkprobe::kSuccess;
}

} // namespace
