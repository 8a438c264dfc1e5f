#pragma once

#include "zk/message/message_style.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// A window of the toolkit, opaque to the layers without one.
using WindowHandle = void*;

// What a user may see and change; the names are the texts of the section
// "AccessLevel".
enum AccessLevel : int {
    kAccessMmi = 1,
    kAccessUser = 2,
    kAccessOem = 3,
    kAccessApplication = 4,
    kAccessDeveloper = 5,
};

// A run starts at User; the levels from User to Developer can be chosen.
inline constexpr int kStartAccessLevel = kAccessUser;
constexpr bool IsSettableAccessLevel(int level)
{
    return level >= kAccessUser && level <= kAccessDeveloper;
}

// What the foundation asks of the running application: its command-line
// switches, its name, its access level, the log, the message box and the GUI
// thread. The program installs its toolkit implementation at start; tests
// install a recording one, so code that reports to the user runs headless.
// Every member may be called from any thread unless it says otherwise.
class AppServices {
public:
    virtual ~AppServices() = default;

    // -w: log lines go to the log file only, not to the console.
    virtual bool IsWarningsOnly() const = 0;
    // -q: no message boxes.
    virtual bool IsQuiet() const = 0;
    // -b: a batch run, which nobody watches.
    virtual bool IsBatchMode() const = 0;
    // "serial.ziv:" and the value of -i.
    virtual std::wstring GetBatchInterface() const = 0;
    virtual std::wstring GetDisplayName() const = 0;
    // The automatic serial port kind is switched off in the whole program.
    virtual bool IsSerialAutoEnabled() const { return false; }

    // The level every access check compares with; kStartAccessLevel at start.
    virtual int GetAccessLevel() const = 0;
    // The highest level this run may choose.
    virtual int GetMaxAccessLevel() const { return kAccessDeveloper; }
    // Takes a settable level and keeps it for the next run; false, and the
    // level unchanged, for any other.
    virtual bool SetAccessLevel(int level) = 0;

    // The full path of a file in the "developer" folder beside the program.
    virtual std::wstring GetDeveloperPath(std::wstring_view fileName) const = 0;

    // Writes one line to the log and marks the run as failed.
    virtual void LogError(std::wstring_view line) = 0;
    // Shows the program's error box over parent (or none), with the detail
    // lines (or none) listed below the message, and answers the id of the
    // button that ended it. GUI thread only: other threads use AskMessageBox.
    virtual int ShowMessageBox(WindowHandle parent, std::wstring_view message,
                               const std::vector<std::wstring>* details, MessageStyle style) = 0;

    // True on the thread that shows windows.
    virtual bool IsGuiThread() const = 0;
    // Runs the task on the GUI thread, after the caller has gone on; a run
    // without windows runs it at once, one task at a time.
    virtual void RunOnGuiThread(std::function<void()> task) = 0;
};

// The installed services; without any, those of a run without windows.
AppServices& CurrentAppServices();
// Installs services for as long as the object lives; the previous ones come
// back when it goes. Used on the GUI thread at start and in tests, before
// other threads run.
class AppServicesInstallation {
public:
    explicit AppServicesInstallation(AppServices& services);
    AppServicesInstallation(const AppServicesInstallation&) = delete;
    AppServicesInstallation& operator=(const AppServicesInstallation&) = delete;
    ~AppServicesInstallation();

private:
    AppServices* previous_;
};

// Runs the task at once on the GUI thread, else posts it there.
void RunOnGuiThreadSoon(std::function<void()> task);

// The program's usual way to report a failure, from any thread: logged as an
// error, then shown in the error box unless the run is quiet. A worker goes
// on at once; its box appears on the GUI thread, without a parent, since
// the window may be gone by then.
void ReportError(WindowHandle parent, std::wstring_view message);

// The message box from any thread: the message and its details are logged
// as errors, then the box is shown on the GUI thread unless the run is quiet
// (which answers what Escape would). The answer goes to onAnswer (none: not
// wanted), always on the GUI thread; the caller never waits for it.
void AskMessageBox(WindowHandle parent, std::wstring message, std::vector<std::wstring> details, MessageStyle style,
                   std::function<void(int)> onAnswer = {});

// The same on the GUI thread, answering the button.
int ShowMessageBox(WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                   MessageStyle style);

} // namespace zk
