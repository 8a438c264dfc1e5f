#pragma once

#include "drives/dravik/document/dravik_connect_timer.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "model/drive_state_display.h"

#include <cstdint>
#include <set>
#include <string>

namespace dravik {

class DravikDocumentCore;

// The connect of a Dravik document: the connect info that takes the drive's
// facts and moves the state from connecting to identified, the timer that
// gives up waiting for it, a link that reaches another drive, and what the
// connection learnt about the drive and its state. Owned by the document;
// GUI thread only.
class DravikConnectSequence {
public:
    explicit DravikConnectSequence(DravikDocumentCore& document);

    // Takes the drive's facts and moves the state on.
    void OnConnectInfo(int32_t result);
    // The result of the last connect info; -1 before the first.
    int32_t GetLastConnectResult() const { return lastConnectResult_; }
    DravikConnectTimer& GetConnectTimer() { return connectTimer_; }
    // The connect took too long: E100, and the state falls back.
    void OnConnectTimer();

    // The thread's link reaches a drive of another identification.
    bool IsOtherDrive() const;
    // Hands the port to a new window for the other drive and keeps the
    // data, named by the serial number.
    void DetachFromOtherDrive();

    // What the connection reports about the drive.
    ZIV::ApplBoardType GetApplBoardType() const { return applBoardType_; }
    void SetApplBoardType(ZIV::ApplBoardType board) { applBoardType_ = board; }
    // "M", "MP", "MPM", "MPP", "MC1" or "???" as the thread reports it.
    const std::wstring& GetReportedDeviceType() const { return reportedDeviceType_; }

    // The drive state field as the window shows it; an unknown state is
    // logged once per state and document.
    zkx::DriveStateDisplay ShowDriveState();

private:
    void TakeDriveFacts();
    // The identification of the drive the document was read from: the one
    // its data hold, else the one its connect found.
    std::wstring KnownIdentification() const;
    void FailConnect(int32_t result);
    void EnterConnected();

    DravikDocumentCore& document_;
    DravikConnectTimer connectTimer_;
    int32_t lastConnectResult_ = -1;
    // E100 was shown; a connect info that comes later still finishes the
    // connect, or stops the thread without a second report.
    bool connectTimedOut_ = false;
    std::wstring connectedIdentification_;
    ZIV::ApplBoardType applBoardType_ = 0;
    std::wstring reportedDeviceType_ = L"M";
    std::set<uint32_t> reportedStates_;
};

} // namespace dravik
