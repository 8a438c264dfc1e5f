#pragma once

#include "zk/value/variant_kind.h"
#include "zk/value/variant_text.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zk {

// The tagged value of every parameter property and displayed value: null, a
// signed or unsigned 64-bit integer, a double or a text, with the declared
// type it stands for. Stores check the declared range and record in the
// state word what they changed; conversions out return the caller's default
// when they fail. Copied by value; owns its text.
class VariantValue {
public:
    constexpr VariantValue() = default;
    VariantValue(const VariantValue& other);
    VariantValue(const VariantValue& other, uint32_t state);
    VariantValue(VariantValue&& other) noexcept;
    VariantValue(bool value);
    VariantValue(int8_t value);
    VariantValue(uint8_t value);
    VariantValue(int16_t value);
    VariantValue(uint16_t value);
    VariantValue(int32_t value);
    VariantValue(uint32_t value);
    VariantValue(long value);
    VariantValue(unsigned long value);
    VariantValue(long long value);
    VariantValue(unsigned long long value);
    VariantValue(float value);
    VariantValue(double value);
    // A null pointer gives a string value without text.
    VariantValue(const wchar_t* text, uint32_t state = 0);
    VariantValue(const std::wstring& text, uint32_t state = 0);
    // The text value of a view's letters, as the text's constructor makes it
    // from a string holding them, without that string.
    static VariantValue FromText(std::wstring_view text);
    // What assigning FromText(text) leaves, written into this value's own
    // block when the letters fit, so a text replacing a text makes none.
    void AssignText(std::wstring_view text);
    // Inline: values are destroyed by the hundred thousand, most without a text.
    ~VariantValue() = default;

    VariantValue& operator=(const VariantValue& other);
    VariantValue& operator=(VariantValue&& other) noexcept;

    bool Clear();
    bool Swap(VariantValue& other);
    bool MoveFrom(VariantValue& other);
    bool MoveFrom(VariantValue& other, uint32_t state);

    static std::wstring GetKindName(VariantKind kind);
    // Ignores case; an unknown or empty name gives Null and sets the flag.
    static VariantKind KindFromName(std::wstring_view name, bool* unknown = nullptr);
    static VariantValue MinOf(VariantKind kind);
    static VariantValue MaxOf(VariantKind kind);
    static int Digits10Of(VariantKind kind);
    static int BitWidthOf(VariantKind kind);
    static int HexDigitsOf(VariantKind kind);
    static double DefaultAbsEpsilon(VariantKind kind);
    static double DefaultRelEpsilon(VariantKind kind);
    static uint32_t KindBit(VariantKind kind);
    static bool IsKindInSet(VariantKind kind, uint32_t mask);

    // The raw members behind a pointer, or a fallback for a null pointer.
    static double DoubleOf(const VariantValue* value);
    static int64_t Int64Of(const VariantValue* value);
    static uint64_t BitsOf(const VariantValue* value);
    static const wchar_t* TextOf(const VariantValue* value);

    VariantKind GetKind() const { return kind_; }
    VariantStorage GetStorage() const { return StorageOf(kind_); }
    uint32_t GetStateWord() const { return state_; }
    // The state word without the bits that describe the last store.
    uint32_t GetState() const;
    bool IsNull() const { return kind_ == VariantKind::Null; }
    bool IsSharedNull() const;
    bool IsEmptyText() const;
    size_t TextLength() const;
    bool TextEquals(const wchar_t* text) const;
    bool TextEqualsNoCase(const wchar_t* text) const;
    bool IsIdentical(const VariantValue& other) const;
    int Sign(int defaultValue) const;

    bool ClearState();
    bool SetStateBits(uint32_t mask);
    bool ClearStateBits(uint32_t mask);
    bool ToggleStateBits(uint32_t mask);
    bool ClearChangeBits();
    bool ClearText();

    VariantError SetNull();
    // The value is stored even when it lies outside the kind's range: the
    // answer is then OutOfRange and the state carries VariantOutOfRange.
    VariantError SetInt64(int64_t value, VariantKind kind = VariantKind::Int64);
    VariantError SetUInt64(uint64_t value, VariantKind kind = VariantKind::UInt64);
    VariantError SetDouble(double value, VariantKind kind = VariantKind::Double);
    VariantError SetText(const wchar_t* text);
    VariantError SetText(const std::wstring& text);

    // -1, 0, 1 or kNotComparable: integers exactly, floating values within
    // the tolerance of the right-hand value.
    int Compare(const VariantValue& other) const;

    // The operators are tolerant, not an ordering: equality is not
    // transitive within tolerances, NaN and a text against a number compare
    // as neither less nor equal. No container keys or sorts values by them
    // (std::less is deleted below); a caller that needs one orders by kind
    // and IsIdentical.
    friend bool operator==(const VariantValue& a, const VariantValue& b) { return a.Compare(b) == 0; }
    // Values that cannot be compared count as unequal.
    friend bool operator!=(const VariantValue& a, const VariantValue& b) { return a.Compare(b) != 0; }
    friend bool operator<(const VariantValue& a, const VariantValue& b) { return a.Compare(b) == -1; }
    friend bool operator>(const VariantValue& a, const VariantValue& b) { return a.Compare(b) == 1; }
    friend bool operator<=(const VariantValue& a, const VariantValue& b)
    {
        const int result = a.Compare(b);
        return result == -1 || result == 0;
    }
    friend bool operator>=(const VariantValue& a, const VariantValue& b)
    {
        const int result = a.Compare(b);
        return result == 1 || result == 0;
    }

    // Conversions out: the caller's default when the value does not convert
    // or lies outside the target's range.
    bool ToBool(bool defaultValue) const;
    double ToDouble(double defaultValue) const;
    float ToFloat(float defaultValue) const;
    int8_t ToInt8(int8_t defaultValue) const;
    int16_t ToInt16(int16_t defaultValue) const;
    int32_t ToLong(int32_t defaultValue) const;
    int32_t ToInt(int32_t defaultValue) const;
    int32_t ToInt32(int32_t defaultValue) const;
    int64_t ToInt64(int64_t defaultValue) const;
    uint8_t ToUInt8(uint8_t defaultValue) const;
    uint16_t ToUInt16(uint16_t defaultValue) const;
    uint16_t ToUShort(uint16_t defaultValue) const;
    uint32_t ToULong(uint32_t defaultValue) const;
    uint32_t ToUInt(uint32_t defaultValue) const;
    uint32_t ToUInt32(uint32_t defaultValue) const;
    uint64_t ToUInt64(uint64_t defaultValue) const;
    // The text form of files: decimal integers, doubles as "%.*g" with
    // precision 16 in the thread's numeric locale; the default for null.
    std::wstring ToString(const std::wstring& defaultText = std::wstring()) const;

    // The conversions above rest on these. A double becomes an integer by
    // rounding half up; NaN, infinities and doubles beyond the target's
    // range give OutOfRange and 0.
    double ToDoubleStatus(VariantError& status, bool strict) const;
    int64_t ToInt64Status(VariantError& status, bool strict) const;
    uint64_t ToUInt64Status(VariantError& status, bool strict) const;
    int64_t ToInt64InRange(VariantError& status, int64_t low, int64_t high) const;
    uint64_t ToUInt64InRange(VariantError& status, uint64_t high) const;

    // Replace the variable by the converted value, its old content being the
    // default; true (and the flag set) when the variable changed.
    bool GetInto(bool& variable, bool* changed = nullptr) const;
    bool GetInto(double& variable, bool* changed = nullptr) const;
    bool GetInto(float& variable, bool* changed = nullptr) const;
    bool GetInto(int8_t& variable, bool* changed = nullptr) const;
    bool GetInto(uint8_t& variable, bool* changed = nullptr) const;
    bool GetInto(int16_t& variable, bool* changed = nullptr) const;
    bool GetInto(uint16_t& variable, bool* changed = nullptr) const;
    bool GetInto(int32_t& variable, bool* changed = nullptr) const;
    bool GetInto(uint32_t& variable, bool* changed = nullptr) const;
    bool GetInto(int64_t& variable, bool* changed = nullptr) const;
    bool GetInto(uint64_t& variable, bool* changed = nullptr) const;
    bool GetInto(std::wstring& variable, bool* changed = nullptr) const;

    // Converts in place; the store happens even when the conversion fails
    // (the value is then 0, or the bit pattern for the other signedness).
    VariantError ChangeKind(VariantKind kind);
    VariantError SetConverted(VariantKind kind, const VariantValue& source, bool strict);
    // Strict parse into the kind. A text that does not parse leaves the value
    // as it was and answers the parse status.
    VariantError SetFromText(VariantKind kind, const wchar_t* text);
    VariantError SetFromText(VariantKind kind, const std::wstring& text);
    // A value read from a kind name and a value text, with a clear state. An
    // unknown name gives null and UnsupportedKind; a text that does not parse
    // gives null and its parse status, so a reader can report it.
    static VariantValue FromTypedText(std::wstring_view kindName, const std::wstring& text,
                                      VariantError* status = nullptr);
    VariantError Assign(const VariantValue& source);
    VariantError AssignKeepKind(const VariantValue& source, bool strict);
    VariantError AssignWithMode(const VariantValue& source, uint32_t modeWord);

private:
    void FreeText() { text_.Reset(); }
    void CopyTextFrom(const VariantValue& other);
    VariantError StoreNumber(uint64_t bits, VariantKind kind, bool changed);
    VariantError CheckRange();
    VariantError StoreConverted(VariantKind kind, const VariantValue& source, bool strict);

    int64_t AsInt64() const { return static_cast<int64_t>(bits_); }
    double AsDouble() const;

    // The 64-bit number: signed, unsigned or IEEE double by the storage.
    uint64_t bits_ = 0;
    VariantText text_;
    VariantKind kind_ = VariantKind::Null;
    uint32_t state_ = 0;
};

// The one shared null value. Lookups that find nothing hand it out; every
// operation that would change it refuses (SharedNull, false or no effect).
// Constant-initialised, so it exists before any other static object.
extern constinit VariantValue VariantNull;

// Inline, as every property stored, moved or found asks.
inline bool VariantValue::IsSharedNull() const
{
    return this == &VariantNull;
}

inline VariantValue::VariantValue(VariantValue&& other) noexcept
    : bits_(other.bits_), kind_(other.kind_), state_(other.state_)
{
    if (other.IsSharedNull()) {
        CopyTextFrom(other);
        return;
    }
    text_ = std::move(other.text_);
    other.bits_ = 0;
    other.kind_ = VariantKind::Null;
    other.state_ = 0;
}

// Inline, as every store into a map asks: the move of a number is a few words.
inline VariantValue& VariantValue::operator=(VariantValue&& other) noexcept
{
    if (this == &other || IsSharedNull())
        return *this;
    if (other.IsSharedNull())
        return *this = static_cast<const VariantValue&>(other);
    MoveFrom(other);
    return *this;
}

inline bool VariantValue::MoveFrom(VariantValue& other)
{
    return MoveFrom(other, other.state_);
}

inline bool VariantValue::MoveFrom(VariantValue& other, uint32_t state)
{
    if (IsSharedNull() || other.IsSharedNull())
        return false;
    if (this == &other) {
        state_ = state;
        return true;
    }
    bits_ = std::exchange(other.bits_, 0);
    text_ = std::move(other.text_);
    kind_ = std::exchange(other.kind_, VariantKind::Null);
    state_ = state;
    other.state_ = 0;
    return true;
}

// The raw accessors, inline as the map's stores and comparisons ask for every value.
inline double VariantValue::AsDouble() const
{
    return std::bit_cast<double>(bits_);
}

inline double VariantValue::DoubleOf(const VariantValue* value)
{
    return value != nullptr ? value->AsDouble() : 0.0;
}

inline int64_t VariantValue::Int64Of(const VariantValue* value)
{
    return value != nullptr ? value->AsInt64() : std::numeric_limits<int64_t>::min();
}

inline uint64_t VariantValue::BitsOf(const VariantValue* value)
{
    return value != nullptr ? value->bits_ : 0;
}

inline const wchar_t* VariantValue::TextOf(const VariantValue* value)
{
    return value != nullptr ? value->text_.Chars() : nullptr;
}

inline bool VariantValue::IsEmptyText() const
{
    return kind_ == VariantKind::String && text_.empty();
}

inline size_t VariantValue::TextLength() const
{
    return kind_ == VariantKind::String ? text_.size() : 0;
}

// An AssignWithMode word: the mode in bits 8-11 (1 keep the own value; 2
// and 6 refuse; 3 and 4 take the source's kind, parsing leniently; 5 convert
// to the own kind) and these bits.
inline constexpr uint32_t kAssignSameKindOnly = 0x2000;  // refuse a source of another kind
inline constexpr uint32_t kAssignStrictParse = 0x4000;   // mode 5 parses texts strictly
inline constexpr uint32_t kAssignTakeState = 0x8000;     // take the source's state word on success

constexpr uint32_t AssignModeOf(uint32_t modeWord)
{
    return (modeWord >> 8) & 0xF;
}

} // namespace zk

// Keys and sorted containers need a strict weak order, which the tolerant
// comparison is not: std::map and std::set of values do not compile.
template <>
struct std::less<zk::VariantValue> {
    bool operator()(const zk::VariantValue&, const zk::VariantValue&) const = delete;
};
