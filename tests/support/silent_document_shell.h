#pragma once

#include "model/detached_document_shell.h"

#include <vector>

namespace zktest {

// A document shell for runs without windows: no views, every question
// cancelled, the differing data sets too, events dropped.
class SilentDocumentShell : public zkx::DetachedDocumentShell {
public:
    int ShowDifferentValuesDialog(zk::WindowHandle, const std::vector<zkx::NativeID>&) override
    {
        return zk::message_id::kCancel;
    }
};

} // namespace zktest
