#pragma once

// The form of a typed value, never its size: which characters may be typed
// into a field at all, and whether a whole text has the form of a value of
// the kind. Limits belong to the value check that follows.

#include <memory>
#include <string_view>

namespace zk {

// Accepts every character and every text, the empty one included.
class SyntaxChecker {
public:
    virtual ~SyntaxChecker() = default;
    virtual bool IsValidChar(wchar_t c) const;
    virtual bool IsValidText(std::wstring_view text) const;
    virtual std::unique_ptr<SyntaxChecker> Clone() const;
};

// An optional sign, digits with one optional '.' or ',', an optional
// exponent: "5", "+0.5", "1.", ",5", "2.5E-3"; never "", ".", "1e" or "1 ".
class SyntaxCheckerDouble : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

// Digits only, at least one.
class SyntaxCheckerUnsignedDecimal : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

// Hexadecimal digits only, at least one, no prefix.
class SyntaxCheckerHex : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

// "0x"/"0X" and hexadecimal digits, or digits only; no sign anywhere.
class SyntaxCheckerUnsignedInt : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

} // namespace zk
