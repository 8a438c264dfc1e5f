#pragma once

#include "app/model/batch_plan.h"
#include "app/model/command_line.h"
#include "zk/app/app_services.h"

#include <string>

class BatchHost;

namespace app {

// What a batch run needs of the main window it runs in. The program's
// window implements it with its panes and device jobs; tests with a fake.
class BatchFrame {
public:
    // The parent of the run's error boxes.
    virtual zk::WindowHandle GetBatchWindow() = 0;
    // Starts the link of the run's first job before the console pane is
    // built, so the drive is asked while the window is drawn; the job then
    // waits on that link. A job that makes no link of its own ignores it.
    virtual void StartDeviceLink(const BatchStep& step, const std::wstring& portString) = 0;
    // The console pane in the centre, in place of the current pane.
    virtual void ShowBatchLog() = 0;
    // Handles what is pending and redraws, so new log lines show before a
    // job blocks.
    virtual void RefreshNow() = 0;
    // One of the jobs on a drive (firmware, download, reset, language
    // texts, export, end-of-line file); true when it succeeded. An empty
    // port string asks for a port.
    virtual bool RunDeviceJob(const BatchStep& step, const std::wstring& portString) = 0;
    // The window closes; in batch mode that ends the program.
    virtual void CloseWindow() = 0;
    // The console pane goes and the centre is left empty.
    virtual void RemoveBatchLog() = 0;

protected:
    ~BatchFrame() = default;
};

// Carries out the command line's jobs in one main window, once, in the
// order of the batch plan. Lines go to the run log; errors are reported
// over the window.
class BatchRunner {
public:
    explicit BatchRunner(BatchFrame& frame) : frame_(frame) {}

    // The options are not owned and must outlive the run; set only when
    // they are not empty.
    void SetOptions(const BatchOptions& options) { options_ = &options; }
    // From SetOptions until a run outside batch mode has ended.
    bool IsRunning() const { return options_ != nullptr; }
    // The plan of the options and the host's interface; nothing when there
    // is nothing to do. Without a host (window tests) the run has no
    // interface and a failure changes no exit status.
    void Run(BatchHost* host);
    // The line shows in the console pane before the next job blocks.
    void LogAndRefresh(const std::wstring& line);

private:
    bool RunJob(const BatchStep& step, const std::wstring& portString);
    // Reads and writes files only, so it needs no drive.
    bool ConvertCsvToDownloadFile(const std::wstring& applicationCsv);

    BatchFrame& frame_;
    const BatchOptions* options_ = nullptr;
};

} // namespace app
