#pragma once

#include "model/document_shell.h"

namespace zkx {

// The busy cursor of the document's shell from here to the end of the scope.
class DocumentBusyScope {
public:
    explicit DocumentBusyScope(DocumentShell& shell) : shell_(shell) { shell_.SetBusy(true); }
    ~DocumentBusyScope() { shell_.SetBusy(false); }
    DocumentBusyScope(const DocumentBusyScope&) = delete;
    DocumentBusyScope& operator=(const DocumentBusyScope&) = delete;

private:
    DocumentShell& shell_;
};

} // namespace zkx
