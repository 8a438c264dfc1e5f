/*
 * Implements the texts: construction cleans the key and registers the object, and reads return the
 * translation or the default. One shared lock guards the translation, the only member that changes
 * after construction. The Format methods copy the current wording under that lock and fill in the
 * arguments after it is released.
 */
#include "zk/restext/res_text.h"

#include "zk/restext/res_text_registry.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace zkx {
namespace {

// One lock for the translations of all texts: a language change writes
// thousands of them, readers take it shared and only for the copy.
std::shared_mutex& TranslationGuard()
{
    // Created on first use, so a text may be read from a static initialiser of any unit.
    static std::shared_mutex guard;
    return guard;
}

// Removes every "&", doubled ones too: "A && B" becomes "A  B" with two blanks.
std::wstring WithoutMnemonics(std::wstring_view key)
{
    std::wstring stripped(key);
    std::erase(stripped, L'&');
    return stripped;
}

} // namespace

ResText::ResText(std::wstring_view domain, std::wstring_view key, std::wstring_view defaultText)
    : domain_(domain), key_(WithoutMnemonics(key)), defaultText_(defaultText)
{
    // Comes after the members are set because the index keeps a view of the key. GetType would
    // still answer "Text" here, even for a button.
    RegisterResText(*this);
}

std::wstring ResText::GetTranslation() const
{
    const std::shared_lock lock(TranslationGuard());
    return translation_;
}

bool ResText::HasTranslation() const
{
    const std::shared_lock lock(TranslationGuard());
    return !translation_.empty();
}

std::wstring ResText::GetText() const
{
    const std::shared_lock lock(TranslationGuard());
    // An empty translation counts as none. Test and copy share one lock, so no change can fall
    // between them.
    return translation_.empty() ? defaultText_ : translation_;
}

void ResText::SetTranslation(std::wstring_view translation)
{
    // Copying before locking keeps the allocation out of the lock. The lock is declared last and
    // so released first, and the old wording is freed after that.
    std::wstring copy(translation);
    const std::unique_lock lock(TranslationGuard());
    translation_.swap(copy);
}

void ResText::ClearTranslation()
{
    std::wstring old;
    const std::unique_lock lock(TranslationGuard());
    translation_.swap(old);
}

std::wstring ResText::GetType() const { return L"Text"; }
std::wstring ResTextButton::GetType() const { return L"Button"; }
std::wstring ResTextMenu::GetType() const { return L"Menu"; }
std::wstring ResTextStatus::GetType() const { return L"Status"; }
std::wstring ResTextError::GetType() const { return L"Error"; }

std::wstring ResText::Format1(std::wstring_view arg1) const
{
    const std::wstring_view args[] = {arg1};
    // The temporary from GetText lives until the call returns, so the view of it stays valid.
    return FillPlaceholders(GetText(), args);
}

std::wstring ResText::Format2(std::wstring_view arg1, std::wstring_view arg2) const
{
    const std::wstring_view args[] = {arg1, arg2};
    return FillPlaceholders(GetText(), args);
}

std::wstring ResText::Format3(std::wstring_view arg1, std::wstring_view arg2, std::wstring_view arg3) const
{
    const std::wstring_view args[] = {arg1, arg2, arg3};
    return FillPlaceholders(GetText(), args);
}

std::wstring ResText::Format4(std::wstring_view arg1, std::wstring_view arg2, std::wstring_view arg3,
                              std::wstring_view arg4) const
{
    const std::wstring_view args[] = {arg1, arg2, arg3, arg4};
    return FillPlaceholders(GetText(), args);
}

std::wstring FillPlaceholders(std::wstring_view text, std::span<const std::wstring_view> args)
{
    std::wstring filled;
    filled.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t dollar = text.find(L'$', pos);
        if (dollar == std::wstring_view::npos || dollar + 1 == text.size()) {
            filled.append(text.substr(pos));
            break;
        }
        filled.append(text.substr(pos, dollar - pos));
        const wchar_t digit = text[dollar + 1];
        // Only one digit is read: "$12" fills "$1" and leaves the "2". Zero means no placeholder.
        const size_t number = digit >= L'1' && digit <= L'4' ? static_cast<size_t>(digit - L'0') : 0;
        if (number != 0 && number <= args.size()) {
            filled.append(args[number - 1]);
            pos = dollar + 2;
        } else {
            filled.push_back(L'$');
            // Steps over the "$" alone, so in "$$1" the second one still starts a placeholder.
            pos = dollar + 1;
        }
    }
    return filled;
}

} // namespace zkx

std::wstring ResTextSetup::GetType() const { return L"Setup"; }
