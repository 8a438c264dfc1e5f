// The oscilloscope data sets inside the document files.

#include "model/inverter_document_core.h"

namespace zkx {

// The document keeps no oscilloscope data set yet: a file's "ScopeRoot" and
// "InternalScopeRoot" elements are left unread, so it reads as parameters only.
bool InverterDocumentCore::ReadScopeElements(const zk::XmlTreeNode&)
{
    return true;
}

// Without data sets there is no finished recording to keep.
bool InverterDocumentCore::AppendRecordedScopes(zk::XmlTreeNode&) const
{
    return true;
}

} // namespace zkx
