#pragma once

#include "app/model/batch_runner.h"

#include <wx/string.h>

#include <memory>

class InverterDocument;
class MainFrame;
class TemporaryDeviceDocument;

// The jobs on drives and files that one main window's batch run and its
// menus start (batch_jobs_*.cpp), and the window side of its batch runner.
// Each job answers wxID_OK or wxID_CANCEL (or its dialog's end code); an
// empty port string asks for a port.
class BatchJobs : private app::BatchFrame {
public:
    explicit BatchJobs(MainFrame& frame);
    ~BatchJobs();
    BatchJobs(const BatchJobs&) = delete;
    BatchJobs& operator=(const BatchJobs&) = delete;

    // The options are not owned and must outlive the run; set only when
    // they are not empty.
    void SetBatchOptions(const app::BatchOptions& options) { runner_.SetOptions(options); }
    bool IsBatchRunning() const { return runner_.IsRunning(); }
    // Once, at the window's first idle time; the application is the host.
    void RunBatch();

    int DownloadLanguage(const wxString& code, const wxString& name, wxString portString);
    int DownloadFile(const wxString& path, wxString portString);
    int UpdateFirmware(const wxString& file, const wxString& version, wxString portString);
    int ReadAndSave(const wxString& target, wxString portString);
    int ReadParameterValues(const wxString& eolFile, wxString portString);
    int ResetError(wxString portString);

private:
    zk::WindowHandle GetBatchWindow() override;
    void StartDeviceLink(const app::BatchStep& step, const std::wstring& portString) override;
    void ShowBatchLog() override;
    void RefreshNow() override;
    bool RunDeviceJob(const app::BatchStep& step, const std::wstring& portString) override;
    void CloseWindow() override;
    void RemoveBatchLog() override;

    InverterDocument* GetActiveDocument() const;
    // The document whose link StartDeviceLink started on the port, else a
    // new one.
    std::unique_ptr<TemporaryDeviceDocument> TakeDeviceDocument(const wxString& portString);
    void LogAndRefresh(const wxString& line) { runner_.LogAndRefresh(line.ToStdWstring()); }
    // wxID_YES: go on and flash; anything else ends the update with it.
    int CheckFirmwareVersion(const wxString& version, const wxString& portString);
    int DownloadAfterFirmware(const wxString& file, const wxString& portString);

    MainFrame& frame_;
    app::BatchRunner runner_{*this};
    std::unique_ptr<TemporaryDeviceDocument> startedDocument_;
};
