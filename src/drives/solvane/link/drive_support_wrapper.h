#pragma once

// The one class that touches the drive-support library: one loaded copy,
// its entries and one lock. Every operation calls exactly one entry under
// the lock and turns its result into the program's code; all connections of
// one serial port share one wrapper, so the lock serialises their calls.

#include "zk/library_copies/library_copy_pool.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Solvane {

// Result of an entry the loaded copy lacks, or of every entry without one.
inline constexpr int32_t kDriveSupportEntryMissing = 112;

// The library's entries as C functions: UTF-8 texts, lists as pointer and
// count, callbacks as function and context, areas as 44 bytes.
struct DriveSupportEntries {
    int32_t (*initialize)(const char* port, int32_t bluetooth) = nullptr;
    int32_t (*updateComms)(const char* port, int32_t bluetooth) = nullptr;
    int32_t (*enable)() = nullptr;
    int32_t (*disable)() = nullptr;
    uint16_t (*version)() = nullptr;
    int32_t (*readDriveId)(int32_t address, int32_t* id) = nullptr;
    int32_t (*readSerial)(int32_t address, int32_t type, void (*deliver)(void*, const char*), void* context) = nullptr;
    int32_t (*readInfo)(int32_t address, int32_t type, uint8_t* area) = nullptr;
    int32_t (*readStatus)(int32_t address, int32_t type, uint8_t* area) = nullptr;
    int32_t (*upgradeFirmware)(int32_t, int32_t, const char*, const char*, int32_t) = nullptr;
    int32_t (*progress)() = nullptr;
    int32_t (*readList)(int32_t address, int32_t type, void (*deliver)(void*, int32_t, int32_t), void* context) = nullptr;
    int32_t (*writeList)(int32_t, const int32_t*, size_t, const int32_t*, size_t, int32_t, int32_t, int32_t) = nullptr;
    int32_t (*readUserParameter)(int32_t, int32_t, const int32_t*, size_t) = nullptr;
    int32_t (*readParameter)(int32_t address, int32_t a, int32_t b, int32_t c, uint8_t* area) = nullptr;
    int32_t (*writeParameter)(int32_t address, int32_t a, int32_t b, int32_t raw) = nullptr;
    int32_t (*restoreDefaults)(int32_t address, int32_t set) = nullptr;
    int32_t (*run)(int32_t address, int32_t type) = nullptr;
    int32_t (*stop)(int32_t address, int32_t type) = nullptr;
    int32_t (*reset)(int32_t address, int32_t type) = nullptr;
    int32_t (*setSpeed)(int32_t address, int32_t type, int32_t speed) = nullptr;
    int32_t (*readVariables)(int32_t address, int32_t type, uint8_t* area) = nullptr;
    // Our own: the device file of a port name.
    int32_t (*setDevicePath)(const char* port, const char* path) = nullptr;

    // All 22 entries of the library are there.
    bool IsComplete() const;
};

// Looks up a loaded copy's entries by their plain names; a missing one stays
// null, and a null library gives none. Test tools call the entries so found
// to see the library's own codes.
DriveSupportEntries FindDriveSupportEntries(zk::LibraryHandle library);

class DriveSupportWrapper {
public:
    // Loads the next free copy of the pool (GetDriveSupportLibraryPool in
    // the program) and looks up its entries; the pool must outlive the
    // wrapper.
    explicit DriveSupportWrapper(zk::LibraryCopyPool& pool);
    // Calls DisableCommunication when communication was enabled, then hands
    // the copy back.
    virtual ~DriveSupportWrapper();
    DriveSupportWrapper(const DriveSupportWrapper&) = delete;
    DriveSupportWrapper& operator=(const DriveSupportWrapper&) = delete;

    // A copy is bound with all 22 entries; a wrapper that is not is never
    // used for a call.
    virtual bool IsUsable() const;
    // Set only once the entry answered 0, so a failed one is tried again.
    bool IsInitialised() const;
    bool IsEnabled() const;
    // Held by whoever reads the marks and then starts the library, so two
    // connections sharing the wrapper never start it twice. Taken before
    // the wrapper's own lock.
    std::mutex& StartLock() { return startLock_; }

    virtual int32_t InitializeDriveSupport(const std::wstring& port, int32_t bluetooth);
    virtual int32_t EnableCommunication();
    virtual int32_t UpdateComms(const std::wstring& port, int32_t bluetooth);
    virtual void DisableCommunication();
    virtual uint16_t ReadDLLVersionNumber();
    virtual int32_t ReadDriveID(int32_t address, int32_t* id);
    // The last text the library delivered; the old text when it delivered none.
    virtual int32_t ReadDriveSerialNumber(int32_t address, int32_t type, std::wstring& serial);
    virtual int32_t ReadDriveInfo(int32_t address, int32_t type, uint8_t* area);
    virtual int32_t ReadDriveStatus(int32_t address, int32_t type, uint8_t* area);
    virtual int32_t UpgradeDriveFirmware(int32_t first, int32_t second, const std::wstring& ioPath,
                                         const std::wstring& psPath, int32_t option);
    // Unmapped: the percent of the running list read or restore; the one
    // entry called without the lock, beside such an operation.
    virtual int32_t GetProgress();
    // Appends each pair's first integer to `first`, its second to `second`.
    virtual int32_t ReadParameterListFromDrive(int32_t address, int32_t type, std::vector<int32_t>& first,
                                               std::vector<int32_t>& second);
    virtual int32_t WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& ids,
                                              const std::vector<int32_t>& values, int32_t first, int32_t second,
                                              int32_t third);
    virtual int32_t ReadUserParameterFromDrive(int32_t address, int32_t type, const std::vector<int32_t>& ids);
    virtual int32_t ReadSingleParameterFromDrive(int32_t address, int32_t a, int32_t b, int32_t c, uint8_t* area);
    // 5 from the library is a refusal here: kWriteAccessRejected.
    virtual int32_t WriteSingleParameterToDrive(int32_t address, int32_t a, int32_t b, uint16_t raw);
    virtual int32_t RestoreDefaultParamSet(int32_t address, int32_t set);
    virtual int32_t RunDrive(int32_t address, int32_t type);
    virtual int32_t StopDrive(int32_t address, int32_t type);
    virtual int32_t ResetDrive(int32_t address, int32_t type);
    virtual int32_t SetDriveSpeedRef(int32_t address, int32_t type, int32_t speed);
    virtual int32_t ReadDriveVariables(int32_t address, int32_t type, uint8_t* area);
    // The device file of a port name; empty forgets it.
    virtual int32_t SetDevicePath(const std::wstring& port, const std::wstring& path);

protected:
    // Loads nothing: for drivers that answer in process.
    DriveSupportWrapper();
    // Binds the given entries, no library: for tests of the binding itself.
    explicit DriveSupportWrapper(const DriveSupportEntries& entries);
    // For drivers that answer in process: the marks a successful start or
    // enable sets, and a disable clears.
    void NoteInitialised();
    void NoteEnabled(bool enabled);

private:
    // Calls an entry under the lock and maps its result; 112 at once for a
    // missing entry.
    template <typename Entry, typename... Args>
    int32_t Call(Entry entry, Args... args);

    zk::LibraryCopyPool* pool_ = nullptr;
    zk::LibraryHandle library_ = nullptr;
    DriveSupportEntries entries_;
    mutable std::mutex lock_;
    std::mutex startLock_;
    bool initialised_ = false;
    bool enabled_ = false;
};

// The process-wide pool of DriveSupportWrapper.so and its numbered copies in
// the program's folder, made on first use.
zk::LibraryCopyPool& GetDriveSupportLibraryPool();
std::size_t CountUnusedDriveSupportCopies();

} // namespace Solvane
