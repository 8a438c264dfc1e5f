/*
 * Registers four commands that exercise the document model from the command line. They translate
 * result codes, work out a firmware version with its factory settings, list filtered parameter
 * ids, and set one value and show what changed. Arguments are parsed by a shared number reader,
 * and bad ones end in a usage error. The commands on a document create a silent shell and a fresh
 * document for each run. The setting command compares two snapshots of the parameters, so side
 * effects on other parameters become visible too.
 */
#include "model/parameter_error_text.h"
#include "probe.h"
#include "probe_document_support.h"

#include "model/inverter_document_core.h"
#include "zk/app/app_services.h"
#include "zk/platform/c_locale.h"
#include "zk/value/number_scan.h"

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <limits>
#include <map>

namespace {

using zkprobe::ProbeDocument;

// Declared ahead because the registrations below take their addresses.
int RunParamError(const zkprobe::Command& command, const zkprobe::Args& args);
int RunFirmwareVersion(const zkprobe::Command& command, const zkprobe::Args& args);
int RunParamIds(const zkprobe::Command& command, const zkprobe::Args& args);
int RunDocSet(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration paramError(zkprobe::MakeCommand("param-error", "CODE...", RunParamError));
const zkprobe::Registration firmwareVersion(
    zkprobe::MakeCommand("firmware-version", "TEXT [mp|mpm|mpp|mc1]", RunFirmwareVersion));
const zkprobe::Registration paramIds(
    zkprobe::MakeCommand("param-ids", "LIST.xml FILTER SORT [--level N] [--show-all]", RunParamIds));
const zkprobe::Registration docSet(
    zkprobe::MakeCommand("doc-set", "LIST.xml ID KEY TYPE VALUE [--overlay FILE]...", RunDocSet));

// Padded to eight digits, so 0xC0001 prints as "0x000C0001" and ids line up.
std::wstring HexWord(uint32_t value)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"0x%08X", value);
    return text;
}

// The whole text must be a number: "12a" and the empty text give false and leave the output
// argument untouched. A number out of range still counts as read.
bool ParseLongLong(const std::wstring& text, long long& number)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(0));
    if (text.empty() || *scan.end != 0)
        return false;
    // Beyond the range stands its nearer end, as the C library answers.
    if (scan.status == zk::IntegerScanStatus::OutOfRange)
        number = scan.negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    else
        number = static_cast<long long>(scan.bits);
    return true;
}

int RunParamError(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected result codes");
    // Codes are handled one by one, so lines for earlier codes are already printed when a later
    // one is refused.
    for (const std::wstring& text : args) {
        long long code = 0;
        if (!ParseLongLong(text, code))
            return zkprobe::UsageError(command, L"not a number: " + text);
        // The cast keeps the low 32 bits, so a code may be typed in unsigned form: 0xFFFFFFFF
        // becomes -1.
        const zkx::ParameterError error = zkx::ToParameterError(static_cast<int32_t>(code));
        zkprobe::Print(text + L" " + std::to_wstring(error) + L" " +
                       zkx::GetParameterErrorText(error, L""));
    }
    return zkprobe::kSuccess;
}

int RunFirmwareVersion(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.empty() || args.size() > 2)
        return zkprobe::UsageError(command, L"expected a version text and maybe a device type");
    zktest::SilentDocumentShell shell;
    ProbeDocument document(shell, args.size() == 2 ? args[1] : std::wstring());
    document.Files().SetProgramFolder(L"");
    // The version text is stored as a parameter's value first, since UpdateFirmwareVersion gets
    // nothing passed and has to find it in the document. The settings search follows the update,
    // and its path is read last.
    document.GetParameters()->CreateAndSet(0xC0001, L"value", args[0], zk::PropertySetMode::kCreateOrStore, nullptr);
    document.Device().UpdateFirmwareVersion();
    document.Files().FindFactorySettings();
    const std::wstring path = document.Files().GetFactorySettingsPath();
    // The path is added only if the search left one.
    zkprobe::Print(HexWord(document.Device().GetFirmwareVersion()) + (path.empty() ? L"" : L" " + path));
    return zkprobe::kSuccess;
}

int RunParamIds(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 3)
        return zkprobe::UsageError(command, L"expected a list, a filter group and a sort order");
    long long filter = 0;
    long long sort = 0;
    if (!ParseLongLong(args[1], filter) || !ParseLongLong(args[2], sort))
        return zkprobe::UsageError(command, L"the filter group and the sort order are numbers");
    bool showAll = false;
    for (size_t i = 3; i < args.size(); ++i) {
        long long level = 0;
        if (args[i] == L"--show-all") {
            showAll = true;
        } else if (args[i] == L"--level" && i + 1 < args.size() && ParseLongLong(args[i + 1], level)) {
            // Takes effect at once on the current services, before the document exists. The
            // services judge the range; a refusal becomes a usage error.
            if (!zk::CurrentAppServices().SetAccessLevel(static_cast<int>(level)))
                return zkprobe::UsageError(command, L"the level is 2 to 5");
            ++i;
        } else {
            return zkprobe::UsageError(command, L"unknown option " + args[i]);
        }
    }
    zktest::SilentDocumentShell shell;
    ProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // The ids are printed in the order the document returns them, as that order is what SORT
    // selects.
    for (const zkx::NativeID id :
         document.Ids().GetParameterIds(static_cast<int32_t>(filter), showAll, static_cast<int32_t>(sort)))
        zkprobe::Print(HexWord(id));
    return zkprobe::kSuccess;
}

using Snapshot = std::map<std::pair<zkx::NativeID, std::wstring>, std::pair<std::wstring, int>>;

// Copies each property's text and state under its parameter id and key, so later edits to the
// document can't alter the snapshot. If an id and key occur twice, the later entry replaces the
// earlier.
Snapshot Take(const zkx::ParameterObjectVector& vector)
{
    Snapshot snapshot;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zk::PropertyMap& map = vector.GetAt(i)->GetProperties();
        for (int p = 0; p < map.GetCount(); ++p) {
            const zk::PropertyMapEntry& entry = *map.GetAt(p);
            snapshot[{vector.GetIdAt(i), std::wstring(entry.key)}] = {entry.value.ToString(), static_cast<int>(entry.state)};
        }
    }
    return snapshot;
}

int RunDocSet(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 5)
        return zkprobe::UsageError(command, L"expected a list, an id, a key, a kind and a value");
    long long id = 0;
    if (!ParseLongLong(args[1], id))
        return zkprobe::UsageError(command, L"the id is a number");
    // Fixes the decimal point before the value is parsed, so "1.5" reads the same under any user
    // locale. The scope lasts until the function returns.
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    zk::VariantError status = zk::VariantError::Ok;
    // Parsed before the list is opened, so a value that doesn't fit its kind costs no file access.
    const zk::VariantValue value = zk::VariantValue::FromTypedText(args[3], args[4], &status);
    if (status != zk::VariantError::Ok)
        return zkprobe::UsageError(command, L"the value does not fit its kind");
    zktest::SilentDocumentShell shell;
    ProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // Options come in pairs, and overlays are read in the order given. An --overlay without a file
    // name is refused as well.
    for (size_t i = 5; i < args.size(); i += 2) {
        if (args[i] != L"--overlay" || i + 1 >= args.size())
            return zkprobe::UsageError(command, L"unknown option " + args[i]);
        document.Files().ReadCustomParameters(nullptr, args[i + 1]);
    }
    // Taken after the overlays, so their changes belong to the starting state and aren't reported.
    const Snapshot before = Take(*document.GetParameters());
    const zkx::ParameterError error =
        document.Editing().SetParameterValue(static_cast<zkx::NativeID>(id), args[2], value, false, nullptr, 0);
    // A refused value is a result like any other: its error number is printed and the command
    // still ends with success.
    zkprobe::Print(L"error=" + std::to_wstring(error));
    // Prints properties that are new or whose text or state differs, so a change of state alone
    // shows up too. The map sorts them by id and then by key. A property that has vanished isn't
    // listed, because the loop walks the later snapshot.
    for (const auto& [property, after] : Take(*document.GetParameters())) {
        const auto old = before.find(property);
        if (old == before.end() || old->second != after)
            zkprobe::Print(HexWord(property.first) + L" " + property.second + L" " + after.first + L" " +
                           std::to_wstring(after.second));
    }
    return zkprobe::kSuccess;
}

} // namespace
