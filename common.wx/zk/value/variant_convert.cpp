/*
 * Converts a VariantValue to numbers, bool and text, and stores converted values back into one.
 * The three status conversions switch on the storage; the range checks and the numeric conversions
 * with a default are layered on them, and GetInto on those with a default. In the other direction
 * the assignments pass through SetConverted to StoreConverted, which converts the source and hands
 * the result to the setter of the target kind. Storing into a shared null is refused up front, and
 * the bits describing the last store are cleared before a new one.
 */
#include "zk/value/variant_value.h"

#include "zk/value/double_math.h"
#include "zk/value/number_print.h"
#include "zk/value/value_text.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace zk {
namespace {

// Both limits are powers of two and thus exact doubles, while the largest int64 and uint64 are
// not. The range tests therefore ask for a value below the limit instead of one up to the maximum.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// The comparison must come before the assignment. A NaN is unequal even to itself, so replacing a
// NaN with a NaN reports a difference. The flag is set but not cleared, which lets one flag gather
// the changes of several calls.
template <typename Value, typename Converted>
bool Replace(Value& variable, const Converted& converted, bool* changed)
{
    const bool differs = !(variable == converted);
    variable = converted;
    if (differs && changed != nullptr)
        *changed = true;
    return differs;
}

} // namespace

// Ok does not promise an exact result: integers beyond 2^53 round to a nearby double, so the
// largest uint64 comes out as 2^64.
double VariantValue::ToDoubleStatus(VariantError& status, bool strict) const
{
    switch (GetStorage()) {
    case VariantStorage::None: status = VariantError::NullValue; return 0.0;
    case VariantStorage::Signed: status = VariantError::Ok; return static_cast<double>(AsInt64());
    case VariantStorage::Unsigned: status = VariantError::Ok; return static_cast<double>(bits_);
    case VariantStorage::Double: status = VariantError::Ok; return AsDouble();
    case VariantStorage::Text: {
        double value = 0.0;
        // An absent text takes the pointer overload, whose null test answers EmptyText when strict
        // and leaves the preset 0.0 when lenient.
        status = text_ ? ParseDoubleStatus(SizedText(text_.Chars(), text_.size()), value, strict)
                       : ParseDoubleStatus(nullptr, value, strict);
        return status == VariantError::Ok ? value : 0.0;
    }
    }
    status = VariantError::UnsupportedKind;
    return 0.0;
}

int64_t VariantValue::ToInt64Status(VariantError& status, bool strict) const
{
    switch (GetStorage()) {
    case VariantStorage::None: status = VariantError::NullValue; return 0;
    case VariantStorage::Signed: status = VariantError::Ok; return AsInt64();
    case VariantStorage::Unsigned:
        // From 2^63 upwards the status is OutOfRange, but the bit pattern is still returned and
        // StoreConverted stores it: the largest uint64 becomes -1.
        status = bits_ < (uint64_t{1} << 63) ? VariantError::Ok : VariantError::OutOfRange;
        return AsInt64();
    case VariantStorage::Double: {
        // Halves go up, not away from zero: 2.5 becomes 3 and -2.5 becomes -2.
        const double rounded = RoundHalfUp(AsDouble());
        // NaN fails both tests.
        if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) {
            status = VariantError::OutOfRange;
            return 0;
        }
        status = VariantError::Ok;
        // The range test has to come first, since casting a double that does not fit the integer
        // is undefined behaviour.
        return static_cast<int64_t>(rounded);
    }
    case VariantStorage::Text: {
        int64_t value = 0;
        status = text_ ? ParseInt64Status(SizedText(text_.Chars(), text_.size()), value, strict)
                       : ParseInt64Status(nullptr, value, strict);
        return status == VariantError::Ok ? value : 0;
    }
    }
    status = VariantError::UnsupportedKind;
    return 0;
}

uint64_t VariantValue::ToUInt64Status(VariantError& status, bool strict) const
{
    switch (GetStorage()) {
    case VariantStorage::None: status = VariantError::NullValue; return 0;
    case VariantStorage::Unsigned: status = VariantError::Ok; return bits_;
    case VariantStorage::Signed:
        // A negative number is reported but its bits are returned all the same, so -1 comes back
        // as 2^64 - 1.
        status = AsInt64() >= 0 ? VariantError::Ok : VariantError::OutOfRange;
        return bits_;
    case VariantStorage::Double: {
        const double x = AsDouble();
        const double rounded = RoundHalfUp(x);
        // The lower bound tests the number before rounding, so -0.3 is refused although it would
        // round to 0. The upper bound tests the rounded number, the one that is cast. NaN fails
        // the first test.
        if (!(x >= 0.0 && rounded < kTwoTo64)) {
            status = VariantError::OutOfRange;
            return 0;
        }
        status = VariantError::Ok;
        return static_cast<uint64_t>(rounded);
    }
    case VariantStorage::Text: {
        uint64_t value = 0;
        // A text "-1" ends as 2^64 - 1 with Ok, whereas a stored signed -1 is OutOfRange above.
        status = text_ ? ParseUInt64Status(SizedText(text_.Chars(), text_.size()), value, strict)
                       : ParseUInt64Status(nullptr, value, strict);
        return status == VariantError::Ok ? value : 0;
    }
    }
    status = VariantError::UnsupportedKind;
    return 0;
}

int64_t VariantValue::ToInt64InRange(VariantError& status, int64_t low, int64_t high) const
{
    const int64_t value = ToInt64Status(status, true);
    // The value is returned unclamped: "300" against a high of 127 gives 300 with OutOfRange.
    // After TrailingCharacters the value is 0, so that status is replaced only when the range
    // leaves out 0.
    if ((status == VariantError::Ok || status == VariantError::TrailingCharacters) && (value < low || value > high))
        status = VariantError::OutOfRange;
    return value;
}

uint64_t VariantValue::ToUInt64InRange(VariantError& status, uint64_t high) const
{
    const uint64_t value = ToUInt64Status(status, true);
    if ((status == VariantError::Ok || status == VariantError::TrailingCharacters) && value > high)
        status = VariantError::OutOfRange;
    return value;
}

bool VariantValue::ToBool(bool defaultValue) const
{
    switch (GetStorage()) {
    case VariantStorage::Signed: return AsInt64() != 0;
    case VariantStorage::Double: {
        const double x = AsDouble();
        // Everything within DBL_MIN of zero, denormals included, is false. The negated form makes
        // NaN true.
        return !(x >= -DBL_MIN && x <= DBL_MIN);
    }
    // Texts, unsigned values and nulls go through the strict int64 conversion. Hence "true", "1.5"
    // and a uint64 of 2^63 all give the default.
    default: {
        VariantError status;
        const int64_t value = ToInt64Status(status, true);
        return status == VariantError::Ok ? value != 0 : defaultValue;
    }
    }
}

double VariantValue::ToDouble(double defaultValue) const
{
    VariantError status;
    const double value = ToDoubleStatus(status, true);
    return status == VariantError::Ok ? value : defaultValue;
}

float VariantValue::ToFloat(float defaultValue) const
{
    VariantError status;
    const double value = ToDoubleStatus(status, true);
    if (status != VariantError::Ok)
        return defaultValue;
    // Infinities and NaN exist as floats and pass by this test; a finite number such as 1e300
    // gives the default instead of turning into an infinity.
    if (std::isfinite(value) && !IsInFloatRange(value))
        return defaultValue;
    return FloatFromDouble(value);
}

namespace {

// The limits come from the type of the default value. Ok means the number lies within them, so the
// narrowing cast loses nothing.
template <typename Integer>
Integer SignedInRange(const VariantValue& value, Integer defaultValue)
{
    VariantError status;
    const int64_t converted = value.ToInt64InRange(status, std::numeric_limits<Integer>::min(),
                                                   std::numeric_limits<Integer>::max());
    return status == VariantError::Ok ? static_cast<Integer>(converted) : defaultValue;
}

// Only an upper limit is needed. A text "-1" arrives here as 2^64 - 1, which the narrower types
// refuse and uint64_t accepts.
template <typename Integer>
Integer UnsignedInRange(const VariantValue& value, Integer defaultValue)
{
    VariantError status;
    const uint64_t converted = value.ToUInt64InRange(status, std::numeric_limits<Integer>::max());
    return status == VariantError::Ok ? static_cast<Integer>(converted) : defaultValue;
}

} // namespace

int8_t VariantValue::ToInt8(int8_t defaultValue) const { return SignedInRange(*this, defaultValue); }
int16_t VariantValue::ToInt16(int16_t defaultValue) const { return SignedInRange(*this, defaultValue); }
// The result is an int32_t, so long means 32 bits here whatever the platform's own long is.
int32_t VariantValue::ToLong(int32_t defaultValue) const { return SignedInRange(*this, defaultValue); }
int32_t VariantValue::ToInt(int32_t defaultValue) const { return ToLong(defaultValue); }
int32_t VariantValue::ToInt32(int32_t defaultValue) const { return ToLong(defaultValue); }
int64_t VariantValue::ToInt64(int64_t defaultValue) const { return SignedInRange(*this, defaultValue); }
uint8_t VariantValue::ToUInt8(uint8_t defaultValue) const { return UnsignedInRange(*this, defaultValue); }
uint16_t VariantValue::ToUInt16(uint16_t defaultValue) const { return UnsignedInRange(*this, defaultValue); }
uint16_t VariantValue::ToUShort(uint16_t defaultValue) const { return ToUInt16(defaultValue); }
uint32_t VariantValue::ToULong(uint32_t defaultValue) const { return UnsignedInRange(*this, defaultValue); }
uint32_t VariantValue::ToUInt(uint32_t defaultValue) const { return ToULong(defaultValue); }
uint32_t VariantValue::ToUInt32(uint32_t defaultValue) const { return ToULong(defaultValue); }
uint64_t VariantValue::ToUInt64(uint64_t defaultValue) const { return UnsignedInRange(*this, defaultValue); }

std::wstring VariantValue::ToString(const std::wstring& defaultText) const
{
    switch (GetStorage()) {
    case VariantStorage::Text: return std::wstring(text_.View());
    case VariantStorage::Signed: return Int64ToText(AsInt64());
    case VariantStorage::Unsigned: return UInt64ToText(bits_);
    // The decimal point follows the thread's locale, so code writing files has to switch to the C
    // numeric locale around this call.
    case VariantStorage::Double: return DoubleToText(AsDouble());
    default: return defaultText;
    }
}

// The overloads pass the variable's own content as the default. A failed conversion thus gives
// back what was there, and Replace reports no difference except for a NaN.
bool VariantValue::GetInto(bool& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToBool(variable), changed);
}

bool VariantValue::GetInto(double& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToDouble(variable), changed);
}

bool VariantValue::GetInto(float& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToFloat(variable), changed);
}

bool VariantValue::GetInto(int8_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToInt8(variable), changed);
}

bool VariantValue::GetInto(uint8_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToUInt8(variable), changed);
}

bool VariantValue::GetInto(int16_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToInt16(variable), changed);
}

bool VariantValue::GetInto(uint16_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToUInt16(variable), changed);
}

bool VariantValue::GetInto(int32_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToLong(variable), changed);
}

bool VariantValue::GetInto(uint32_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToULong(variable), changed);
}

bool VariantValue::GetInto(int64_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToInt64(variable), changed);
}

bool VariantValue::GetInto(uint64_t& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToUInt64(variable), changed);
}

bool VariantValue::GetInto(std::wstring& variable, bool* changed) const
{
    return !IsSharedNull() && Replace(variable, ToString(variable), changed);
}

// A number is stored even when its conversion failed: "12abc" to Int64 leaves an Int64 of 0 and
// returns TrailingCharacters. The source may be this very value, because each case reads it fully
// into a local or temporary before the setter runs.
VariantError VariantValue::StoreConverted(VariantKind kind, const VariantValue& source, bool strict)
{
    VariantError status = VariantError::Ok;
    VariantError stored;
    switch (StorageOf(kind)) {
    case VariantStorage::None: return SetNull();
    case VariantStorage::Text: return SetText(source.ToString());
    case VariantStorage::Signed: {
        const int64_t value = source.ToInt64Status(status, strict);
        stored = SetInt64(value, kind);
        break;
    }
    case VariantStorage::Unsigned: {
        const uint64_t value = source.ToUInt64Status(status, strict);
        stored = SetUInt64(value, kind);
        break;
    }
    case VariantStorage::Double: {
        const double value = source.ToDoubleStatus(status, strict);
        stored = SetDouble(value, kind);
        break;
    }
    default: return VariantError::UnsupportedKind;
    }
    // The conversion's failure takes precedence; the setter's status, such as OutOfRange for 300
    // as UInt8, shows only when the conversion itself succeeded.
    return status != VariantError::Ok ? status : stored;
}

VariantError VariantValue::ChangeKind(VariantKind kind)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    // The bits are cleared even when the kind stays the same, so they do not go on describing an
    // earlier store.
    state_ &= ~(VariantValueChanged | VariantKindChanged);
    if (kind == kind_)
        return VariantError::Ok;
    return StoreConverted(kind, *this, true);
}

VariantError VariantValue::SetConverted(VariantKind kind, const VariantValue& source, bool strict)
{
    // Converting a value from itself is a change of kind and is strict whatever the caller passed.
    if (&source == this)
        return ChangeKind(kind);
    if (IsSharedNull())
        return VariantError::SharedNull;
    state_ &= ~(VariantValueChanged | VariantKindChanged);
    return StoreConverted(kind, source, strict);
}

VariantError VariantValue::SetFromText(VariantKind kind, const wchar_t* text)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    // Text kinds take the pointer as it is, which keeps an absent text apart from an empty one.
    // For the other kinds null becomes an empty text and fails as EmptyText.
    if (StorageOf(kind) == VariantStorage::Text)
        return SetText(text);
    return SetFromText(kind, text != nullptr ? std::wstring(text) : std::wstring());
}

// For number kinds the setter runs only after a successful parse, so a bad text leaves the old
// kind and value, unlike StoreConverted. A number that parses but exceeds its kind, such as
// "70000" for UInt16, still reaches the setter.
VariantError VariantValue::SetFromText(VariantKind kind, const std::wstring& text)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    state_ &= ~(VariantValueChanged | VariantKindChanged);
    VariantError status;
    switch (StorageOf(kind)) {
    case VariantStorage::None: return SetNull();
    case VariantStorage::Text: return SetText(text);
    case VariantStorage::Double: {
        double value = 0.0;
        status = ParseDoubleStatus(text, value, true);
        return status == VariantError::Ok ? SetDouble(value, kind) : status;
    }
    case VariantStorage::Signed: {
        int64_t value = 0;
        status = ParseInt64Status(text, value, true);
        return status == VariantError::Ok ? SetInt64(value, kind) : status;
    }
    case VariantStorage::Unsigned: {
        uint64_t value = 0;
        status = ParseUInt64Status(text, value, true);
        return status == VariantError::Ok ? SetUInt64(value, kind) : status;
    }
    default:
        // An unknown storage resets the value to null here, while StoreConverted leaves the value
        // as it was.
        SetNull();
        return VariantError::UnsupportedKind;
    }
}

VariantValue VariantValue::FromTypedText(std::wstring_view kindName, const std::wstring& text, VariantError* status)
{
    VariantValue value;
    bool unknown = false;
    const VariantKind kind = KindFromName(kindName, &unknown);
    const VariantError result = unknown ? VariantError::UnsupportedKind : value.SetFromText(kind, text);
    // The result starts without state bits, even after an out-of-range store, so only the status
    // tells of that.
    value.ClearState();
    if (status != nullptr)
        *status = result;
    return value;
}

VariantError VariantValue::Assign(const VariantValue& source)
{
    return SetConverted(source.kind_, source, false);
}

VariantError VariantValue::AssignKeepKind(const VariantValue& source, bool strict)
{
    return SetConverted(kind_, source, strict);
}

VariantError VariantValue::AssignWithMode(const VariantValue& source, uint32_t modeWord)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    state_ &= ~(VariantValueChanged | VariantKindChanged);
    const uint32_t mode = AssignModeOf(modeWord);
    // Mode 1 keeps kind and value; clearing the last-store bits above is its whole effect.
    if (mode == 1)
        return VariantError::Ok;
    // These modes refuse the assignment with the SharedNull status although this value is not the
    // shared null.
    if (mode == 2 || mode == 6)
        return VariantError::SharedNull;
    if ((modeWord & kAssignSameKindOnly) && kind_ != source.kind_)
        return VariantError::UnsupportedKind;
    VariantError result;
    // Only mode 5 heeds the strict bit. Modes 3 and 4 take over the source's kind and convert
    // leniently.
    if (mode == 5)
        result = SetConverted(kind_, source, (modeWord & kAssignStrictParse) != 0);
    else if (mode == 3 || mode == 4)
        result = SetConverted(source.kind_, source, false);
    else
        return VariantError::SharedNull;
    // The state is copied last and whole, replacing the bits the store has just set, and only
    // after Ok.
    if (result == VariantError::Ok && (modeWord & kAssignTakeState))
        state_ = source.state_;
    return result;
}

} // namespace zk
