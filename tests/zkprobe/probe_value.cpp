/*
 * Commands that read values and numbers from text, convert or compare them, and print the outcome.
 * The handlers here receive only their arguments, so each looks up its own Command through Named
 * when it has a usage error to report. Convert and Compare read their values through ReadValue,
 * which leaves the exit code for the caller to return. The parse commands print the parser's whole
 * record instead of judging it, while print-double insists on a complete number.
 */
#include "probe.h"

#include "zk/platform/c_locale.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_print.h"
#include "zk/value/variant_value.h"

#include <string>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zk::VariantError;
using zk::VariantKind;
using zk::VariantValue;

// Finds a registered command by its exact words. When nothing matches, the first command stands in
// so that the reference stays valid, which needs at least one registered command.
const Command& Named(const std::string& words)
{
    for (const Command& command : zkprobe::Commands()) {
        if (command.words == words)
            return command;
    }
    return zkprobe::Commands().front();
}

std::wstring IntText(int value)
{
    return std::to_wstring(value);
}

std::wstring FlagText(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring StatusText(VariantError status)
{
    return IntText(static_cast<int>(status));
}

// Writes exit only when the name is unknown; on success the caller's exit code stays as it was. A
// caller that gets false has to return exit.
bool ReadKind(const Command& command, const std::wstring& name, VariantKind& kind, int& exit)
{
    bool unknown = false;
    kind = VariantValue::KindFromName(name, &unknown);
    if (unknown)
        exit = zkprobe::UsageError(command, L"unknown kind '" + name + L"'");
    return !unknown;
}

// A value as a file holds it: a kind name and a value text. A value outside
// its kind's range is read as files read it, kept.
bool ReadValue(const Command& command, const std::wstring& kindName, const std::wstring& text,
               VariantValue& value, int& exit)
{
    VariantKind kind;
    // The kind itself is not used further, since FromTypedText takes the name. Reading it first
    // makes an unknown name a usage error, apart from a text that does not fit a known kind.
    if (!ReadKind(command, kindName, kind, exit))
        return false;
    VariantError status = VariantError::Ok;
    value = VariantValue::FromTypedText(kindName, text, &status);
    if (status != VariantError::Ok && status != VariantError::OutOfRange) {
        zkprobe::PrintError(L"zkprobe: '" + text + L"' is no " + kindName + L" value (status " + StatusText(status) +
                            L")");
        exit = zkprobe::kFailure;
        return false;
    }
    return true;
}

int Convert(const Args& args)
{
    const Command& command = Named("value convert");
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"three arguments expected");
    // The scope object lasts until the return, so reading, conversion and printing all happen
    // under the same locale setting.
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    int exit = zkprobe::kSuccess;
    VariantValue value;
    VariantKind target;
    // The checks run from left to right and stop at the first failure, so one problem is reported
    // and exit belongs to it.
    if (!ReadValue(command, args[0], args[1], value, exit) || !ReadKind(command, args[2], target, exit))
        return exit;
    const VariantError status = value.ChangeKind(target);
    // A conversion that reports an error is still a result to show: the value and the status
    // number are printed together, and the exit code is success.
    zkprobe::Print(value.ToString() + L" " + StatusText(status));
    return zkprobe::kSuccess;
}

int Compare(const Args& args)
{
    const Command& command = Named("value compare");
    if (args.size() != 4)
        return zkprobe::UsageError(command, L"four arguments expected");
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    int exit = zkprobe::kSuccess;
    VariantValue left;
    VariantValue right;
    if (!ReadValue(command, args[0], args[1], left, exit) || !ReadValue(command, args[2], args[3], right, exit))
        return exit;
    zkprobe::Print(IntText(left.Compare(right)));
    return zkprobe::kSuccess;
}

int PrintDouble(const Args& args)
{
    const Command& command = Named("value print-double");
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"one argument expected");
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    const zk::DoubleParseResult parsed = zk::ParseDoubleText(args[0], 0.0, zk::kValueParseOptions);
    // A number followed by other text is refused here, because only the value is printed and the
    // leftover would go unnoticed. The parse-double command shows such a text through its complete
    // flag instead.
    if (parsed.error || !parsed.complete) {
        zkprobe::PrintError(L"zkprobe: '" + args[0] + L"' is no number");
        return zkprobe::kFailure;
    }
    zkprobe::Print(zk::DoubleToText(parsed.value));
    return zkprobe::kSuccess;
}

// Serves the double, signed and unsigned results alike, as it needs only their used, error and
// complete members. The value comes as text because each type has its own printing function. Value
// 12 with used 2 and both flags false gives "value=12 used=2 error=0 complete=0".
template <typename Result>
std::wstring Record(const std::wstring& value, const Result& result)
{
    return L"value=" + value + L" used=" + IntText(result.used) + L" error=" + FlagText(result.error) + L" complete=" +
           FlagText(result.complete);
}

int ParseDouble(const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(Named("value parse-double"), L"one argument expected");
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    const zk::DoubleParseResult result = zk::ParseDoubleText(args[0], 0.0, zk::kValueParseOptions);
    // A parse error is part of the printed record, so the command succeeds whenever it has its one
    // argument.
    zkprobe::Print(Record(zk::DoubleToText(result.value), result));
    return zkprobe::kSuccess;
}

int RunParseInt64(const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(Named("value parse-int64"), L"one argument expected");
    const zk::Int64ParseResult result = zk::ParseInt64Text(args[0], 10, 0);
    zkprobe::Print(Record(zk::Int64ToText(result.value), result));
    return zkprobe::kSuccess;
}

int ParseUInt64(const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(Named("value parse-uint64"), L"one argument expected");
    const zk::UInt64ParseResult result = zk::ParseUInt64Text(args[0], 10, 0);
    zkprobe::Print(Record(zk::UInt64ToText(result.value), result));
    return zkprobe::kSuccess;
}

// The words in these registrations must match those the handlers pass to Named; otherwise a usage
// error would be reported for the first command in the list.
const zkprobe::Registration convert({"value convert", "KIND TEXT TO-KIND", Convert});
const zkprobe::Registration compare({"value compare", "KIND TEXT KIND TEXT", Compare});
const zkprobe::Registration printDouble({"value print-double", "TEXT", PrintDouble});
const zkprobe::Registration parseDouble({"value parse-double", "TEXT", ParseDouble});
const zkprobe::Registration parseInt64({"value parse-int64", "TEXT", RunParseInt64});
const zkprobe::Registration parseUInt64({"value parse-uint64", "TEXT", ParseUInt64});

} // namespace
