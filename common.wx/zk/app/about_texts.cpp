/*
 * Defines the About dialog's texts, each from the shared domain, a key and English wording in
 * which $1 to $3 mark the places for values.
 */
#include "zk/app/about_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx::texts::about {

constexpr wchar_t kDomain[] = L"About";

ResText Title(kDomain, L"Title", L"About $1");
ResText Version(kDomain, L"Version", L"$1\nVersion $2 (Build $3)");
ResText Description(kDomain, L"Description",
                    L"A desktop engineering tool for drive-integrated frequency inverters of the Dravik and Solvane "
                    L"families.");
ResText Copyright(kDomain, L"Copyright", L"Copyright \u00A9 $1. All rights reserved.");
ResText VersionUnavailable(kDomain, L"VersionUnavailable", L"Version not available!");
ResText BuildUnavailable(kDomain, L"BuildUnavailable", L"Build number not available!");

} // namespace zkx::texts::about

// Empty on purpose: a call to it makes the linker take this object, with the texts above, out of a
// static library.
void zkx::LinkAboutTexts() {}
