#pragma once

// What the probes that connect a Dravik document share: the document whose
// communication thread runs over the probe's link settings, and the main
// window's part, which reads a newly identified drive's values.

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_connection.h"
#include "model/main_window_requests.h"

#include <string>

namespace zkprobe {

class LinkedDravikDocument : public dravik::DravikDocumentCore {
public:
    LinkedDravikDocument(zkx::DocumentShell& shell, ZIV::ZivLinkSettings settings)
        : DravikDocumentCore(shell, nullptr), settings_(std::move(settings))
    {
    }
    bool MakeComThread() override;

private:
    ZIV::ZivLinkSettings settings_;
};

// Installed while it lives. Another drive on the port is not followed.
class ReadingMainWindow : public zkx::MainWindowRequests {
public:
    void RequestReadParameters(zkx::InverterDocumentCore& document) override;
    void RequestDeviceConnect(const std::wstring&) override {}

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

} // namespace zkprobe
