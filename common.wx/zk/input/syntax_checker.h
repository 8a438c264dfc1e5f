#pragma once

// The form of a typed value, never its size: which characters may be typed
// into a field at all, and whether a whole text has the form of a value of
// the kind. Limits belong to the value check that follows.

#include <cstdint>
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

// An optional sign and digits up to the end: "-12", "+7", "007".
class SyntaxCheckerDecimal : public SyntaxChecker {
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

// "0x"/"0X" and hexadecimal digits, or the decimal form with its optional
// sign; never a sign with the prefix ("-0x1", "0x-1").
class SyntaxCheckerInt : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

// The text of a field that shows its value in hexadecimal: hexadecimal
// digits with an optional "0x" prefix or "h" suffix ("1A", "0x1A", "001Ah").
// Whether the digits fit the value is the conversion's question.
class SyntaxCheckerHexField : public SyntaxChecker {
public:
    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;
};

// A clock time "h:mm", read in fields of one to three digits '0'-'9' that
// are checked against their maximum after the second and third digit, so
// "7:5" and "012:30" (hour 12) have the form.
class SyntaxCheckerTime : public SyntaxChecker {
public:
    enum Flags : uint32_t {
        kAmPm = 1,          // an "am"/"pm" suffix after hours 1 to 12
        k24Hours = 2,       // hours up to 23, else up to 12
        kSeconds = 4,       // ":ss"
        kMilliseconds = 8,  // ":ss" and ":ss.mmm"
    };

    explicit SyntaxCheckerTime(uint32_t flags) : flags_(flags) {}
    uint32_t GetFlags() const { return flags_; }

    bool IsValidChar(wchar_t c) const override;
    bool IsValidText(std::wstring_view text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;

private:
    uint32_t flags_;
};

} // namespace zk
