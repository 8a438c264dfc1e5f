/*
 * Defines the Dravik document's message texts, each found by domain and key, with an English
 * wording in which $1 marks an argument.
 */
#include "drives/dravik/document/dravik_document_texts.h"

namespace zkx::texts::dravik_document {

constexpr wchar_t kDomain[] = L"Document";

ResText FormulaCycle(kDomain, L"FormulaCycle", L"Formula of $1 depends on itself.");
ResText LutValueOutOfRange(kDomain, L"LutValueOutOfRange",
                           L"The lookup table was not sent: the value of $1 is beyond a single float's range.");

} // namespace zkx::texts::dravik_document
