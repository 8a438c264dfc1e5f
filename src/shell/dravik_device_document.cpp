/*
 * Hands opening, saving and the question before closing to the document core.
 */
#include "shell/dravik_device_document.h"

#include "documents/device_close_question.h"

wxIMPLEMENT_DYNAMIC_CLASS(DravikDeviceDocument, DravikDocument);

DravikDeviceDocument::DravikDeviceDocument()
{
    // Set on construction, so the core knows it before any path is opened.
    DravikCore().DravikFeatures().SetDeviceDocument(true);
}

bool DravikDeviceDocument::OnOpenDocument(const wxString& path)
{
    return DravikCore().Opening().OpenDevicePath(path.ToStdWstring());
}

bool DravikDeviceDocument::OnSaveDocument(const wxString& path)
{
    return DravikCore().Opening().SaveParameterFile(path.ToStdWstring());
}

bool DravikDeviceDocument::OnSaveModified()
{
    // False makes the document view framework keep the document open.
    return MayCloseDeviceDocument(DravikCore());
}
