#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zkx {

// A user-visible text: its domain (section), key and English default, and the
// translation that the language tables load. Every object registers itself on
// construction, so a static text is known to the registry before main runs.
// Texts are registered by address: they are never copied or moved.
//
// Any thread may read and format a text. Only the language tables change
// translations, on the GUI thread; a reader sees each text either before or
// after its change, never half of one, so wording is copied out, not lent.
class ResText {
public:
    // The key is stored without any "&", so tables and references name it
    // without the mnemonic.
    ResText(std::wstring_view domain, std::wstring_view key, std::wstring_view defaultText);
    ResText(const ResText&) = delete;
    ResText& operator=(const ResText&) = delete;
    virtual ~ResText() = default;

    // The "Text Type" column of the language tables; part of every lookup.
    virtual std::wstring GetType() const;

    const std::wstring& GetDomain() const { return domain_; }
    const std::wstring& GetKey() const { return key_; }
    const std::wstring& GetDefaultText() const { return defaultText_; }
    std::wstring GetTranslation() const;
    bool HasTranslation() const;

    // The translation when there is one, else the default text.
    std::wstring GetText() const;

    // The current wording with "$1".."$N" filled in.
    std::wstring Format1(std::wstring_view arg1) const;
    std::wstring Format2(std::wstring_view arg1, std::wstring_view arg2) const;
    std::wstring Format3(std::wstring_view arg1, std::wstring_view arg2, std::wstring_view arg3) const;
    std::wstring Format4(std::wstring_view arg1, std::wstring_view arg2, std::wstring_view arg3,
                         std::wstring_view arg4) const;

    // Written only by the language-table loader.
    void SetTranslation(std::wstring_view translation);
    void ClearTranslation();

private:
    const std::wstring domain_;
    const std::wstring key_;
    std::wstring translation_;
    const std::wstring defaultText_;
};

// A button label: the label is the default text, and without its "&" the key.
class ResTextButton : public ResText {
public:
    ResTextButton(std::wstring_view domain, std::wstring_view label) : ResText(domain, label, label) {}
    std::wstring GetType() const override;
};

class ResTextMenu : public ResText {
public:
    using ResText::ResText;
    std::wstring GetType() const override;
};

class ResTextStatus : public ResText {
public:
    using ResText::ResText;
    std::wstring GetType() const override;
};

// Error messages; the default text begins with the error number.
class ResTextError : public ResText {
public:
    using ResText::ResText;
    std::wstring GetType() const override;
};

// Replaces each "$1".."$N" (N = args.size(), at most 4) of the text once, left
// to right. Text that an argument brings in is never searched again, so a file
// name holding "$2" survives as it is. Any other "$" stays.
std::wstring FillPlaceholders(std::wstring_view text, std::span<const std::wstring_view> args);

} // namespace zkx

// Installer texts: registered so the language tables carry them, never shown.
class ResTextSetup : public zkx::ResText {
public:
    using ResText::ResText;
    std::wstring GetType() const override;
};
