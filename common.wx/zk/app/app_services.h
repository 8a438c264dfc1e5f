#pragma once

#include "zk/message/message_style.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// A window of the toolkit, opaque to the layers without one.
using WindowHandle = void*;

// What the foundation asks of the running application: its command-line
// switches, its name, the log and the message box. The program installs its
// toolkit implementation at start; tests install a recording one, so code
// that reports to the user runs headless.
class AppServices {
public:
    virtual ~AppServices() = default;

    // -w: log lines go to the log file only, not to the console.
    virtual bool IsWarningsOnly() const = 0;
    // -q: no message boxes.
    virtual bool IsQuiet() const = 0;
    // "serial.ziv:" and the value of -i.
    virtual std::wstring GetBatchInterface() const = 0;
    virtual std::wstring GetDisplayName() const = 0;

    // Writes one line to the log and marks the run as failed.
    virtual void LogError(std::wstring_view line) = 0;
    // Shows the program's error box over parent (or none) and answers the id
    // of the button that ended it.
    virtual int ShowMessageBox(WindowHandle parent, std::wstring_view message, MessageStyle style) = 0;
};

// The installed services; without any, headless ones that write errors to
// standard error and show no box.
AppServices& CurrentAppServices();
// Installs services for as long as the object lives; the previous ones come
// back when it goes. Used on the GUI thread at start and in tests.
class AppServicesInstallation {
public:
    explicit AppServicesInstallation(AppServices& services);
    AppServicesInstallation(const AppServicesInstallation&) = delete;
    AppServicesInstallation& operator=(const AppServicesInstallation&) = delete;
    ~AppServicesInstallation();

private:
    AppServices* previous_;
};

// The program's usual way to report a failure: logged as an error, then shown
// in the error box unless the run is quiet.
void ReportError(WindowHandle parent, std::wstring_view message);

} // namespace zk
