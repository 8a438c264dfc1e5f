/*
 * Defines the message for a self-dependent formula; $1 holds a name's place.
 */
#include "drives/dravik/dravik_document_texts.h"

namespace zkx::texts::dravik_document {

constexpr wchar_t kDomain[] = L"Document";

ResText FormulaCycle(kDomain, L"FormulaCycle", L"Formula of $1 depends on itself.");

} // namespace zkx::texts::dravik_document
