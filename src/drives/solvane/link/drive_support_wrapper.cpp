/*
 * Ties one loaded copy of the drive-support library to C++ methods. A constructor fills entries_,
 * and an operation then converts its wide texts to UTF-8, calls its entry and passes the library's
 * code through MapDriveSupportResult. The template Call does this for operations that need nothing
 * more; those that also set a mark, return an unmapped value or single out one code lock and call
 * for themselves. The marks initialised_ and enabled_ share lock_ with the calls, so a mark and
 * the call that changes it are one step. The destructor uses the enabled mark to decide whether
 * communication must be disabled before the copy is freed.
 */
#include "drives/solvane/link/drive_support_wrapper.h"

#include "drives/solvane/link/solvane_drive_support.h"
#include "drives/solvane/link/solvane_result.h"

#include "zk/platform/program_file.h"
#include "zk/text_encoding/utf8.h"

namespace Solvane {
namespace {

// Singled out only for a single parameter write; the same 5 from another entry takes the general
// mapping, so RunDrive turns it into 7.
constexpr int32_t kLibraryRefused = 5;

// Entry is deduced from the field passed in, so the address found is cast to exactly that field's
// signature. The cast checks nothing: a signature in DriveSupportEntries has to agree with the
// library's function.
template <typename Entry>
void Find(zk::LibraryHandle library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(zk::FindLibraryEntry(library, name));
}

} // namespace

// The library's lookup order: UpdateComms before EnableCommunication.
DriveSupportEntries FindDriveSupportEntries(zk::LibraryHandle library)
{
    // Every pointer starts out null, so the early return for a null library hands back a set in
    // which each entry counts as missing.
    DriveSupportEntries e;
    if (!library)
        return e;
    Find(library, "InitializeDriveSupport", e.initialize);
    Find(library, "UpdateComms", e.updateComms);
    Find(library, "EnableCommunication", e.enable);
    Find(library, "DisableCommunication", e.disable);
    Find(library, "ReadDLLVersionNumber", e.version);
    Find(library, "ReadDriveID", e.readDriveId);
    Find(library, "ReadDriveSerialNumber", e.readSerial);
    Find(library, "ReadDriveInfo", e.readInfo);
    Find(library, "ReadDriveStatus", e.readStatus);
    Find(library, "UpgradeDriveFirmware", e.upgradeFirmware);
    Find(library, "GetProgress", e.progress);
    Find(library, "ReadParameterListFromDrive", e.readList);
    Find(library, "WriteParameterListToDrive", e.writeList);
    Find(library, "ReadUserParameterFromDrive", e.readUserParameter);
    Find(library, "ReadSingleParameterFromDrive", e.readParameter);
    Find(library, "WriteSingleParameterToDrive", e.writeParameter);
    Find(library, "RestoreDefaultParamSet", e.restoreDefaults);
    Find(library, "RunDrive", e.run);
    Find(library, "StopDrive", e.stop);
    Find(library, "ResetDrive", e.reset);
    Find(library, "SetDriveSpeedRef", e.setSpeed);
    Find(library, "ReadDriveVariables", e.readVariables);
    Find(library, "DsSetDevicePath", e.setDevicePath);
    return e;
}

namespace {

// The context is the std::wstring that ReadDriveSerialNumber passes. The text is converted within
// the callback, so the library's buffer need not outlive it; a null text leaves the string as it
// was.
void DeliverText(void* context, const char* text)
{
    if (text != nullptr)
        *static_cast<std::wstring*>(context) = zk::Utf8ToWide(text);
}

// Refers to the caller's own vectors and lives on the stack of ReadParameterListFromDrive, so it
// is valid only until the library's list entry returns.
struct ListSink {
    std::vector<int32_t>& first;
    std::vector<int32_t>& second;
};

// Both vectors grow by one per call, which keeps a pair at the same distance from where each
// vector's new elements begin.
void DeliverPair(void* context, int32_t first, int32_t second)
{
    auto* sink = static_cast<ListSink*>(context);
    sink->first.push_back(first);
    sink->second.push_back(second);
}

} // namespace

// setDevicePath is left out on purpose of the count: a copy without it is still usable, and
// SetDevicePath then answers kDriveSupportEntryMissing, which a caller can accept.
bool DriveSupportEntries::IsComplete() const
{
    return initialize && updateComms && enable && disable && version && readDriveId && readSerial && readInfo &&
           readStatus && upgradeFirmware && progress && readList && writeList && readUserParameter && readParameter &&
           writeParameter && restoreDefaults && run && stop && reset && setSpeed && readVariables;
}

DriveSupportWrapper::DriveSupportWrapper() = default;

// pool_ and library_ stay null here, so IsUsable is false even with a full set of entries, and the
// destructor frees nothing.
DriveSupportWrapper::DriveSupportWrapper(const DriveSupportEntries& entries) : entries_(entries) {}

// Members are initialised in the order of their declaration, and entries_ reads library_. Keep
// library_ declared before entries_, or the lookup would use a handle that is not set yet.
DriveSupportWrapper::DriveSupportWrapper(zk::LibraryCopyPool& pool)
    : pool_(&pool), library_(pool.LoadNext()), entries_(FindDriveSupportEntries(library_))
{
}

// IsEnabled gives lock_ back before DisableCommunication takes it again, as the mutex is not
// recursive. The call names its class because a derived part is already gone at this point.
DriveSupportWrapper::~DriveSupportWrapper()
{
    if (IsEnabled())
        DriveSupportWrapper::DisableCommunication();
    // Freed last: the entries point into the loaded copy, so the disable call above needs it still
    // in place.
    if (library_)
        pool_->Free(library_);
}

bool DriveSupportWrapper::IsUsable() const
{
    return library_ != nullptr && entries_.IsComplete();
}

// Waits while an operation runs, since that holds lock_ to its end. For the same reason it must
// not be called by a method that already holds lock_.
bool DriveSupportWrapper::IsInitialised() const
{
    const std::lock_guard hold(lock_);
    return initialised_;
}

bool DriveSupportWrapper::IsEnabled() const
{
    const std::lock_guard hold(lock_);
    return enabled_;
}

void DriveSupportWrapper::NoteInitialised()
{
    const std::lock_guard hold(lock_);
    initialised_ = true;
}

void DriveSupportWrapper::NoteEnabled(bool enabled)
{
    const std::lock_guard hold(lock_);
    enabled_ = enabled;
}

// The entry is tested before locking, which works because entries_ does not change after
// construction. Arguments are passed by value, pointers included, so the caller keeps the texts
// and lists behind them alive until this returns. A library result of 96, for example, comes back
// as 608.
template <typename Entry, typename... Args>
int32_t DriveSupportWrapper::Call(Entry entry, Args... args)
{
    if (!entry)
        return kDriveSupportEntryMissing;
    const std::lock_guard hold(lock_);
    return MapDriveSupportResult(entry(args...));
}

int32_t DriveSupportWrapper::InitializeDriveSupport(const std::wstring& port, int32_t bluetooth)
{
    if (!entries_.initialize)
        return kDriveSupportEntryMissing;
    const std::string name = zk::WideToUtf8(port);
    const std::lock_guard hold(lock_);
    const int32_t result = entries_.initialize(name.c_str(), bluetooth);
    // Tests the library's own code, before mapping. Once set, the mark survives a later failure:
    // answers of 9 and then 0 leave it false, then true, and a further 9 would not clear it.
    initialised_ = initialised_ || result == 0;
    return MapDriveSupportResult(result);
}

int32_t DriveSupportWrapper::EnableCommunication()
{
    if (!entries_.enable)
        return kDriveSupportEntryMissing;
    const std::lock_guard hold(lock_);
    const int32_t result = entries_.enable();
    // Follows the same rule as the initialised mark; only a disable clears this one.
    enabled_ = enabled_ || result == 0;
    return MapDriveSupportResult(result);
}

int32_t DriveSupportWrapper::UpdateComms(const std::wstring& port, int32_t bluetooth)
{
    const std::string name = zk::WideToUtf8(port);
    return Call(entries_.updateComms, name.c_str(), bluetooth);
}

void DriveSupportWrapper::DisableCommunication()
{
    if (!entries_.disable)
        return;
    const std::lock_guard hold(lock_);
    // Cleared whatever the entry answers, as its result is dropped. The destructor then finds the
    // mark false and does not disable a second time.
    enabled_ = false;
    entries_.disable();
}

// The version is returned unmapped, so 0 stands for a missing entry instead of the usual 112.
uint16_t DriveSupportWrapper::ReadDLLVersionNumber()
{
    if (!entries_.version)
        return 0;
    const std::lock_guard hold(lock_);
    return entries_.version();
}

int32_t DriveSupportWrapper::ReadDriveID(int32_t address, int32_t* id)
{
    return Call(entries_.readDriveId, address, id);
}

int32_t DriveSupportWrapper::ReadDriveSerialNumber(int32_t address, int32_t type, std::wstring& serial)
{
    return Call(entries_.readSerial, address, type, &DeliverText, static_cast<void*>(&serial));
}

int32_t DriveSupportWrapper::ReadDriveInfo(int32_t address, int32_t type, uint8_t* area)
{
    return Call(entries_.readInfo, address, type, area);
}

int32_t DriveSupportWrapper::ReadDriveStatus(int32_t address, int32_t type, uint8_t* area)
{
    return Call(entries_.readStatus, address, type, area);
}

int32_t DriveSupportWrapper::UpgradeDriveFirmware(int32_t first, int32_t second, const std::wstring& ioPath,
                                                  const std::wstring& psPath, int32_t option)
{
    // Named locals, because the c_str() pointers must stay valid until Call returns.
    const std::string io = zk::WideToUtf8(ioPath);
    const std::string ps = zk::WideToUtf8(psPath);
    return Call(entries_.upgradeFirmware, first, second, io.c_str(), ps.c_str(), option);
}

int32_t DriveSupportWrapper::GetProgress()
{
    if (!entries_.progress)
        return kDriveSupportEntryMissing;
    // Not under the lock: it is asked while a list read or restore holds it,
    // and the library answers it from any thread.
    return entries_.progress();
}

int32_t DriveSupportWrapper::ReadParameterListFromDrive(int32_t address, int32_t type, std::vector<int32_t>& first,
                                                        std::vector<int32_t>& second)
{
    ListSink sink{first, second};
    // The lock is held for the whole list, so other locked operations on this wrapper wait until
    // the last pair has been delivered.
    return Call(entries_.readList, address, type, &DeliverPair, static_cast<void*>(&sink));
}

int32_t DriveSupportWrapper::WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& ids,
                                                       const std::vector<int32_t>& values, int32_t first,
                                                       int32_t second, int32_t third)
{
    // Each list travels with its own count; pairing ids with values is up to the caller.
    return Call(entries_.writeList, address, ids.data(), ids.size(), values.data(), values.size(), first, second,
                third);
}

int32_t DriveSupportWrapper::ReadUserParameterFromDrive(int32_t address, int32_t type, const std::vector<int32_t>& ids)
{
    return Call(entries_.readUserParameter, address, type, ids.data(), ids.size());
}

int32_t DriveSupportWrapper::ReadSingleParameterFromDrive(int32_t address, int32_t a, int32_t b, int32_t c,
                                                          uint8_t* area)
{
    return Call(entries_.readParameter, address, a, b, c, area);
}

int32_t DriveSupportWrapper::WriteSingleParameterToDrive(int32_t address, int32_t a, int32_t b, uint16_t raw)
{
    if (!entries_.writeParameter)
        return kDriveSupportEntryMissing;
    const std::lock_guard hold(lock_);
    // raw is unsigned and widens without a sign: 0xFFFF reaches the library as 65535, not as -1.
    const int32_t result = entries_.writeParameter(address, a, b, raw);
    return result == kLibraryRefused ? kWriteAccessRejected : MapDriveSupportResult(result);
}

int32_t DriveSupportWrapper::RestoreDefaultParamSet(int32_t address, int32_t set)
{
    return Call(entries_.restoreDefaults, address, set);
}

int32_t DriveSupportWrapper::RunDrive(int32_t address, int32_t type)
{
    return Call(entries_.run, address, type);
}

int32_t DriveSupportWrapper::StopDrive(int32_t address, int32_t type)
{
    return Call(entries_.stop, address, type);
}

int32_t DriveSupportWrapper::ResetDrive(int32_t address, int32_t type)
{
    return Call(entries_.reset, address, type);
}

int32_t DriveSupportWrapper::SetDriveSpeedRef(int32_t address, int32_t type, int32_t speed)
{
    return Call(entries_.setSpeed, address, type, speed);
}

int32_t DriveSupportWrapper::ReadDriveVariables(int32_t address, int32_t type, uint8_t* area)
{
    return Call(entries_.readVariables, address, type, area);
}

int32_t DriveSupportWrapper::SetDevicePath(const std::wstring& port, const std::wstring& path)
{
    const std::string name = zk::WideToUtf8(port);
    const std::string file = zk::WideToUtf8(path);
    return Call(entries_.setDevicePath, name.c_str(), file.c_str());
}

zk::LibraryCopyPool& GetDriveSupportLibraryPool()
{
    // A function-local static: made once under the language's thread-safe
    // initialisation, destroyed at exit.
    static zk::LibraryCopyPool pool(
        (zk::platform::ProgramFile().parent_path() / "DriveSupportWrapper.so").lexically_normal().wstring());
    return pool;
}

std::size_t CountUnusedDriveSupportCopies()
{
    return GetDriveSupportLibraryPool().CountUnused();
}

} // namespace Solvane
