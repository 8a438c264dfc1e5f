#pragma once

// What the probes that connect a document share: the Dravik document whose
// communication thread runs over the probe's link settings, and the main
// window's part, which reads a newly identified drive as the program does.

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_connection.h"
#include "model/main_window_requests.h"

#include <wx/event.h>

#include <string>

namespace zkprobe {

class ProbeLink : public dravik::DravikDriveLink {
public:
    ProbeLink(dravik::DravikDocumentCore& core, ZIV::ZivLinkSettings settings)
        : DravikDriveLink(core), settings_(std::move(settings))
    {
    }
    bool MakeComThread() override;

private:
    ZIV::ZivLinkSettings settings_;
};

class LinkedDravikDocument : public dravik::DravikDocumentCore {
public:
    LinkedDravikDocument(zkx::DocumentShell& shell, ZIV::ZivLinkSettings settings) : DravikDocumentCore(shell, nullptr)
    {
        UseDravikLink(std::make_unique<ProbeLink>(*this, std::move(settings)));
    }
};

// Installed while it lives. The read runs once the reply that asked for it
// has been handled, as the main window's queued command runs it, so the
// document must still be there then. Another drive on the port is not
// followed.
class ReadingMainWindow : public zkx::MainWindowRequests, public wxEvtHandler {
public:
    void RequestReadParameters(zkx::InverterDocumentCore& document) override;
    void RequestDeviceConnect(const std::wstring&) override {}

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

} // namespace zkprobe
