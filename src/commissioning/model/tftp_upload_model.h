#pragma once

// What the TFTP firmware upload decides without a window: which file may be
// sent, the upload of one file (its digest to the drive first, then the
// blocks, then its status byte), the drive's TFTP state that asks for the
// PLC file, reports a digest error or asks for the restart, and the watch
// of the drive state that ends the dialog once the restarted drive is back.
//
// The upload runs on the GUI thread; the client's waits run the event loop,
// so timer, value, reply and Abort events are handled in the middle of it.
// A status byte is written only after the server acknowledged the file's
// last block and nobody cancelled; every failed upload tells the server.

#include "commissioning/model/tftp_upload_ids.h"
#include "model/document_ids.h"
#include "model/native_id.h"
#include "tftp/tftp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zkx {
class InverterDocumentCore;
}

namespace commissioning {

using zkx::kDriveStateId;
inline constexpr uint16_t kDriveTftpPort = 69;
// The event id of the value events the model listens to.
inline constexpr int32_t kTftpValueEventId = 6054;

enum class FirmwareFile { kImage, kPlc };
inline constexpr std::size_t kImageLimit = 1153434;
inline constexpr std::size_t kPlcLimit = 32768;
// The names on the wire, always upper case.
const wchar_t* WireName(FirmwareFile file);
std::size_t SizeLimit(FirmwareFile file);
// The status byte written after the file was sent: 1 or 3.
uint8_t SentStatus(FirmwareFile file);
inline constexpr uint8_t kRestartStatus = 8;

// The chosen file checked by its name: which file it is and, for the
// image, the PLC file found beside it by a name match without case. Empty
// message: accepted.
struct FirmwareChoice {
    FirmwareFile file = FirmwareFile::kImage;
    std::filesystem::path path;
    std::filesystem::path plcPath;
    std::wstring message;
};
FirmwareChoice CheckFirmwareChoice(const std::filesystem::path& chosen);
// The file in the folder whose name equals the given one without case.
std::optional<std::filesystem::path> FindWithoutCase(const std::filesystem::path& folder, std::wstring_view name);

// The file's bytes, read once and bounded by its limit; empty message: read.
struct FirmwareBytes {
    std::string bytes;
    std::wstring message;
};
FirmwareBytes ReadFirmwareFile(FirmwareFile file, const std::filesystem::path& path);
// The 16 bytes of the digest's 32 hexadecimal digits.
std::array<uint8_t, 16> DigestBytes(const std::string& hexDigest);

// The dialog's controls and messages as the model sees them.
class TftpUploadView {
public:
    virtual ~TftpUploadView() = default;
    virtual void ShowLabel(const std::wstring& text) = 0;
    virtual void SetGauge(int percent) = 0;
    virtual void EnableUpdate(bool enable) = 0;
    virtual void ShowError(const std::wstring& text) = 0;
    // The restarted drive is back: the dialog ends.
    virtual void DriveRestarted() = 0;
    // The upload handler unwound; a close asked for during it may go on.
    virtual void UploadEnded() {}
    // Each step of the sequence, for a trace; nothing by default.
    virtual void Step(const std::wstring& /*step*/) {}
};

class TftpUploadModel {
public:
    using WaiterFactory = std::function<std::unique_ptr<TFTP::Waiter>()>;

    // A document may be none. The waiter factory gives each client its
    // waiter; none: an event-loop waiter.
    TftpUploadModel(zkx::InverterDocumentCore* document, TftpUploadView& view, uint16_t serverPort,
                    WaiterFactory makeWaiter = nullptr);
    ~TftpUploadModel();
    TftpUploadModel(const TftpUploadModel&) = delete;
    TftpUploadModel& operator=(const TftpUploadModel&) = delete;

    // True when the document is connected over TCP; else the message is shown.
    bool CheckConnection();
    // The user's choice of a file; clears an earlier cancel.
    void Update(const std::filesystem::path& chosen);
    // Every 200 ms: the TFTP state, and the drive state once watching.
    void OnTimer();
    // Cancels, and aborts a transfer that runs.
    void Abort();

    // What the document and its thread answer.
    void OnValue(zkx::NativeID id);
    void OnDigestReply(int32_t result);
    void OnStatusReply(int32_t result);

    // The reply target's token under which the document's replies come.
    void SetReplyToken(uint64_t token) { replyToken_ = token; }
    // The handler the document's value events go to.
    void SetListener(void* listener);

    bool IsBusy() const { return phase_ != Phase::kIdle; }
    // A client is waiting for the server: the dialog may not go yet.
    bool IsSending() const { return phase_ == Phase::kSending; }
    bool IsCancelled() const { return cancelled_; }
    bool IsWatching() const { return watching_; }

private:
    enum class Phase { kIdle, kAwaitingDigest, kSending };

    void Start(FirmwareFile file, const std::filesystem::path& path);
    void Transfer();
    // The transfer's result: true when the server has the whole file.
    enum class Sent { kWhole, kCancelled, kFailed };
    Sent SendBlocks(TFTP& client);
    // The failed or cancelled upload leaves the dialog ready for another.
    void ResetControls();
    void Fail(const std::wstring& message);
    void SendStatus(uint8_t status);
    void OnTftpState();
    void OnDriveState();
    void MarkAway();
    void ShowGauge(int percent);

    zkx::InverterDocumentCore* document_;
    TftpUploadView& view_;
    uint16_t serverPort_;
    WaiterFactory makeWaiter_;
    uint64_t replyToken_ = 0;
    void* listener_ = nullptr;

    Phase phase_ = Phase::kIdle;
    FirmwareFile file_ = FirmwareFile::kImage;
    std::string bytes_;
    std::filesystem::path plcPath_;
    std::unique_ptr<TFTP> client_;
    std::deque<uint8_t> statusesSent_;
    std::string digestHex_;
    // The TFTP state last acted on; none: the next one acts, whatever it is.
    std::optional<uint8_t> lastTftpState_ = 0;
    // A drive keeps its TFTP state until the next status byte, so until it
    // took an upload's byte it still says the last upload's result, which
    // stays ignored; once the byte is taken its answer acts even when it
    // repeats that result.
    enum class UploadAnswer { kNone, kAwaited, kStatusTaken };
    UploadAnswer answer_ = UploadAnswer::kNone;
    bool cancelled_ = false;
    bool plcAsked_ = false;
    bool watching_ = false;
    bool awaySeen_ = false;
    int gauge_ = -1;
};

} // namespace commissioning
