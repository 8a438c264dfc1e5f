#pragma once

// The serial firmware download without a window or a thread: the states a
// download passes through, from the first connect at 38400 baud over the
// drive's reset into its loader, the erase and the record writes, back to
// normal mode and the disconnect. It acts only through its port, so the
// same steps drive the dialog, the probe and the tests.

#include "drives/dravik/commands/flash_record_write.h"
#include "drives/dravik/commands/srecord_file_check.h"
#include "drives/dravik/link/ziv_buffer.h"

#include <wx/defs.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace commissioning {

// The end codes of the modal run.
inline constexpr int kEndSuccess = wxID_OK;
inline constexpr int kEndFailure = wxID_CANCEL;
inline constexpr int kNormalBaudRate = 38400;
inline constexpr int kLoaderBaudRate = 115200;
inline constexpr int kResetWaitMs = 2000;
inline constexpr int kDisconnectWaitMs = 1500;
inline constexpr int kClosedLinkWaitMs = 100;
inline constexpr uint8_t kResetCommand = 0x80;
inline constexpr uint8_t kResetKind3Command = 0xC2;
inline constexpr uint8_t kStartProgrammingCommand = 0x04;
inline constexpr uint8_t kNormalModeCommand = 0x00;

// The download's states; the number is what the probe prints.
enum class DownloadState : int {
    kConstructed = 0,
    kConnecting = 1,
    kConnectingAgain = 2,
    kResetting = 3,
    kConnectingLoader = 4,
    kConnectingLoaderAgain = 5,
    kWaitingForLoader = 6,
    kStartingProgramming = 7,
    kWriting = 8,
    kRecordOutOfTurn = 9,
    kAborted = 10,
    kNormalMode = 11,
    kDisconnecting = 12,
    kClosing = 13,
    kAllWritten = 14,
};

// What the status line says.
enum class DownloadStatus {
    kConnect,
    kResetting,
    kStartingProgramming,
    kProgramming,
    kNormalMode,
    kDisconnecting,
    kAborting,
    // Every record written and the drive back in normal mode; shown until
    // the dialog closes.
    kCompleted,
};

// Everything the download does to the world. The thread's calls queue work
// whose answers come back through the model's handlers.
class FirmwareDownloadPort {
public:
    virtual ~FirmwareDownloadPort() = default;

    // Makes the port's owner the reply target and starts the thread.
    virtual void StartThread() = 0;
    virtual void Connect(int baudRate) = 0;
    virtual void SendCommand(uint8_t command, int32_t argument) = 0;
    // Every record in order, each once the one before is acknowledged; the
    // run ends at the first failure with one reply.
    virtual void WriteRecords(std::vector<ZIV::FlashRecordWrite> records) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsLinkOpen() const = 0;
    virtual bool HasDefaultBaudRate() const = 0;

    // One shot; a new start replaces a pending one.
    virtual void StartTimer(int milliseconds) = 0;
    virtual void StopTimer() = 0;

    virtual void ShowStatus(DownloadStatus status) = 0;
    virtual void SetGauge(int percent) = 0;
    virtual void DisableAbort() = 0;
    // The message, with what helps, and the cause as its details; may run a
    // nested event loop while the message shows.
    virtual void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) = 0;
    virtual void LogLine(const std::wstring& text) = 0;
    virtual std::wstring ConnectErrorText(int32_t result) const = 0;
    // Stops the thread and ends the run with the code.
    virtual void Close(int endCode) = 0;
};

// A flash write of one record: 0xFF fill, the length rounded up to 16.
ZIV::ZivBuffer MakeFlashRecord(std::span<const uint8_t> data);

class FirmwareDownloadModel {
public:
    // The line total and device kind are what the caller's check found; the
    // file read at the start must agree with them.
    FirmwareDownloadModel(FirmwareDownloadPort& port, std::wstring fileName, uint32_t lineTotal,
                          std::optional<uint8_t> deviceKind);

    // The first idle call: the file as read now decides whether anything is
    // sent. hasThread false when no communication thread could be made.
    void Start(const dravik::SRecordFile& file);
    void OnConnectInfo(int32_t result);
    void OnCommandReply(int32_t result);
    // How many records the drive has acknowledged, for the gauge.
    void OnFlashRecordsWritten(uint32_t written);
    // The end of the run of writes: the address is the record it ended at;
    // the range is the drive's flash when the record lay outside it.
    void OnWriteFlashRecordReply(int32_t result, uint32_t address,
                                 std::optional<ZIV::FlashRange> flashRange = std::nullopt);
    void OnDisconnectInfo(int32_t result);
    void OnTimer();
    void OnAbort();
    // The close box or Escape: an Abort until the erase begins, refused from
    // then on, since a half-written drive must be told to leave its loader.
    // True when it acted as an Abort.
    bool OnCloseRequest();

    DownloadState GetState() const { return state_; }
    int GetEndCode() const { return endCode_; }
    bool IsAbortEnabled() const { return !eraseBegun_; }

private:
    void ConnectAt(DownloadState state, int baudRate);
    void ResetDrive();
    void StartProgramming();
    void SetStateAfter(DownloadState state, int delayMs);
    void SendRecords();
    void FinishWritten();
    int GaugeAt(size_t record) const;
    void ShowGaugeAt(size_t record);
    void Finish(int endCode);
    void Complete();
    // retryHelps: whether running the update again can mend a drive left
    // incomplete by this failure.
    void ShowError(const std::wstring& subject, int32_t result, std::vector<std::wstring> details = {},
                   bool retryHelps = true);
    void Report(std::wstring text, std::vector<std::wstring> details = {}, bool retryHelps = true);
    void SetState(DownloadState state) { state_ = state; }

    FirmwareDownloadPort& port_;
    std::wstring fileName_;
    uint32_t lineTotal_;
    std::optional<uint8_t> deviceKind_;
    dravik::SRecordFile file_;
    DownloadState state_ = DownloadState::kConstructed;
    bool abortRequested_ = false;
    bool errorShowing_ = false;
    bool eraseBegun_ = false;
    bool allWritten_ = false;
    int lastGauge_ = 1000;
    int endCode_ = kEndFailure;
};

} // namespace commissioning
