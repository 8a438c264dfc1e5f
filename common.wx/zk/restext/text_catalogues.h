#pragma once

// Each catalogue unit defines one of these empty functions. The catalogues sit
// in a static library, whose members the linker takes only when something
// refers to them; the registry calls all of them, so every program that walks
// the registry holds every catalogue, also those whose texts no code names.
namespace zkx {

void LinkLibraryTexts();
void LinkBrandAndMenuTexts();
void LinkErrorTexts();
void LinkMessageTexts();
void LinkSetupTexts();
void LinkLogTexts();
void LinkMessageBoxTexts();
void LinkConnectionToolTipTexts();
void LinkAboutTexts();

inline void LinkTextCatalogues()
{
    LinkLibraryTexts();
    LinkBrandAndMenuTexts();
    LinkErrorTexts();
    LinkMessageTexts();
    LinkSetupTexts();
    LinkLogTexts();
    LinkMessageBoxTexts();
    LinkConnectionToolTipTexts();
    LinkAboutTexts();
}

} // namespace zkx

namespace zkx::texts::application {

// The domain that several catalogues fill.
inline constexpr wchar_t kDomain[] = L"Application";

} // namespace zkx::texts::application
