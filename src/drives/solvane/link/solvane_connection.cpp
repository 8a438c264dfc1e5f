/*
 * Runs one link to a drive through a DriveSupportWrapper shared by the connections of the same
 * port name. Open finds or makes the wrapper and starts the library if nobody has yet; Connect
 * goes on to identify the drive and enters the link in the registry. An operation on the drive
 * first asks TryConnect, returns its code if that fails, and otherwise calls the wrapper with the
 * port's address. Where the library wants a drive type, it gets the one ReadDriveId worked out.
 * The registry's mutex guards both the shared wrappers and the list of connected links.
 */
#include "drives/solvane/link/solvane_connection.h"

#include "drives/solvane/link/solvane_connection_registry.h"
#include "drives/solvane/link/solvane_result.h"
#include "zkx/settings/serial_port_settings.h"

#include <wx/confbase.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace Solvane {

namespace {

// The watcher's first and every further look at a long operation.
constexpr int kProgressWatchMs = 100;

} // namespace

ConnectionServices DefaultConnectionServices()
{
    ConnectionServices services;
    services.makeWrapper = [] { return std::make_shared<DriveSupportWrapper>(GetDriveSupportLibraryPool()); };
    services.readPortEntries = [] {
        // Never make the global store here, on the link's thread: the
        // program makes it at start.
        wxConfigBase* settings = wxConfigBase::Get(false);
        // Without a settings store the map is empty, so InitializeLibrary finds no entry and
        // passes an empty device path.
        return settings ? zkx::ReadSerialPortEntries(*settings) : zk::SerialPortEntries();
    };
    return services;
}

Connection::Connection() : Connection(DefaultConnectionServices()) {}

Connection::Connection(ConnectionServices services) : services_(std::move(services)) {}

// Close does nothing on a link that is not open, so DropWrapper is needed to let go of a wrapper
// that a failed Open left behind.
Connection::~Connection()
{
    Close();
    DropWrapper();
}

int32_t Connection::Address() const
{
    return GetPort().GetAddress();
}

// The registry holds weak references, so it does not keep a wrapper alive by itself. The mutex
// stays held while a new wrapper is made, so two connections opening the same port together end up
// with one copy instead of two.
void Connection::GetWrapper()
{
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    const std::wstring& name = GetPort().GetName();
    if (const auto found = registry.wrappers.find(name); found != registry.wrappers.end()) {
        if (std::shared_ptr<DriveSupportWrapper> shared = found->second.lock()) {
            wrapper_ = std::move(shared);
            return;
        }
        // The last owner has gone and only the dead reference is left; a new wrapper takes its
        // place below.
        registry.wrappers.erase(found);
    }
    wrapper_ = services_.makeWrapper();
    // An unusable one stays this connection's alone: the next connection of
    // the port tries a copy of its own.
    if (wrapper_ && wrapper_->IsUsable())
        registry.wrappers[name] = wrapper_;
}

// If this was the last owner, the wrapper's destructor disables communication and frees the copy.
// Under the mutex that is finished before another connection can look up the port.
void Connection::DropWrapper()
{
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    wrapper_.reset();
}

// The device path has to be set before InitializeDriveSupport, which is given only the port's
// name. A simulator port has no device file and skips the step.
int Connection::InitializeLibrary()
{
    const zkx::DevicePort& port = GetPort();
    if (!port.IsSimulator()) {
        // An empty path makes the library forget one an earlier open set and
        // number the serial devices itself.
        const zk::SerialPortEntries entries = services_.readPortEntries();
        const auto entry = entries.find(static_cast<uint16_t>(port.GetComPortNumber()));
        const int mapped =
            wrapper_->SetDevicePath(port.GetName(), entry != entries.end() ? entry->second : std::wstring());
        // A library without the entry works as without the map.
        if (mapped != 0 && mapped != kDriveSupportEntryMissing)
            return mapped;
    }
    return wrapper_->InitializeDriveSupport(port.GetName(), port.IsBluetooth() ? 1 : 0);
}

int Connection::Open()
{
    if (IsOpen())
        return 0;
    if (!wrapper_)
        GetWrapper();
    if (!wrapper_ || !wrapper_->IsUsable())
        return kDriveSupportUnusable;
    // A second connection sharing the wrapper waits here, then finds both marks set and opens
    // without calling the library. After a failed start the marks are still unset, so the next
    // Open tries again.
    const std::lock_guard starting(wrapper_->StartLock());
    if (!wrapper_->IsInitialised()) {
        if (const int result = InitializeLibrary())
            return result;
    }
    const int result = wrapper_->IsEnabled() ? 0 : wrapper_->EnableCommunication();
    SetOpen(result == 0);
    return result;
}

int Connection::Connect()
{
    if (const int result = Open())
        return result;
    // The order matters: ReadDriveId sets driveType_, which ReadSerialNumber passes to the
    // library.
    if (!GetPort().IsSimulator() && IsIdentifyAfterLogin()) {
        if (const int result = ReadDriveId()) {
            // A failed id read has already closed the link through CheckLinkLost, and this second
            // Close then returns at once.
            Close();
            return result;
        }
        if (const int result = ReadSerialNumber()) {
            Close();
            return result;
        }
    }
    Register();
    return 0;
}

// The entry keeps a plain pointer to this connection, so Close has to remove it before the object
// is gone.
void Connection::Register()
{
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    // A second connect of an open link keeps the one entry it has.
    const bool registered = std::any_of(registry.entries.begin(), registry.entries.end(),
                                        [this](const auto& entry) { return entry.connection == this; });
    if (!registered)
        registry.entries.push_back({GetPort(), this});
}

// Other connections of the port keep the shared wrapper running; only the last one to let go ends
// communication. Afterwards wrapper_ is null, so the next Open looks it up again.
int Connection::Close()
{
    if (!IsOpen())
        return 0;
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    std::erase_if(registry.entries, [this](const auto& entry) { return entry.connection == this; });
    wrapper_.reset();
    SetOpen(false);
    return 0;
}

// Runs the operation on the calling thread while a second thread fetches its progress. An
// operation of 250 ms is looked at after about 100 and 200 ms, one of 40 ms not at all. progress_
// ends at 100 even when the operation fails, so success shows only in the result.
int Connection::RunWatched(const std::function<int()>& operation)
{
    progress_ = 0;
    // Guards no data; the timed wait just needs a lock. Both locals are declared before the
    // watcher so that they outlive it: if the operation throws, the jthread's destructor stops and
    // joins it first.
    std::mutex mutex;
    std::condition_variable_any wake;
    // The library's progress entry is the one it lets any thread call while
    // an operation runs; a quick operation is never looked at.
    std::jthread watcher([this, &mutex, &wake, wrapper = wrapper_](std::stop_token stop) {
        std::unique_lock lock(mutex);
        // The predicate is always false, so the wait ends only by timeout or by a stop request,
        // and the second test tells which.
        while (!wake.wait_for(lock, stop, std::chrono::milliseconds(kProgressWatchMs), [] { return false; }) &&
               !stop.stop_requested())
            progress_ = wrapper->GetProgress();
    });
    const int result = operation();
    watcher.request_stop();
    // Joined before the final 100 is written, or a late look could overwrite it.
    watcher.join();
    progress_ = 100;
    return result;
}

// Asks the library directly instead of returning progress_; this does not block, as the progress
// entry is called without the wrapper's lock.
int Connection::Poll()
{
    return wrapper_ ? wrapper_->GetProgress() : 0;
}

// Takes any nonzero result as a lost link. Close releases wrapper_, so a caller must not use it
// after this returns true.
bool Connection::CheckLinkLost(int result)
{
    if (!IsOpen() || result == 0)
        return false;
    SetStateChanged(true);
    Close();
    return true;
}

int Connection::ReadDriveId()
{
    if (const int result = TryConnect())
        return result;
    const int result = wrapper_->ReadDriveID(Address(), &driveId_);
    CheckLinkLost(result);
    // driveType_ follows only a successful read; a failure keeps the earlier type.
    if (result == 0)
        driveType_ = SolvaneDriveTypeOf(driveId_);
    return result;
}

int Connection::ReadSerialNumber()
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ReadDriveSerialNumber(Address(), driveType_, serialNumber_);
}

int Connection::ReadDriveInfo(Area& area)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ReadDriveInfo(Address(), driveType_, area.data());
}

int Connection::ReadDriveStatus(Area& area)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ReadDriveStatus(Address(), driveType_, area.data());
}

int Connection::ReadDriveVariables(Area& area)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ReadDriveVariables(Address(), driveType_, area.data());
}

int Connection::ReadSingleParameter(int32_t a, int32_t b, int32_t c, Area& area)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ReadSingleParameterFromDrive(Address(), a, b, c, area.data());
}

int Connection::ReadParameterList(std::vector<int32_t>& values)
{
    if (const int result = TryConnect())
        return result;
    // Receives the first integer of each pair and is discarded; the caller gets only the second
    // ones, appended to `values`.
    std::vector<int32_t> positions;
    return RunWatched([&] { return wrapper_->ReadParameterListFromDrive(Address(), driveType_, positions, values); });
}

int Connection::WriteSingleParameter(int32_t a, int32_t b, uint16_t raw)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->WriteSingleParameterToDrive(Address(), a, b, raw);
}

int Connection::SetSpeedReference(int32_t speed)
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->SetDriveSpeedRef(Address(), driveType_, speed);
}

int Connection::RunOrStopDrive(bool on)
{
    if (const int result = TryConnect())
        return result;
    return on ? wrapper_->RunDrive(Address(), driveType_) : wrapper_->StopDrive(Address(), driveType_);
}

int Connection::RestoreDefaultParameters(int32_t set)
{
    if (const int result = TryConnect())
        return result;
    return RunWatched([&] { return wrapper_->RestoreDefaultParamSet(Address(), set); });
}

int Connection::ResetDrive()
{
    if (const int result = TryConnect())
        return result;
    return wrapper_->ResetDrive(Address(), driveType_);
}

// Lists each port name once, in the order of registration. With links on COM3 address 1, COM3
// address 2 and COM4 address 1 it gives COM3, COM4.
std::vector<std::wstring> Connection::GetPortsInUse()
{
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    std::vector<std::wstring> names;
    for (const auto& entry : registry.entries) {
        if (std::find(names.begin(), names.end(), entry.port.GetName()) == names.end())
            names.push_back(entry.port.GetName());
    }
    return names;
}

std::vector<uint32_t> Connection::GetAddressesInUse(const std::wstring& portString)
{
    // Reduces the port string to its name, so the comparison ignores whatever else the string
    // carries.
    const std::wstring name = zkx::DevicePort(portString).GetName();
    SolvaneConnectionRegistry& registry = GetSolvaneConnectionRegistry();
    const std::lock_guard hold(registry.mutex);
    // One address per registered link and no removal of repeats: two links to the same address
    // list it twice.
    std::vector<uint32_t> addresses;
    for (const auto& entry : registry.entries) {
        if (entry.port.GetName() == name)
            addresses.push_back(static_cast<uint32_t>(entry.port.GetAddress()));
    }
    return addresses;
}

} // namespace Solvane
