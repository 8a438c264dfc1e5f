#pragma once

#include <cstdint>

namespace zk {

// Low byte: how the value is stored; next byte: the type it stands for.
enum class VariantKind : uint32_t {
    Null = 0x0000,
    Int64 = 0x0001,
    UInt64 = 0x0002,
    Double = 0x0003,
    String = 0x0004,
    Bool = 0x0101,
    Int8 = 0x0201,
    UInt8 = 0x0202,
    Int16 = 0x0301,
    UInt16 = 0x0302,
    Long = 0x0401,
    ULong = 0x0402,
    Float = 0x0403,
    Error = 0x1001,
};

enum class VariantStorage : uint32_t {
    None = 0,
    Signed = 1,
    Unsigned = 2,
    Double = 3,
    Text = 4,
};

constexpr VariantStorage StorageOf(VariantKind kind)
{
    return static_cast<VariantStorage>(static_cast<uint32_t>(kind) & 0xFF);
}

// The status of every store and conversion.
enum class VariantError : int {
    Ok = 0,
    TrailingCharacters = 1,  // strict parse: characters after the number, or no number
    EmptyText = 2,           // strict parse: absent or empty text
    UnsupportedKind = 3,
    NullValue = 4,
    OutOfRange = 5,
    NotConvertible = 6,      // the text conversion reported a range error
    SharedNull = 7,          // the target is VariantNull, or the assignment mode refuses
};

// A text read as a number kind that gave no number (none, something after
// it, beyond the range of a double), and so no value.
inline bool IsUnreadText(VariantError error)
{
    return error == VariantError::TrailingCharacters || error == VariantError::EmptyText ||
           error == VariantError::NotConvertible;
}

// Bits of the state word. All other bits belong to the owner.
inline constexpr uint32_t VariantChanged = 0x100;       // sticky until the owner clears it
inline constexpr uint32_t VariantOutOfRange = 0x200;    // outside the declared range of the kind
inline constexpr uint32_t VariantValueChanged = 0x400;  // the last store changed value or kind
inline constexpr uint32_t VariantKindChanged = 0x800;   // the last store changed the kind

// The answer of every comparison whose operands cannot be ordered
// (null against a value, text against a number, any NaN).
inline constexpr int kNotComparable = 0x7FFFFFFF;

} // namespace zk
