#include "zk/value/value_text.h"

#include "zk/value/number_parse.h"

namespace zk {
namespace {

bool IsAbsentOrEmpty(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

bool IsAbsentOrEmpty(SizedText text)
{
    return text.size == 0;
}

template <typename Result>
bool HasDigits(const Result& result)
{
    if constexpr (requires { result.digits; })
        return result.digits;
    else
        return true;
}

template <typename Result, typename Value>
VariantError FinishParse(const Result& result, Value& out, bool strict)
{
    if (result.error)
        return VariantError::NotConvertible;
    if (strict && !result.complete)
        return VariantError::TrailingCharacters;
    // "0x", "#" or blanks alone: no number, never a 0 that succeeded.
    if (strict && !HasDigits(result))
        return VariantError::TrailingCharacters;
    out = result.value;
    return VariantError::Ok;
}

template <typename Text>
VariantError ParseInt64StatusOf(const Text& text, int64_t& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseInt64Text(text, 10, 0), out, strict);
}

template <typename Text>
VariantError ParseUInt64StatusOf(const Text& text, uint64_t& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseUInt64Text(text, 10, 0), out, strict);
}

template <typename Text>
VariantError ParseDoubleStatusOf(const Text& text, double& out, bool strict)
{
    if (IsAbsentOrEmpty(text))
        return strict ? VariantError::EmptyText : VariantError::Ok;
    return FinishParse(ParseDoubleText(text, 0.0, kValueParseOptions), out, strict);
}

} // namespace

VariantError ParseInt64Status(const wchar_t* text, int64_t& out, bool strict)
{
    return ParseInt64StatusOf(text, out, strict);
}

VariantError ParseInt64Status(SizedText text, int64_t& out, bool strict)
{
    return ParseInt64StatusOf(text, out, strict);
}

VariantError ParseUInt64Status(const wchar_t* text, uint64_t& out, bool strict)
{
    return ParseUInt64StatusOf(text, out, strict);
}

VariantError ParseUInt64Status(SizedText text, uint64_t& out, bool strict)
{
    return ParseUInt64StatusOf(text, out, strict);
}

VariantError ParseDoubleStatus(const wchar_t* text, double& out, bool strict)
{
    return ParseDoubleStatusOf(text, out, strict);
}

VariantError ParseDoubleStatus(SizedText text, double& out, bool strict)
{
    return ParseDoubleStatusOf(text, out, strict);
}

} // namespace zk
