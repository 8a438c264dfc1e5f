#pragma once

#include <wx/string.h>

#include <memory>

class DravikDeviceDocument;
class wxWindow;

// A drive's document that a device job makes for itself: ready from the
// start (so the connect does not start the main window's read), never in
// the document manager, never shown, deleted with this object on every
// path. GUI thread only.
class TemporaryDeviceDocument {
public:
    TemporaryDeviceDocument();
    ~TemporaryDeviceDocument();
    TemporaryDeviceDocument(const TemporaryDeviceDocument&) = delete;
    TemporaryDeviceDocument& operator=(const TemporaryDeviceDocument&) = delete;

    DravikDeviceDocument& Get() const { return *document_; }

    // Asks for a port over parent when the string is empty (the choice is
    // written back), connects and waits for the drive's identification, up
    // to the connect time of the port, handling the replies meanwhile. A
    // connect that fails or brings no identification is reported with the
    // port's connect error; false then, and when no port was chosen.
    bool Connect(wxWindow* parent, wxString& portString);

private:
    std::unique_ptr<DravikDeviceDocument> document_;
};
