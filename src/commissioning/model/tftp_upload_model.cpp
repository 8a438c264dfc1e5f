/*
 * Uploads firmware to a connected drive over TFTP and follows the drive until it has restarted. An
 * upload runs from Update through Start, which reads the file and sends its MD5 digest, to
 * OnDigestReply, Transfer and SendStatus. Meanwhile OnTimer polls the drive and OnValue takes in
 * the readings, which can ask for the PLC file, report a digest error or request the restart.
 * Handlers can run while a transfer waits, so phase_, cancelled_ and plcAsked_ carry their
 * decisions to the running upload.
 */
#include "commissioning/model/tftp_upload_model.h"

#include "commissioning/model/tftp_upload_texts.h"
#include "model/inverter_document_core.h"
#include "zk/md5/md5.h"
#include "zk/platform/file_read.h"
#include "zk/platform/tcp_socket.h"
#include "zk/restext/error_texts.h"
#include "zkx/event_loop/event_loop_waiter.h"

#include <algorithm>
#include <cwctype>
#include <system_error>
#include <vector>

namespace commissioning {

namespace {

// Readings of the drive's state byte that OnTftpState acts on. The status bytes sent to the drive
// are numbered separately, although SentStatus also uses 1.
constexpr uint8_t kStatePlcWanted = 1;
constexpr uint8_t kStateImageDigestError = 2;
constexpr uint8_t kStateRestartWanted = 4;
constexpr uint8_t kStatePlcDigestError = 5;

std::wstring UpperCase(std::wstring_view text)
{
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

bool IsRunningDriveState(uint32_t state)
{
    return state == 2 || state == 3 || state == 7;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The status byte that ends a file's upload, not the restart's.
bool IsUploadStatus(uint8_t status)
{
    return status == SentStatus(FirmwareFile::kImage) || status == SentStatus(FirmwareFile::kPlc);
}

} // namespace

const wchar_t* WireName(FirmwareFile file)
{
    return file == FirmwareFile::kImage ? L"IMGMP.BIN" : L"SPSMP.BIN";
}

std::size_t SizeLimit(FirmwareFile file)
{
    return file == FirmwareFile::kImage ? kImageLimit : kPlcLimit;
}

uint8_t SentStatus(FirmwareFile file)
{
    return file == FirmwareFile::kImage ? 1 : 3;
}

// Several files can match on a case-sensitive file system. With spsmp.bin and SpsMp.bin and a
// wanted SPSMP.BIN there is no exact hit, so the smaller path, SpsMp.bin, is taken whatever order
// the folder lists them in.
std::optional<std::filesystem::path> FindWithoutCase(const std::filesystem::path& folder, std::wstring_view name)
{
    const std::wstring wanted = UpperCase(name);
    std::vector<std::filesystem::path> matches;
    std::error_code error;
    // An empty folder, as a bare file name gives, means the current one. A folder that can't be
    // read ends the loop with the matches so far instead of throwing.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (UpperCase(it->path().filename().wstring()) == wanted && it->is_regular_file(error))
            matches.push_back(it->path());
    }
    if (matches.empty())
        return std::nullopt;
    // The exact name first; else the same match on every run.
    const auto exact = std::find_if(matches.begin(), matches.end(),
                                    [&](const auto& path) { return path.filename().wstring() == name; });
    if (exact != matches.end())
        return *exact;
    return *std::min_element(matches.begin(), matches.end());
}

FirmwareChoice CheckFirmwareChoice(const std::filesystem::path& chosen)
{
    FirmwareChoice choice;
    choice.path = chosen;
    const std::wstring name = UpperCase(chosen.filename().wstring());
    if (name == WireName(FirmwareFile::kPlc)) {
        choice.file = FirmwareFile::kPlc;
        choice.plcPath = chosen;
    } else if (name == WireName(FirmwareFile::kImage)) {
        // An image needs the PLC file in the same folder, because the drive may ask for it later;
        // without it the message makes Update refuse the image.
        const auto plc = FindWithoutCase(chosen.parent_path(), WireName(FirmwareFile::kPlc));
        if (plc)
            choice.plcPath = *plc;
        else
            choice.message = texts::TftpNoPlcFile.GetText();
    } else {
        choice.message = texts::TftpNotSupportedFile.GetText();
    }
    return choice;
}

// An empty message means success. An empty file gets a message too, so Start never sends zero
// bytes.
FirmwareBytes ReadFirmwareFile(FirmwareFile file, const std::filesystem::path& path)
{
    FirmwareBytes read;
    switch (zk::ReadWholeFile(path.string(), read.bytes, SizeLimit(file))) {
    case zk::FileReadResult::kRead:
        if (read.bytes.empty())
            read.message = texts::TftpNotSupportedFile.GetText();
        break;
    case zk::FileReadResult::kTooLarge:
        read.message = texts::TftpFileTooLarge.GetText();
        break;
    default:
        read.message = zkx::texts::application::E1003.Format1(path.wstring());
        break;
    }
    return read;
}

// Two characters make one byte: "a5" gives 10 << 4 | 5, which is 165. A short string leaves the
// remaining bytes at 0, and a character that isn't a hex digit counts as 0.
std::array<uint8_t, 16> DigestBytes(const std::string& hexDigest)
{
    std::array<uint8_t, 16> digest{};
    for (std::size_t i = 0; i < digest.size() && 2 * i + 1 < hexDigest.size(); ++i)
        digest[i] = static_cast<uint8_t>(HexDigit(hexDigest[2 * i]) << 4 | HexDigit(hexDigest[2 * i + 1]));
    return digest;
}

TftpUploadModel::TftpUploadModel(zkx::InverterDocumentCore* document, TftpUploadView& view, uint16_t serverPort,
                                 WaiterFactory makeWaiter)
    : document_(document)
    , view_(view)
    , serverPort_(serverPort)
    , makeWaiter_(makeWaiter ? std::move(makeWaiter) : [] { return std::make_unique<zkx::EventLoopWaiter>(); })
{
}

TftpUploadModel::~TftpUploadModel()
{
    if (document_ && listener_)
        document_->Listeners().RemoveListener(listener_);
}

void TftpUploadModel::SetListener(void* listener)
{
    if (document_ && listener_)
        document_->Listeners().RemoveListener(listener_);
    listener_ = listener;
    if (document_ && listener_)
        document_->Listeners().AddValueListener(listener_, kTftpValueEventId, kTftpStateId);
}

bool TftpUploadModel::CheckConnection()
{
    if (document_ && document_->Link().IsConnected() && document_->Connection().GetDevicePort().IsTcp())
        return true;
    view_.ShowError(texts::TftpNoConnection.GetText());
    return false;
}

void TftpUploadModel::Update(const std::filesystem::path& chosen)
{
    if (IsBusy())
        return;
    // Cleared here and not in Start: once a cancel or a failed reply has set it, OnTftpState
    // starts no PLC upload until the next Update.
    cancelled_ = false;
    plcAsked_ = false;
    const FirmwareChoice choice = CheckFirmwareChoice(chosen);
    if (!choice.message.empty()) {
        view_.ShowError(choice.message);
        return;
    }
    plcPath_ = choice.plcPath;
    Start(choice.file, choice.path);
}

void TftpUploadModel::Start(FirmwareFile file, const std::filesystem::path& path)
{
    if (!document_)
        return;
    FirmwareBytes read = ReadFirmwareFile(file, path);
    if (!read.message.empty()) {
        Fail(read.message);
        return;
    }
    file_ = file;
    bytes_ = std::move(read.bytes);
    view_.ShowLabel(texts::TftpSending.GetText() + L" " + WireName(file));
    view_.EnableUpdate(false);
    ShowGauge(0);
    // The drive checks the file it receives against this digest, so both
    // come from the same single read.
    digestHex_ = zk::MD5Hex(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    const std::array<uint8_t, 16> digest = DigestBytes(digestHex_);
    phase_ = Phase::kAwaitingDigest;
    if (!document_->Drive().SendTftpMd5Checksum(replyToken_, digest))
        Fail(zkx::texts::application::E265.GetText());
}

void TftpUploadModel::OnDigestReply(int32_t result)
{
    view_.Step(L"digest " + std::to_wstring(result) + L" " + std::wstring(digestHex_.begin(), digestHex_.end()));
    // No upload waits for this reply, so a good result is ignored, while a bad one sets the flag
    // that SendBlocks checks before each block.
    if (phase_ != Phase::kAwaitingDigest) {
        if (result != 0) {
            cancelled_ = true;
            view_.ShowError(zkx::texts::application::E265.GetText());
        }
        return;
    }
    if (result != 0) {
        Fail(zkx::texts::application::E265.GetText());
        return;
    }
    // A cancel before the transfer has no client to abort and only leaves the flag, so it takes
    // effect here.
    if (cancelled_) {
        phase_ = Phase::kIdle;
        ResetControls();
        return;
    }
    Transfer();
}

void TftpUploadModel::Transfer()
{
    phase_ = Phase::kSending;
    client_ = std::make_unique<TFTP>(makeWaiter_());
    TFTP& client = *client_;
    // Stays kFailed if the host can't be resolved or the size or the write request is refused, so
    // those cases end in Fail below.
    Sent sent = Sent::kFailed;
    TFTP::Endpoint server;
    server.port = serverPort_;
    if (zk::platform::ResolveIpv4Host(document_->Connection().GetDevicePort().GetExtra(), server.address) == 0 &&
        client.SetTransferSize(static_cast<int64_t>(bytes_.size())) &&
        client.SendWriteRequest(server, WireName(file_))) {
        view_.Step(std::wstring(L"request ") + WireName(file_));
        sent = SendBlocks(client);
    }
    // A cancel that came during the last wait still keeps the status back.
    if (sent == Sent::kWhole && cancelled_)
        sent = Sent::kCancelled;
    if (sent != Sent::kWhole)
        client.Abort();
    // Client, phase and bytes are cleared before the follow-on Start below, which fills bytes_ and
    // sets phase_ again; clearing them later would wipe that new upload.
    client_.reset();
    phase_ = Phase::kIdle;
    bytes_.clear();
    switch (sent) {
    case Sent::kWhole:
        ShowGauge(100);
        SendStatus(SentStatus(file_));
        break;
    case Sent::kCancelled:
        ResetControls();
        break;
    case Sent::kFailed:
        Fail(texts::TftpError.GetText());
        break;
    }
    view_.UploadEnded();
    // A PLC request that came in while the image was still being sent was only noted; it is served
    // now that the client is gone.
    if (sent == Sent::kWhole && plcAsked_ && file_ == FirmwareFile::kImage) {
        plcAsked_ = false;
        Start(FirmwareFile::kPlc, plcPath_);
    }
}

// Sends the file block by block and works the gauge out from the full blocks. With 1300 bytes and
// blocks of 512 there are 2 full ones, so the lengths are 512, 512 and 276 and the gauge shows 0,
// 50 and 100. A file under one block has 0 full blocks and goes straight to 100, which also avoids
// dividing by zero.
TftpUploadModel::Sent TftpUploadModel::SendBlocks(TFTP& client)
{
    const std::size_t blockSize = client.GetBlockSize();
    const std::size_t fullBlocks = bytes_.size() / blockSize;
    for (std::size_t offset = 0, i = 0; offset < bytes_.size(); offset += blockSize, ++i) {
        if (cancelled_)
            return Sent::kCancelled;
        const std::size_t length = std::min(blockSize, bytes_.size() - offset);
        // Abort also stops the client, so a short write counts as a failure only when no cancel is
        // set.
        if (client.Write(bytes_.data() + offset, length) != length)
            return cancelled_ ? Sent::kCancelled : Sent::kFailed;
        ShowGauge(i < fullBlocks ? static_cast<int>(i * 100 / fullBlocks) : 100);
    }
    if (cancelled_)
        return Sent::kCancelled;
    if (!client.Finish())
        return cancelled_ ? Sent::kCancelled : Sent::kFailed;
    return Sent::kWhole;
}

void TftpUploadModel::ShowGauge(int percent)
{
    if (percent == gauge_)
        return;
    gauge_ = percent;
    view_.SetGauge(percent);
    view_.Step(L"gauge " + std::to_wstring(percent));
}

void TftpUploadModel::ResetControls()
{
    view_.EnableUpdate(true);
    ShowGauge(0);
    view_.ShowLabel(L"");
}

void TftpUploadModel::Fail(const std::wstring& message)
{
    phase_ = Phase::kIdle;
    view_.ShowError(message);
    ResetControls();
}

void TftpUploadModel::SendStatus(uint8_t status)
{
    if (IsUploadStatus(status))
        answer_ = UploadAnswer::kAwaited;
    // Queued before sending so that the reply finds its byte; if the send fails, the same byte is
    // taken off the back again.
    statusesSent_.push_back(status);
    if (document_ && document_->Drive().SendTftpStatus(replyToken_, status))
        return;
    statusesSent_.pop_back();
    cancelled_ = true;
    Fail(zkx::texts::application::E264.GetText());
}

// The reply brings only a result, so the oldest queued byte is taken as its match; this relies on
// replies arriving in sending order. With an empty queue status stays 0, which is no upload
// status.
void TftpUploadModel::OnStatusReply(int32_t result)
{
    if (!document_)
        return;
    uint8_t status = 0;
    if (!statusesSent_.empty()) {
        status = statusesSent_.front();
        statusesSent_.pop_front();
    }
    if (result != 0) {
        cancelled_ = true;
        view_.ShowError(zkx::texts::application::E264.GetText());
        if (!IsBusy())
            ResetControls();
        return;
    }
    view_.Step(L"status " + std::to_wstring(status));
    if (IsUploadStatus(status) && answer_ == UploadAnswer::kAwaited)
        answer_ = UploadAnswer::kStatusTaken;
    // The drive's own state is followed only from here on, once it wants the restart and has taken
    // a status. watching_ keeps the listener from being added twice.
    if (lastTftpState_ == kStateRestartWanted && !watching_) {
        document_->Listeners().AddValueListener(listener_, kTftpValueEventId, kDriveStateId);
        watching_ = true;
    }
}

void TftpUploadModel::Abort()
{
    // Set first, so that a write broken off by the client's abort counts as cancelled, not failed.
    cancelled_ = true;
    if (client_)
        client_->Abort();
}

void TftpUploadModel::OnTimer()
{
    if (!document_)
        return;
    // Readings asked for before the drive took the byte have come in by the
    // next tick; this one is asked for after it.
    if (answer_ == UploadAnswer::kStatusTaken) {
        // Forgetting the last state lets an equal one count again. If two uploads in a row both
        // end in state 2, the second would otherwise look unchanged and its digest error would go
        // unreported.
        answer_ = UploadAnswer::kNone;
        lastTftpState_.reset();
    }
    document_->Drive().RequestValue(kTftpStateId);
    if (!watching_)
        return;
    // A restarting drive drops the link: no value comes then.
    if (!document_->Link().IsConnected())
        MarkAway();
    document_->Drive().RequestValue(kDriveStateId);
}

void TftpUploadModel::OnValue(zkx::NativeID id)
{
    if (!document_)
        return;
    if (id == kTftpStateId)
        OnTftpState();
    else if (id == kDriveStateId && watching_)
        OnDriveState();
}

void TftpUploadModel::OnTftpState()
{
    const auto state = static_cast<uint8_t>(document_->Values().GetULong(kTftpStateId, L"value", 0) & 0xFF);
    if (state == lastTftpState_)
        return;
    lastTftpState_ = state;
    // A new state is the drive's answer: nothing is left to forget.
    answer_ = UploadAnswer::kNone;
    view_.Step(L"tftp-state " + std::to_wstring(state));
    switch (state) {
    case kStateImageDigestError:
    case kStatePlcDigestError:
        cancelled_ = true;
        view_.ShowError(texts::TftpMd5Error.GetText());
        // A running upload resets the controls itself when it sees the flag, so they must not be
        // enabled early here.
        if (!IsBusy())
            ResetControls();
        break;
    case kStatePlcWanted:
        // Never an upload inside another: the running one starts it when done.
        if (IsBusy())
            plcAsked_ = true;
        else if (!cancelled_ && !plcPath_.empty())
            Start(FirmwareFile::kPlc, plcPath_);
        break;
    case kStateRestartWanted:
        SendStatus(kRestartStatus);
        view_.ShowLabel(texts::TftpWaitForRestart.GetText());
        break;
    default:
        break;
    }
}

void TftpUploadModel::MarkAway()
{
    if (awaySeen_)
        return;
    awaySeen_ = true;
    view_.Step(L"away");
}

// Reports the restart only after the drive has been away, by its state or a lost link, and is
// running again. A drive still in state 2 right after the restart request changes nothing, as
// awaySeen_ isn't set yet.
void TftpUploadModel::OnDriveState()
{
    const uint32_t state = document_->Values().GetULong(kDriveStateId, L"value", 0);
    if (!IsRunningDriveState(state)) {
        MarkAway();
        return;
    }
    if (!document_->Link().IsConnected()) {
        MarkAway();
        return;
    }
    if (!awaySeen_)
        return;
    watching_ = false;
    view_.Step(L"back");
    view_.DriveRestarted();
}

} // namespace commissioning
