#pragma once

// What a document asks of the main window that shows it: the parameter read
// once a drive is identified, and a new document for a port on which another
// drive answered. The program installs the toolkit's answer; tests install
// a fake, so the road from connecting to ready runs headless.

#include <string>

namespace zkx {

class InverterDocumentCore;

class MainWindowRequests {
public:
    virtual ~MainWindowRequests() = default;
    // Menu command 6003 for the document.
    virtual void RequestReadParameters(InverterDocumentCore& document) = 0;
    // The command "deviceconnect" with a port string.
    virtual void RequestDeviceConnect(const std::wstring& portString) = 0;
};

// The installed requests; none answers nothing (a run without a main window).
MainWindowRequests* CurrentMainWindowRequests();
// Installs requests for as long as the object lives; the previous ones come
// back when it goes. GUI thread only.
class MainWindowRequestsInstallation {
public:
    explicit MainWindowRequestsInstallation(MainWindowRequests& requests);
    MainWindowRequestsInstallation(const MainWindowRequestsInstallation&) = delete;
    MainWindowRequestsInstallation& operator=(const MainWindowRequestsInstallation&) = delete;
    ~MainWindowRequestsInstallation();

private:
    MainWindowRequests* previous_;
};

} // namespace zkx
