#pragma once

#include "model/main_window_requests.h"

class MainFrame;

// A document's requests reach the main window that shows it as posted
// commands, so they run after the document's own handling has returned.
class ProgramMainWindowRequests : public zkx::MainWindowRequests {
public:
    // Menu command 6003, naming the document.
    void RequestReadParameters(zkx::InverterDocumentCore& document) override;
    // "deviceconnect(<port>)" to the window of the document on that port,
    // else to the first main window that shows a document.
    void RequestDeviceConnect(const std::wstring& portString) override;
};

// The main window whose document is this core, or null.
MainFrame* FindMainFrameOf(const zkx::InverterDocumentCore& document);
