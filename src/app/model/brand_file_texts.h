#pragma once

#include <string>

namespace app {

// The brand texts that name the program's document files, copied out of the
// section "Brand" so the filter and template rules are pure functions of them.
struct BrandFileTexts {
    std::wstring name_;                   // Name
    std::wstring vendor_;                 // Vendor
    std::wstring files_;                  // files
    std::wstring fileExtension_;          // FileExtension
    std::wstring motorFiles_;             // motorfiles
    std::wstring motorFileExtension_;     // MotorFileExtension
    std::wstring scopeFiles_;             // ScopeFiles
    std::wstring scopeFileExtension_;     // ScopeFileExtension
    std::wstring downloadFiles_;          // DownloadFiles
    std::wstring downloadFileExtension_;  // DownloadFileExtension
    std::wstring files2_;                 // Files2: Product2 exists when not empty
    std::wstring fileExtension2_;         // FileExtension2
    std::wstring files3_;                 // Files3: Product3 exists when not empty
    std::wstring fileExtension3_;         // FileExtension3

    // The texts as the brand table (or their defaults) give them now.
    static BrandFileTexts FromCurrentTexts();
};

// The oscilloscope extensions without the leading "*.": the scope extension,
// and ";*.DRAVIKScope" after it under the vendor "Halvet" (exactly).
std::wstring GetScopeFileFilter(const BrandFileTexts& brand);
std::wstring GetScopeFileFilter();

// The all-files template's filter at an access level: the download files
// join from level 3 on.
std::wstring BuildAllFilesFilter(int accessLevel, const BrandFileTexts& brand);

// Under the vendor "kelvash" (any case) the Control task and tool wait for
// access level 3; every other brand offers them at once.
bool BrandOffersControl(const std::wstring& vendor, int accessLevel);

} // namespace app
