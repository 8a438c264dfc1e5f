/*
 * Builds the file filter patterns and the control rule that depend on the brand. FromCurrentTexts
 * takes a snapshot of the brand texts, and the filter functions work on that copy, so a later
 * change of the texts does not reach it. BuildAllFilesFilter joins the pieces with semicolons and
 * takes its scope part from GetScopeFileFilter.
 */
#include "app/model/brand_file_texts.h"

#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/wide_text/wide_text_change.h"

namespace app {
namespace {

// The one vendor whose recordings also carry their own extension.
constexpr wchar_t kScopeExtensionVendor[] = L"Halvet";
constexpr wchar_t kVendorScopePattern[] = L";*.DRAVIKScope";
// The one vendor that keeps manual control of its drives from the lower levels.
constexpr wchar_t kControlFromOemVendor[] = L"kelvash";
constexpr int kControlLevel = 3;

// ";*.ext" for a brand extension that is set, nothing for an empty one.
std::wstring OptionalPattern(const std::wstring& extension)
{
    return extension.empty() ? std::wstring() : L";*." + extension;
}

} // namespace

BrandFileTexts BrandFileTexts::FromCurrentTexts()
{
    namespace brand = zkx::texts::brand;
    BrandFileTexts texts;
    texts.name_ = brand::Name.GetText();
    texts.vendor_ = brand::Vendor.GetText();
    texts.files_ = brand::Files.GetText();
    texts.fileExtension_ = brand::FileExtension.GetText();
    texts.motorFiles_ = brand::Motorfiles.GetText();
    texts.motorFileExtension_ = brand::MotorFileExtension.GetText();
    texts.scopeFiles_ = brand::ScopeFiles.GetText();
    texts.scopeFileExtension_ = brand::ScopeFileExtension.GetText();
    texts.downloadFiles_ = brand::DownloadFiles.GetText();
    texts.downloadFileExtension_ = brand::DownloadFileExtension.GetText();
    texts.files2_ = brand::Files2.GetText();
    texts.fileExtension2_ = brand::FileExtension2.GetText();
    texts.files3_ = brand::Files3.GetText();
    texts.fileExtension3_ = brand::FileExtension3.GetText();
    return texts;
}

std::wstring GetScopeFileFilter(const BrandFileTexts& brand)
{
    // Starts with a bare extension because the caller puts "*." in front: "rec" stays "rec", or
    // becomes "rec;*.DRAVIKScope" for the one vendor.
    std::wstring filter = brand.scopeFileExtension_;
    if (brand.vendor_ == kScopeExtensionVendor)
        filter += kVendorScopePattern;
    return filter;
}

std::wstring GetScopeFileFilter()
{
    return GetScopeFileFilter(BrandFileTexts::FromCurrentTexts());
}

std::wstring BuildAllFilesFilter(int accessLevel, const BrandFileTexts& brand)
{
    const std::wstring products = OptionalPattern(brand.fileExtension2_) + OptionalPattern(brand.fileExtension3_);
    const std::wstring head = L"*." + brand.fileExtension_ + L";*." + brand.motorFileExtension_;
    const std::wstring scope = L";*." + GetScopeFileFilter(brand);
    // With the extensions inv, mot, rec, p2 for a second product and dl for downloads, this branch
    // gives "*.inv;*.mot;*.p2;*.rec" and the other "*.inv;*.mot;*.rec;*.p2;*.dl": the scope and
    // product parts also swap places.
    if (accessLevel <= zk::kAccessUser)
        return head + products + scope;
    return head + scope + products + L";*." + brand.downloadFileExtension_;
}

bool BrandOffersControl(const std::wstring& vendor, int accessLevel)
{
    // Lowered in a copy because the constant is lower case. For that vendor level 2 gives false
    // and level 3 true.
    std::wstring lower = vendor;
    zk::ToLowerRange(lower, 0, lower.size());
    return lower != kControlFromOemVendor || accessLevel >= kControlLevel;
}

} // namespace app
