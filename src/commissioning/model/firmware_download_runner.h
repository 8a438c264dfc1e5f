#pragma once

// Runs a firmware download on a communication thread of its own: the
// model's thread calls become commands on that thread, its replies and the
// one-shot timer come back to the model on the GUI thread. What the user
// sees goes to the view, so a dialog and the probe share every step.

#include "commissioning/model/firmware_download_model.h"
#include "model/device_port.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZIV {
class DravikComThread;
}

namespace commissioning {

class FirmwareDownloadView {
public:
    virtual ~FirmwareDownloadView() = default;
    virtual void ShowStatus(DownloadStatus status) = 0;
    virtual void SetGauge(int percent) = 0;
    virtual void DisableAbort() = 0;
    virtual void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) = 0;
    // No thread could be made: logged, and shown unless in a batch run.
    virtual void ReportNoThread() = 0;
    virtual void Ended(int endCode) = 0;
};

// What the runner does on the link, for the probe's trace.
class FirmwareDownloadTrace {
public:
    virtual ~FirmwareDownloadTrace() = default;
    virtual void State(DownloadState state) = 0;
    virtual void Connect(int baudRate) = 0;
    virtual void Command(uint8_t command) = 0;
    virtual void Write(uint32_t address, size_t length) = 0;
    virtual void Disconnect() = 0;
};

class FirmwareDownloadRunner : public wxEvtHandler, private FirmwareDownloadPort {
public:
    static constexpr int kTimerId = 100;

    // thread may be none: the start then reports it and ends with 5101.
    FirmwareDownloadRunner(FirmwareDownloadView& view, std::shared_ptr<ZIV::DravikComThread> thread,
                           const std::wstring& portString, std::wstring fileName, uint32_t lineTotal,
                           std::optional<uint8_t> deviceKind);
    ~FirmwareDownloadRunner() override;
    FirmwareDownloadRunner(const FirmwareDownloadRunner&) = delete;
    FirmwareDownloadRunner& operator=(const FirmwareDownloadRunner&) = delete;

    void SetTrace(FirmwareDownloadTrace* trace) { trace_ = trace; }
    void SetAccessLevel(int level) { accessLevel_ = level; }

    // Reads the whole file, then connects: nothing is sent from a file
    // that does not read as the caller's check found it.
    void Start();
    void Abort() { model_.OnAbort(); }
    bool RequestClose() { return model_.OnCloseRequest(); }
    const FirmwareDownloadModel& GetModel() const { return model_; }
    bool HasEnded() const { return ended_; }

private:
    // FirmwareDownloadPort.
    void StartThread() override;
    void Connect(int baudRate) override;
    void SendCommand(uint8_t command, int32_t argument) override;
    void WriteRecords(std::vector<ZIV::FlashRecordWrite> records) override;
    void Disconnect() override;
    bool IsLinkOpen() const override;
    bool HasDefaultBaudRate() const override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;
    void ShowStatus(DownloadStatus status) override;
    void SetGauge(int percent) override;
    void DisableAbort() override;
    void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) override;
    void LogLine(const std::wstring& text) override;
    std::wstring ConnectErrorText(int32_t result) const override;
    void Close(int endCode) override;

    // Hands the reply target back and lets the thread go; one that does not
    // stop in time is dropped and ends on its own.
    void ReleaseThread(uint32_t polls);
    void TraceState();

    FirmwareDownloadView& view_;
    std::shared_ptr<ZIV::DravikComThread> thread_;
    zkx::DevicePort port_;
    std::wstring fileName_;
    FirmwareDownloadModel model_;
    zkx::ReplyTarget replyTarget_;
    wxTimer timer_;
    FirmwareDownloadTrace* trace_ = nullptr;
    int accessLevel_ = 0;
    // The link as the thread's answers left it: read on the GUI thread in
    // the order the answers came, never ahead of them.
    bool linkOpen_ = false;
    bool ended_ = false;
};

} // namespace commissioning
