/*
 * Keeps one process-wide pointer that each installation sets and later puts back, so nested
 * installations must end in reverse order of their creation.
 */
#include "model/main_window_requests.h"

namespace zkx {

namespace {

// Returns a reference so that the installation's constructor and destructor can assign through it.
MainWindowRequests*& Installed()
{
    static MainWindowRequests* requests = nullptr;
    return requests;
}

} // namespace

MainWindowRequests* CurrentMainWindowRequests()
{
    return Installed();
}

MainWindowRequestsInstallation::MainWindowRequestsInstallation(MainWindowRequests& requests)
    : previous_(Installed())
{
    Installed() = &requests;
}

MainWindowRequestsInstallation::~MainWindowRequestsInstallation()
{
    Installed() = previous_;
}

} // namespace zkx
