#pragma once

// The link to one Solvane drive. Several drives can hang on one serial port,
// each at its own address with its own connection; all connections of a
// port name drive one library instance between them, found or made through
// the process-wide registry. Owned and called by one communication thread;
// only the two in-use lists are for any thread.

#include "drives/solvane/link/drive_support_wrapper.h"
#include "drives/solvane/link/solvane_variant.h"
#include "model/connection.h"
#include "zk/platform/serial_port.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Solvane {

// What a connection takes from outside: the program's library copies and
// settings, or a test's doubles.
struct ConnectionServices {
    // A new library instance for a port whose name no connection holds.
    std::function<std::shared_ptr<DriveSupportWrapper>()> makeWrapper;
    // "/Ports" of the settings: the device file of each COMn.
    std::function<zk::SerialPortEntries()> readPortEntries;
};

ConnectionServices DefaultConnectionServices();

class Connection final : public zkx::Connection {
public:
    using Area = std::array<uint8_t, 44>;

    Connection();
    explicit Connection(ConnectionServices services);
    // Closes, then lets go of a wrapper an unopened connection may still hold.
    ~Connection() override;

    // Makes the library usable for this port: kDriveSupportUnusable without a
    // usable copy.
    int Open() override;
    // Opens, identifies the drive (unless the port is the simulator or
    // identify-on-connect is off) and registers; a failed identification
    // closes again.
    int Connect() override;
    // Unregisters and lets go of the wrapper; 0 always.
    int Close() override;
    // The library's progress of a running list read or restore; 0 without
    // a wrapper. No reconnect.
    int Poll() override;
    // Any thread: the library's progress of the running list read or
    // restore as a watcher of the worker last saw it; 100 once it ended.
    int GetProgress() const override { return progress_.load(); }

    // Each service first reconnects a lost link (its code when that fails)
    // and speaks to the drive at the port's address. Only a failing drive-id
    // read ends an open link; every other failure is returned and the link
    // kept.
    int ReadDriveId();
    int ReadSerialNumber();
    int ReadDriveInfo(Area& area);
    int ReadDriveStatus(Area& area);
    int ReadDriveVariables(Area& area);
    int ReadSingleParameter(int32_t a, int32_t b, int32_t c, Area& area);
    // Appends the list's access words (the second integers) in order.
    int ReadParameterList(std::vector<int32_t>& values);
    int WriteSingleParameter(int32_t a, int32_t b, uint16_t raw);
    int SetSpeedReference(int32_t speed);
    int RunOrStopDrive(bool on);
    int RestoreDefaultParameters(int32_t set);
    int ResetDrive();

    // What the library last wrote for the drive id (-1 before any read).
    int32_t GetDriveId() const { return driveId_; }
    SolvaneDriveTypeCode GetDriveTypeCode() const { return driveType_; }
    const std::wstring& GetSerialNumber() const { return serialNumber_; }

    // The distinct port names of the connected drives, in connect order.
    static std::vector<std::wstring> GetPortsInUse();
    // The addresses of the connected drives on the port of the port string
    // (serial.drivesupport:COM3), in connect order, duplicates kept.
    static std::vector<uint32_t> GetAddressesInUse(const std::wstring& portString);

private:
    // Takes the wrapper of any connection of this port name, else a new one.
    void GetWrapper();
    // Lets go of the wrapper under the registry mutex, so the last holder's
    // DisableCommunication never overlaps another connection's lookup.
    void DropWrapper();
    // Hands the library the mapped device file, then starts it.
    int InitializeLibrary();
    // True when the result ended an open link, which is then closed.
    bool CheckLinkLost(int result);
    // Runs a long library operation while a watcher copies the library's
    // progress into progress_, so no other thread needs the library.
    int RunWatched(const std::function<int()>& operation);
    void Register();
    int32_t Address() const;

    ConnectionServices services_;
    std::shared_ptr<DriveSupportWrapper> wrapper_;
    int32_t driveId_ = -1;
    SolvaneDriveTypeCode driveType_ = kSolvaneTypeUnknown;
    std::wstring serialNumber_;
    std::atomic<int> progress_{0};
};

} // namespace Solvane
