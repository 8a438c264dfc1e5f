#pragma once

#include <string>
#include <vector>

namespace zk {

// Where the language tables show their errors: the window layer shows them
// in the message box, tests record them.
class LanguageMessages {
public:
    virtual ~LanguageMessages() = default;
    // details: none, or the problems listed below the text.
    virtual void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) = 0;
};

inline constexpr wchar_t kTextTable[] = L"text.csv";
inline constexpr wchar_t kCustomTextTable[] = L"customtext.csv";
inline constexpr wchar_t kBrandTable[] = L"brand.csv";

void ClearBrandTranslations();
void ClearOtherTranslations();

// The language tables of one resources folder and the language last read
// from them. GUI thread only.
class LanguageTables {
public:
    explicit LanguageTables(std::wstring resourcesDir);

    std::vector<std::wstring> ListLanguageColumns(const std::wstring& table) const;
    // The matching entry with its name and code in lower case (the file
    // path keeps its case), or "" after reporting E10100 unless optional.
    std::wstring MatchLanguage(const std::wstring& code, const std::wstring& table, bool optional,
                               LanguageMessages& messages) const;
    // Custom tables override translations silently and add texts no code declares.
    bool ReadLanguageFile(const std::wstring& entry, bool custom, LanguageMessages& messages);
    void CheckApplicationTexts(const std::wstring& entry, LanguageMessages& messages) const;
    void CheckBrandTexts(const std::wstring& entry, LanguageMessages& messages) const;

    // True when the text and the brand tables were both read.
    bool LoadLanguage(const std::wstring& code, LanguageMessages& messages);
    // The brand texts for the current language, before the settings exist.
    void LoadBrandTexts(LanguageMessages& messages);

    const std::wstring& GetCurrentLanguage() const { return code_; }
    const std::wstring& GetCurrentLanguageName() const { return name_; }

private:
    std::wstring resourcesDir_;
    std::wstring code_ = L"en_US";
    std::wstring name_ = L"English (United States)";
};

// The tables in the resources folder beside the program.
LanguageTables& TheLanguageTables();

} // namespace zk
