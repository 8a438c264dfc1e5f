#pragma once

#include <wx/string.h>

#include <chrono>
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
    // The port StartLink started, or empty.
    const wxString& GetStartedPort() const { return startedPort_; }

    // Starts connecting to the port and returns at once: the drive is asked
    // while the caller goes on. Connect to the same port then only waits.
    void StartLink(const wxString& portString);
    // Asks for a port over parent when the string is empty (the choice is
    // written back), connects unless StartLink did so and waits for the
    // drive's identification, up to the connect time of the port from the
    // link's start, handling the replies meanwhile. A connect that fails or
    // brings no identification is reported with the port's connect error;
    // false then, and when no port was chosen or no link could start.
    bool Connect(wxWindow* parent, wxString& portString);

private:
    std::unique_ptr<DravikDeviceDocument> document_;
    wxString startedPort_;
    bool linkStarted_ = false;
    std::chrono::steady_clock::time_point startedAt_;
};
