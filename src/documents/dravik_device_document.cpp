#include "documents/dravik_device_document.h"

#include "documents/device_close_question.h"

wxIMPLEMENT_DYNAMIC_CLASS(DravikDeviceDocument, DravikDocument);

namespace {

// The core of a document that stands for a drive, not for a document file.
class DeviceDocumentCore : public dravik::DravikDocumentCore {
public:
    using DravikDocumentCore::DravikDocumentCore;
    bool IsDeviceDocument() const override { return true; }
};

} // namespace

DravikDeviceDocument::DravikDeviceDocument()
    : DravikDocument([](zkx::DocumentShell& shell) { return std::make_unique<DeviceDocumentCore>(shell); })
{
}

bool DravikDeviceDocument::OnSaveModified()
{
    return MayCloseDeviceDocument(DravikCore());
}
