#include "zkx/docview/document.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(Document, wxDocument);

Document::Document() : wxDocument(nullptr) {}

} // namespace zkx
