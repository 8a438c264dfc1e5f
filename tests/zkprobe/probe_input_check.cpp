/*
 * Checks texts the way an input field would and prints a grade for each. The first argument picks
 * a kind from a table, which names the options it takes and holds a function that builds two
 * things from them: a syntax checker for the form and a function for the size. Options are read
 * and checked before the first text is graded, and the same pair then serves every text.
 */
#include "probe.h"

#include "zk/format/number_parsing.h"
#include "zk/input/syntax_checker.h"
#include "zk/input/typed_number.h"
#include "zk/input/validation_texts.h"
#include "zk/input/value_text_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Declared here because the registration below needs its address before the definition.
int RunInputCheck(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration inputCheckRegistration(zkprobe::MakeCommand(
    "input-check",
    "string|double|decimal|udecimal|int|uint|hex|time|int-hex [--min X] [--max Y] [--tolerable T] [--eps-rel R] "
    "[--eps-abs A] [--maxlen N] [--flags F] TEXT...",
    RunInputCheck));

// The options as given, by name without the dashes.
using InputCheckOptions = std::map<std::wstring, std::wstring>;

// The form check and the size check of one kind of field, with the options
// it reads; false when an option does not read as its kind's number.
struct InputKind {
    std::vector<std::wstring> options;
    // Fills the checker and the size check through its reference parameters; they may be used only
    // when it returns true.
    std::function<bool(const InputCheckOptions&, std::unique_ptr<zk::SyntaxChecker>&,
                       std::function<zk::ValidationResult(std::wstring_view)>&)>
        make;
};

// A missing option counts as success and leaves value as it was, so the caller's initial value is
// the default.
template <typename Value>
bool ReadInputOption(const InputCheckOptions& options, const wchar_t* name, Value& value)
{
    const auto found = options.find(name);
    if (found == options.end())
        return true;
    // The type of value selects the parser at compile time: double, signed or unsigned. A text its
    // parser refuses makes the whole option fail.
    if constexpr (std::is_same_v<Value, double>) {
        return zk::ReadTypedDouble(found->second, value);
    } else if constexpr (std::is_signed_v<Value>) {
        return zk::ParseWholeLong(found->second, 0, value);
    } else {
        return zk::ParseWholeULong(found->second, 0, value);
    }
}

template <typename Range>
bool ReadInputRange(const InputCheckOptions& options, Range& range)
{
    // Read into a variable of its own, because range.tolerable must stay as constructed when the
    // option is absent; a zero there would look like a given value.
    decltype(range.minimum) tolerable{};
    if (!ReadInputOption(options, L"min", range.minimum) || !ReadInputOption(options, L"max", range.maximum) ||
        !ReadInputOption(options, L"tolerable", tolerable))
        return false;
    if (options.contains(L"tolerable"))
        range.tolerable = tolerable;
    return true;
}

// A kind whose checker has no data and whose rule takes a range.
template <typename Checker, typename Range>
InputKind InputRangeKind(zk::ValidationResult (*rule)(std::wstring_view, const Range&))
{
    return {{L"min", L"max", L"tolerable"},
            [rule](const InputCheckOptions& options, auto& checker, auto& check) {
                // Limits that are not given stay as Range sets them.
                Range range;
                if (!ReadInputRange(options, range))
                    return false;
                checker = std::make_unique<Checker>();
                // Rule and range are captured by value, since the check is called long after this
                // function has returned.
                check = [rule, range](std::wstring_view text) { return rule(text, range); };
                return true;
            }};
}

const std::map<std::wstring, InputKind>& InputKinds()
{
    // Built on the first call and kept, so the iterators and references taken from it in
    // RunInputCheck stay valid.
    static const std::map<std::wstring, InputKind> kinds = {
        {L"string",
         {{L"maxlen"},
          [](const InputCheckOptions& options, auto& checker, auto& check) {
              // Without the option the limit is the largest int32_t.
              int32_t maxLength = INT32_MAX;
              if (!ReadInputOption(options, L"maxlen", maxLength))
                  return false;
              checker = std::make_unique<zk::SyntaxChecker>();
              check = [maxLength](std::wstring_view text) { return zk::CheckStringValue(text, maxLength); };
              return true;
          }}},
        {L"double",
         {{L"min", L"max", L"tolerable", L"eps-rel", L"eps-abs"},
          [](const InputCheckOptions& options, auto& checker, auto& check) {
              zk::DoubleRange range;
              // Reads the three options shared with the other range kinds first, then the two
              // tolerances that double alone takes.
              if (!ReadInputRange(options, range) || !ReadInputOption(options, L"eps-rel", range.relEpsilon) ||
                  !ReadInputOption(options, L"eps-abs", range.absEpsilon))
                  return false;
              checker = std::make_unique<zk::SyntaxCheckerDouble>();
              check = [range](std::wstring_view text) { return zk::CheckDoubleValue(text, range); };
              return true;
          }}},
        {L"decimal", InputRangeKind<zk::SyntaxCheckerDecimal, zk::SignedRange>(zk::CheckDecimalValue)},
        {L"udecimal", InputRangeKind<zk::SyntaxCheckerUnsignedDecimal, zk::UnsignedRange>(zk::CheckUnsignedDecimalValue)},
        {L"int", InputRangeKind<zk::SyntaxCheckerInt, zk::SignedRange>(zk::CheckIntValue)},
        {L"uint", InputRangeKind<zk::SyntaxCheckerUnsignedInt, zk::UnsignedRange>(zk::CheckUnsignedIntValue)},
        {L"int-hex", InputRangeKind<zk::SyntaxCheckerHexField, zk::SignedRange>(zk::CheckHexFieldValue)},
        {L"hex",
         {{L"min", L"max"},
          [](const InputCheckOptions& options, auto& checker, auto& check) {
              // Without options the limits span all of uint32_t. This kind has no tolerable value
              // and so does not use InputRangeKind.
              uint32_t minimum = 0;
              uint32_t maximum = UINT32_MAX;
              if (!ReadInputOption(options, L"min", minimum) || !ReadInputOption(options, L"max", maximum))
                  return false;
              checker = std::make_unique<zk::SyntaxCheckerHex>();
              check = [minimum, maximum](std::wstring_view text) {
                  return zk::CheckHexValue(text, minimum, maximum);
              };
              return true;
          }}},
        {L"time",
         {{L"flags"},
          [](const InputCheckOptions& options, auto& checker, auto& check) {
              uint32_t flags = 15;
              if (!ReadInputOption(options, L"flags", flags))
                  return false;
              // The flags act on the form check alone.
              checker = std::make_unique<zk::SyntaxCheckerTime>(flags);
              // A time has no size check here: whatever passes the form is valid.
              check = [](std::wstring_view) { return zk::ValidationResult::kValid; };
              return true;
          }}},
    };
    return kinds;
}

// Each text: its form first, then its size, as a validator grades it.
int RunInputCheck(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a kind");
    const auto kind = InputKinds().find(args[0]);
    if (kind == InputKinds().end())
        return zkprobe::UsageError(command, L"unknown kind '" + args[0] + L"'");
    InputCheckOptions options;
    size_t i = 1;
    // Steps over name and value together. For "double --min 1 --max 5 3 7" i goes from 1 to 3 to
    // 5, and the texts are 3 and 7. A text like "-5" has one dash and ends the options by itself.
    for (; i < args.size() && args[i].starts_with(L"--"); i += 2) {
        const std::wstring name = args[i].substr(2);
        if (name.empty()) {
            // The break skips the loop's own step, so this moves i on to the first text. It is the
            // way to pass a text that starts with two dashes.
            ++i; // "--": every further argument is a text
            break;
        }
        // Checked against the chosen kind, so --maxlen with double is an error and not silently
        // ignored.
        if (std::find(kind->second.options.begin(), kind->second.options.end(), name) == kind->second.options.end())
            return zkprobe::UsageError(command, L"kind " + args[0] + L" takes no option " + args[i]);
        if (i + 1 == args.size())
            return zkprobe::UsageError(command, L"option " + args[i] + L" needs a value");
        // An option given twice keeps the last value. The value is taken as it stands, even if it
        // starts with dashes.
        options[name] = args[i + 1];
    }
    if (i >= args.size())
        return zkprobe::UsageError(command, L"expected at least one text");
    std::unique_ptr<zk::SyntaxChecker> checker;
    std::function<zk::ValidationResult(std::wstring_view)> check;
    // Called once, after all options are known.
    if (!kind->second.make(options, checker, check))
        return zkprobe::UsageError(command, L"an option's value does not read as a number of its kind");
    for (; i < args.size(); ++i) {
        const std::wstring& text = args[i];
        // The size check runs only on a text whose form passed; any other is graded kInvalidNumber
        // without it.
        const zk::ValidationResult result =
            checker->IsValidText(text) ? check(text) : zk::ValidationResult::kInvalidNumber;
        zkprobe::Print(text + L" -> " + std::to_wstring(static_cast<int32_t>(result)) + L" " +
                       zk::ValidationResultText(result));
    }
    // Grades are output, not errors: the command succeeds even when every text is invalid.
    return zkprobe::kSuccess;
}

} // namespace
