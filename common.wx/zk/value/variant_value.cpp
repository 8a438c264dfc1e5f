/*
 * Holds a tagged value: 64 raw bits for the numbers, a separate text block for strings, a kind,
 * and a state word shared with the owner. The setters refuse the shared null first, then drop the
 * bits of the previous store, note what changed and, for numbers, check the range of the kind.
 * Comparisons go the other way: the left operand's kind picks a comparator and the right operand's
 * kind picks the operation asked of it. Plain copies and assignments carry the state word along
 * and record no change of their own.
 */
#include "zk/value/variant_value.h"

#include "zk/value/double_math.h"
#include "zk/value/number_comparator.h"
#include "zk/value/tolerance.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cwctype>
#include <limits>
#include <utility>

namespace zk {

// Initialised at compile time, so static objects elsewhere can copy it or compare with it before
// dynamic initialisation has run. Its address is its identity: a copy of it is an ordinary value
// that can be changed.
constinit VariantValue VariantNull;

namespace {

// The bits that describe only the last store, dropped before the next one. VariantChanged is left
// out on purpose, as it has to survive until the owner clears it.
constexpr uint32_t kStoreBits = VariantOutOfRange | VariantValueChanged | VariantKindChanged;
constexpr uint32_t kValueChange = VariantChanged | VariantValueChanged;
// A new kind always counts as a new value too, so a caller that tests only VariantValueChanged
// misses nothing.
constexpr uint32_t kKindChange = VariantChanged | VariantValueChanged | VariantKindChanged;

uint32_t Code(VariantKind kind)
{
    return static_cast<uint32_t>(kind);
}

// Bits 8-11 of the code: which width of the integer family.
uint32_t WidthClass(VariantKind kind)
{
    // Int16 is 0x0301 and gives 3. Error is 0x1001, whose shifted code 0x10 masks down to 0, so it
    // falls in the same class as Int64.
    return (Code(kind) >> 8) & 0xF;
}

struct KindName {
    VariantKind kind;
    const wchar_t* name;
};

// In the order a name is looked up.
constexpr KindName kKindNames[] = {
    {VariantKind::Bool, L"bool"},     {VariantKind::Double, L"double"}, {VariantKind::Error, L"error"},
    {VariantKind::Float, L"float"},   {VariantKind::Int8, L"int8"},     {VariantKind::Int16, L"int16"},
    {VariantKind::Long, L"long"},     {VariantKind::Int64, L"int64"},   {VariantKind::Null, L"null"},
    {VariantKind::String, L"string"}, {VariantKind::UInt8, L"uint8"},   {VariantKind::UInt16, L"uint16"},
    {VariantKind::ULong, L"ulong"},   {VariantKind::UInt64, L"uint64"},
};

wint_t LowerCase(wchar_t c)
{
    // ASCII is folded by hand, so that matching the kind names does not depend on the C locale,
    // which towlower does.
    if (c < 0x80)
        return static_cast<wint_t>(c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c);
    return std::towlower(static_cast<wint_t>(c));
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    // Folding goes character by character, so texts of different lengths can never match and the
    // loop may index both with one counter.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && LowerCase(a[i]) != LowerCase(b[i]))
            return false;
    }
    return true;
}

// The ordering of a comparator against the other value, asked through the
// operation for the other's type.
int CompareAgainst(const NumberComparator& left, const VariantValue& right)
{
    // Float shares the Double storage, so it must be caught before the switch, which would
    // otherwise hand it to the double operation.
    if (right.GetKind() == VariantKind::Float)
        return left.CompareTo(FloatFromDouble(VariantValue::DoubleOf(&right)));
    switch (right.GetStorage()) {
    case VariantStorage::Signed: return left.CompareTo(VariantValue::Int64Of(&right));
    case VariantStorage::Unsigned: return left.CompareTo(VariantValue::BitsOf(&right));
    case VariantStorage::Double: return left.CompareTo(VariantValue::DoubleOf(&right));
    // Reached by null and text, which have no number to offer.
    default: return kNotComparable;
    }
}

// Ordered as UTF-16 code units, the unit of the texts in files: a character
// beyond U+FFFF counts by its lead surrogate, so it sorts below U+E000.
int CompareTexts(std::wstring_view a, std::wstring_view b)
{
    auto unit = [](wchar_t c) -> uint32_t {
        const uint32_t code = static_cast<uint32_t>(c);
        // For U+1F600 the offset is 0xF600, shifted right by 10 it is 0x3D, and the unit is
        // 0xD83D. Where wchar_t has 16 bits the texts already hold surrogates and this branch is
        // not taken.
        return code > 0xFFFF ? 0xD800 + ((code - 0x10000) >> 10) : code;
    };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        const uint32_t ua = unit(a[i]);
        const uint32_t ub = unit(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
        // Same lead surrogate: the trail surrogates, in code point order.
        return static_cast<uint32_t>(a[i]) < static_cast<uint32_t>(b[i]) ? -1 : 1;
    }
    // One text is a prefix of the other here, and the shorter sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

VariantValue::VariantValue(const VariantValue& other)
    : bits_(other.bits_), kind_(other.kind_), state_(other.state_)
{
    CopyTextFrom(other);
}

// Copies value, kind and text, then replaces the copied state word as a whole, store bits
// included.
VariantValue::VariantValue(const VariantValue& other, uint32_t state) : VariantValue(other)
{
    state_ = state;
}

VariantValue::VariantValue(bool value) : bits_(value ? 1 : 0), kind_(VariantKind::Bool) {}
// Signed values are widened through int64_t, so -1 fills all 64 bits with ones. AsInt64 then reads
// the same number whatever the width, and SetInt64 can detect a change by comparing raw bits.
VariantValue::VariantValue(int8_t value) : bits_(static_cast<uint64_t>(int64_t{value})), kind_(VariantKind::Int8) {}
VariantValue::VariantValue(uint8_t value) : bits_(value), kind_(VariantKind::UInt8) {}
VariantValue::VariantValue(int16_t value) : bits_(static_cast<uint64_t>(int64_t{value})), kind_(VariantKind::Int16) {}
VariantValue::VariantValue(uint16_t value) : bits_(value), kind_(VariantKind::UInt16) {}
VariantValue::VariantValue(int32_t value) : bits_(static_cast<uint64_t>(int64_t{value})), kind_(VariantKind::Long) {}
VariantValue::VariantValue(uint32_t value) : bits_(value), kind_(VariantKind::ULong) {}
// Both long and long long have a constructor, because int64_t is one or the other depending on the
// platform; both become Int64.
VariantValue::VariantValue(long value) : bits_(static_cast<uint64_t>(value)), kind_(VariantKind::Int64) {}
VariantValue::VariantValue(unsigned long value) : bits_(value), kind_(VariantKind::UInt64) {}
VariantValue::VariantValue(long long value) : bits_(static_cast<uint64_t>(value)), kind_(VariantKind::Int64) {}
VariantValue::VariantValue(unsigned long long value) : bits_(value), kind_(VariantKind::UInt64) {}
// A float is kept as the bits of a double, a widening that loses nothing, so both floating kinds
// are read back in the same way.
VariantValue::VariantValue(float value)
    : bits_(std::bit_cast<uint64_t>(static_cast<double>(value))), kind_(VariantKind::Float)
{
}
VariantValue::VariantValue(double value) : bits_(std::bit_cast<uint64_t>(value)), kind_(VariantKind::Double) {}

VariantValue::VariantValue(const wchar_t* text, uint32_t state) : kind_(VariantKind::String), state_(state)
{
    // A null pointer gives a String value with no text at all, whereas L"" gives an empty text.
    // The overload below cannot express the first case.
    if (text != nullptr)
        text_.Assign(text);
}

VariantValue::VariantValue(const std::wstring& text, uint32_t state) : kind_(VariantKind::String), state_(state)
{
    text_.Assign(text);
}

VariantValue VariantValue::FromText(std::wstring_view text)
{
    VariantValue value;
    value.kind_ = VariantKind::String;
    value.text_.Assign(text);
    return value;
}

// Starts the value afresh: the whole state word goes to zero, owner's bits included, and no change
// is recorded. SetText is the call that keeps the owner's bits and reports the change.
void VariantValue::AssignText(std::wstring_view text)
{
    if (IsSharedNull())
        return;
    bits_ = 0;
    kind_ = VariantKind::String;
    state_ = 0;
    text_.Assign(text);
}

VariantValue& VariantValue::operator=(const VariantValue& other)
{
    // Assigning to the shared null is silently ignored, since an operator has no status to return.
    if (this == &other || this == &VariantNull)
        return *this;
    bits_ = other.bits_;
    kind_ = other.kind_;
    state_ = other.state_;
    CopyTextFrom(other);
    return *this;
}

// Keeps absent text apart from empty text: the first drops the block, the second goes through
// Assign. Assign also reuses the target's block when the text fits.
void VariantValue::CopyTextFrom(const VariantValue& other)
{
    if (!other.text_)
        text_.Reset();
    else
        text_.Assign(other.text_.View());
}

// Wipes the owner's state bits as well and leaves no trace of the change, unlike SetNull, which
// keeps those bits and marks a change of kind.
bool VariantValue::Clear()
{
    if (IsSharedNull())
        return false;
    FreeText();
    bits_ = 0;
    kind_ = VariantKind::Null;
    state_ = 0;
    return true;
}

// Both sides are tested before anything moves, so a refusal leaves both untouched. The state words
// travel with their values, and no change bits are set.
bool VariantValue::Swap(VariantValue& other)
{
    if (IsSharedNull() || other.IsSharedNull())
        return false;
    std::swap(bits_, other.bits_);
    text_.Swap(other.text_);
    std::swap(kind_, other.kind_);
    std::swap(state_, other.state_);
    return true;
}

std::wstring VariantValue::GetKindName(VariantKind kind)
{
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    // A code that is not in the table has no name and yields an empty string.
    return std::wstring();
}

// The unknown flag is written only on failure, so the caller must set it to false beforehand. It
// is needed because Null is also the proper answer for the name "null".
VariantKind VariantValue::KindFromName(std::wstring_view name, bool* unknown)
{
    for (const KindName& entry : kKindNames) {
        if (EqualsNoCase(name, entry.name))
            return entry.kind;
    }
    if (unknown != nullptr)
        *unknown = true;
    return VariantKind::Null;
}

VariantValue VariantValue::MinOf(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Int64: return VariantValue(std::numeric_limits<int64_t>::min());
    case VariantKind::UInt64: return VariantValue(uint64_t{0});
    // The lowest double is -DBL_MAX; DBL_MIN is the smallest positive normal number. The same
    // holds for Float below.
    case VariantKind::Double: return VariantValue(-DBL_MAX);
    case VariantKind::Bool: return VariantValue(false);
    case VariantKind::Int8: return VariantValue(std::numeric_limits<int8_t>::min());
    case VariantKind::UInt8: return VariantValue(uint8_t{0});
    case VariantKind::Int16: return VariantValue(std::numeric_limits<int16_t>::min());
    case VariantKind::UInt16: return VariantValue(uint16_t{0});
    case VariantKind::Long: return VariantValue(std::numeric_limits<int32_t>::min());
    case VariantKind::ULong: return VariantValue(uint32_t{0});
    case VariantKind::Float: return VariantValue(-FLT_MAX);
    // Null, String and Error have no range to offer and get a copy of the null value.
    default: return VariantNull;
    }
}

VariantValue VariantValue::MaxOf(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Int64: return VariantValue(std::numeric_limits<int64_t>::max());
    case VariantKind::UInt64: return VariantValue(std::numeric_limits<uint64_t>::max());
    case VariantKind::Double: return VariantValue(DBL_MAX);
    case VariantKind::Bool: return VariantValue(true);
    case VariantKind::Int8: return VariantValue(std::numeric_limits<int8_t>::max());
    case VariantKind::UInt8: return VariantValue(std::numeric_limits<uint8_t>::max());
    case VariantKind::Int16: return VariantValue(std::numeric_limits<int16_t>::max());
    case VariantKind::UInt16: return VariantValue(std::numeric_limits<uint16_t>::max());
    case VariantKind::Long: return VariantValue(std::numeric_limits<int32_t>::max());
    case VariantKind::ULong: return VariantValue(std::numeric_limits<uint32_t>::max());
    case VariantKind::Float: return VariantValue(FLT_MAX);
    default: return VariantNull;
    }
}

// The number of decimal digits that fit whatever they are. Int8 ends at 127, so every two-digit
// number fits but not every three-digit one, which gives 2.
int VariantValue::Digits10Of(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Int64: return 18;
    case VariantKind::UInt64:
    case VariantKind::Error: return 19;
    case VariantKind::Double: return 15;
    case VariantKind::Float: return 6;
    case VariantKind::Int8:
    case VariantKind::UInt8: return 2;
    case VariantKind::Int16:
    case VariantKind::UInt16: return 4;
    case VariantKind::Long:
    case VariantKind::ULong: return 9;
    default: return 0;
    }
}

int VariantValue::BitWidthOf(VariantKind kind)
{
    const VariantStorage storage = StorageOf(kind);
    // The storage has to be tested first: Null (0x0000) and String (0x0004) have width class 0 too
    // and would pass for 64 bits.
    if (storage != VariantStorage::Signed && storage != VariantStorage::Unsigned && storage != VariantStorage::Double)
        return 0;
    switch (WidthClass(kind)) {
    case 0: return 64;
    case 1: return 1;
    case 2: return 8;
    case 3: return 16;
    case 4: return 32;
    default: return 0;
    }
}

int VariantValue::HexDigitsOf(VariantKind kind)
{
    const VariantStorage storage = StorageOf(kind);
    if (storage != VariantStorage::Signed && storage != VariantStorage::Unsigned)
        return 0;
    // Each digit covers four bits, so class 3, with 16 bits, takes 4 digits. Bool is class 1 and
    // falls to the default, having no hexadecimal form here.
    switch (WidthClass(kind)) {
    case 0: return 16;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 0;
    }
}

double VariantValue::DefaultAbsEpsilon(VariantKind kind)
{
    return kind == VariantKind::Float ? kDefaultFloatEpsilons.abs : kDefaultDoubleEpsilons.abs;
}

double VariantValue::DefaultRelEpsilon(VariantKind kind)
{
    return kind == VariantKind::Float ? kDefaultFloatEpsilons.rel : kDefaultDoubleEpsilons.rel;
}

// Gives each kind a bit of its own so that a mask can name a set of kinds: Int8 or UInt8 is 0x10 |
// 0x100 = 0x110. Codes outside the enumeration share bit 0x1.
uint32_t VariantValue::KindBit(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Null: return 0x2;
    case VariantKind::String: return 0x4;
    case VariantKind::Bool: return 0x8;
    case VariantKind::Int8: return 0x10;
    case VariantKind::Int16: return 0x20;
    case VariantKind::Long: return 0x40;
    case VariantKind::Int64: return 0x80;
    case VariantKind::UInt8: return 0x100;
    case VariantKind::UInt16: return 0x200;
    case VariantKind::ULong: return 0x400;
    case VariantKind::UInt64: return 0x800;
    case VariantKind::Float: return 0x1000;
    case VariantKind::Double: return 0x2000;
    case VariantKind::Error: return 0x4000;
    default: return 0x1;
    }
}

bool VariantValue::IsKindInSet(VariantKind kind, uint32_t mask)
{
    return (KindBit(kind) & mask) != 0;
}

// The state without the marks of the last store, but still with VariantChanged. The setters assign
// this back to state_ as their first step, so old marks cannot be mistaken for new ones.
uint32_t VariantValue::GetState() const
{
    return state_ & ~kStoreBits;
}

bool VariantValue::TextEquals(const wchar_t* text) const
{
    if (kind_ != VariantKind::String)
        return false;
    // A null pointer matches only absent text, while L"" matches both absent and empty text.
    // SetText relies on this to decide whether there is anything to store.
    if (text == nullptr)
        return !text_;
    if (!text_)
        return *text == L'\0';
    return text_.View() == text;
}

bool VariantValue::TextEqualsNoCase(const wchar_t* text) const
{
    if (kind_ != VariantKind::String)
        return false;
    // Here a null pointer counts as an empty text, so unlike in TextEquals it also matches a text
    // that is present but empty.
    const std::wstring_view given = text != nullptr ? std::wstring_view(text) : std::wstring_view();
    if (!text_)
        return given.empty();
    return EqualsNoCase(text_.View(), given);
}

// The state words must agree in full, so equal values with different change marks are not
// identical. A NaN is not identical even to itself, because Compare answers kNotComparable for it.
bool VariantValue::IsIdentical(const VariantValue& other) const
{
    return kind_ == other.kind_ && state_ == other.state_ && Compare(other) == 0;
}

int VariantValue::Sign(int defaultValue) const
{
    switch (GetStorage()) {
    case VariantStorage::Signed: return AsInt64() < 0 ? -1 : (AsInt64() > 0 ? 1 : 0);
    case VariantStorage::Unsigned: return bits_ != 0 ? 1 : 0;
    case VariantStorage::Double: {
        const double x = AsDouble();
        // NaN must be caught first: it fails both comparisons below and would come out as zero.
        if (std::isnan(x))
            return defaultValue;
        // DBL_MIN is the smallest normal double, so subnormal numbers such as 1e-310 count as
        // zero.
        if (x <= -DBL_MIN)
            return -1;
        return x >= DBL_MIN ? 1 : 0;
    }
    default: return defaultValue;
    }
}

bool VariantValue::ClearState()
{
    if (IsSharedNull() || state_ == 0)
        return false;
    state_ = 0;
    return true;
}

bool VariantValue::SetStateBits(uint32_t mask)
{
    // True only if some bit really changes, so a mask whose bits are all set already gives false.
    // ClearStateBits follows the same rule.
    if (IsSharedNull() || (state_ | mask) == state_)
        return false;
    state_ |= mask;
    return true;
}

bool VariantValue::ClearStateBits(uint32_t mask)
{
    if (IsSharedNull() || (state_ & ~mask) == state_)
        return false;
    state_ &= ~mask;
    return true;
}

bool VariantValue::ToggleStateBits(uint32_t mask)
{
    if (IsSharedNull() || mask == 0)
        return false;
    state_ ^= mask;
    return true;
}

// VariantChanged and VariantOutOfRange stay: the first belongs to the owner to clear, the second
// still describes the stored value.
bool VariantValue::ClearChangeBits()
{
    return ClearStateBits(VariantValueChanged | VariantKindChanged);
}

// The kind stays String and the text becomes absent, not empty. Only a text with characters marks
// a change, and the result reports whether the state word changed.
bool VariantValue::ClearText()
{
    if (IsSharedNull() || kind_ != VariantKind::String)
        return false;
    const uint32_t before = state_;
    if (!text_.empty())
        state_ |= kValueChange;
    FreeText();
    return state_ != before;
}

VariantError VariantValue::SetNull()
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    // Setting null on a value that is already null still drops the marks of the previous store.
    state_ = GetState();
    if (kind_ != VariantKind::Null) {
        FreeText();
        bits_ = 0;
        kind_ = VariantKind::Null;
        state_ |= kKindChange;
    }
    return VariantError::Ok;
}

// The common end of the numeric setters, which must already have refused the shared null and
// checked that the storage suits the kind. The changed argument counts only when the kind stays
// the same; a new kind is a change in itself.
VariantError VariantValue::StoreNumber(uint64_t bits, VariantKind kind, bool changed)
{
    state_ = GetState();
    if (kind == kind_) {
        if (changed)
            state_ |= kValueChange;
    } else {
        // Only a String value holds text, so it has to go when the kind turns into a number.
        FreeText();
        kind_ = kind;
        state_ |= kKindChange;
    }
    // The bits are written before the range check, which reads them. A value out of range is
    // therefore stored all the same, and the status only reports it.
    bits_ = bits;
    return CheckRange();
}

// Storing 200 as Int8 keeps 200 but sets VariantOutOfRange, as the limit is 127. The 64-bit kinds
// and Double cannot leave their range, and Bool and Error are not checked.
VariantError VariantValue::CheckRange()
{
    bool inside = true;
    switch (kind_) {
    case VariantKind::Int8: inside = AsInt64() >= INT8_MIN && AsInt64() <= INT8_MAX; break;
    case VariantKind::Int16: inside = AsInt64() >= INT16_MIN && AsInt64() <= INT16_MAX; break;
    case VariantKind::Long: inside = AsInt64() >= INT32_MIN && AsInt64() <= INT32_MAX; break;
    case VariantKind::UInt8: inside = bits_ <= UINT8_MAX; break;
    case VariantKind::UInt16: inside = bits_ <= UINT16_MAX; break;
    case VariantKind::ULong: inside = bits_ <= UINT32_MAX; break;
    case VariantKind::Float: {
        const double x = AsDouble();
        // NaN is accepted as a Float value, without asking the range test about it.
        inside = std::isnan(x) || IsInFloatRange(x);
        break;
    }
    default: break;
    }
    if (inside) {
        state_ &= ~VariantOutOfRange;
        return VariantError::Ok;
    }
    state_ |= VariantOutOfRange;
    return VariantError::OutOfRange;
}

VariantError VariantValue::SetInt64(int64_t value, VariantKind kind)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    // Bool and Error have signed storage as well, so they can be set through here.
    if (StorageOf(kind) != VariantStorage::Signed)
        return VariantError::UnsupportedKind;
    const uint64_t bits = static_cast<uint64_t>(value);
    return StoreNumber(bits, kind, bits != bits_);
}

VariantError VariantValue::SetUInt64(uint64_t value, VariantKind kind)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    if (StorageOf(kind) != VariantStorage::Unsigned)
        return VariantError::UnsupportedKind;
    return StoreNumber(value, kind, value != bits_);
}

// The kinds are compared before the old value is read, because the bits of an integer would make
// no sense as a double. As the new value is stored even within the tolerance, the next store is
// measured against it, and a series of tiny steps can drift far without being reported.
VariantError VariantValue::SetDouble(double value, VariantKind kind)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    if (StorageOf(kind) != VariantStorage::Double)
        return VariantError::UnsupportedKind;
    // A change within the tolerance is stored but not reported.
    const bool changed = kind == kind_ && CompareWithEpsilons(DoubleEpsilons(), AsDouble(), value) != 0;
    return StoreNumber(std::bit_cast<uint64_t>(value), kind, changed);
}

VariantError VariantValue::SetText(const wchar_t* text)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    state_ = GetState();
    if (kind_ == VariantKind::String) {
        // The same text leaves the block alone, and only the old store marks are gone. Setting L""
        // over absent text counts as the same, so the text stays absent.
        if (TextEquals(text))
            return VariantError::Ok;
        state_ |= kValueChange;
    } else {
        kind_ = VariantKind::String;
        state_ |= kKindChange;
    }
    // A null pointer makes the text absent, which is a change even if the old text was empty.
    if (text != nullptr)
        text_.Assign(text);
    else
        text_.Reset();
    return VariantError::Ok;
}

VariantError VariantValue::SetText(const std::wstring& text)
{
    if (IsSharedNull())
        return VariantError::SharedNull;
    state_ = GetState();
    if (kind_ == VariantKind::String) {
        if (text_ && text_.View() == text)
            return VariantError::Ok;
        // Absent and empty count as the same here, so nothing is stored or marked. When the kind
        // changes, though, an empty string gives an empty text, not an absent one.
        if (!text_ && text.empty())
            return VariantError::Ok;
        state_ |= kValueChange;
    } else {
        kind_ = VariantKind::String;
        state_ |= kKindChange;
    }
    text_.Assign(text);
    return VariantError::Ok;
}

// Not a plain three-way result: kNotComparable is positive, so callers must test for it before
// reading the sign. Two nulls are equal, and absent text compares equal to empty text.
int VariantValue::Compare(const VariantValue& other) const
{
    if (kind_ == VariantKind::Null)
        return other.kind_ == VariantKind::Null ? 0 : kNotComparable;
    if (other.kind_ == VariantKind::Null)
        return kNotComparable;
    if (kind_ == VariantKind::String) {
        if (other.kind_ != VariantKind::String)
            return kNotComparable;
        return CompareTexts(text_.View(), other.text_.View());
    }
    if (other.kind_ == VariantKind::String)
        return kNotComparable;

    // As in CompareAgainst, Float has to be taken out before the switch on storage, where it would
    // be handled as a Double.
    if (kind_ == VariantKind::Float)
        return CompareAgainst(FloatComparator(FloatFromDouble(AsDouble())), other);
    switch (GetStorage()) {
    case VariantStorage::Signed: return CompareAgainst(Int64Comparator(AsInt64()), other);
    case VariantStorage::Unsigned: return CompareAgainst(UInt64Comparator(bits_), other);
    case VariantStorage::Double: return CompareAgainst(DoubleComparator(AsDouble()), other);
    default: return kNotComparable;
    }
}

} // namespace zk
