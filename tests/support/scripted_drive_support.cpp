/*
 * Answers drive operations from queued results instead of hardware. Each operation turns its
 * arguments into a name, numbers and sometimes a text, and passes them through Take, which
 * journals the call, blocks it if a hold is set for that name, and then pops the next result.
 * Filled adds the copying of a scripted area on success. A test usually sets answers first, runs
 * the code, then reads the journal, which has its own lock and can outlive the driver.
 */
#include "support/scripted_drive_support.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zktest {

void DriveSupportCallJournal::Add(std::string call)
{
    const std::lock_guard hold(mutex_);
    calls_.push_back(std::move(call));
}

// Returns a copy made under the lock, so the caller can walk it while other threads still add
// calls.
std::vector<std::string> DriveSupportCallJournal::Calls() const
{
    const std::lock_guard hold(mutex_);
    return calls_;
}

ScriptedDriveSupport::ScriptedDriveSupport(std::shared_ptr<DriveSupportCallJournal> journal)
    : journal_(std::move(journal))
{
}

ScriptedDriveSupport::~ScriptedDriveSupport()
{
    // The qualified name calls this class's own version without virtual dispatch. The call is
    // journaled like any other, so a test that shares the journal sees the disable after the
    // driver is gone.
    if (IsEnabled())
        ScriptedDriveSupport::DisableCommunication();
}

void ScriptedDriveSupport::Answer(const std::string& operation, std::vector<int32_t> results)
{
    const std::lock_guard hold(mutex_);
    // Replaces whatever was still queued for the operation rather than adding to it. The key must
    // be spelled exactly like the name the method hands to Take.
    results_[operation] = {results.begin(), results.end()};
}

// Arms a single hold; a second HoldNext before the call arrives replaces the first. Clearing
// released_ makes the new hold wait for its own Release, so arm again only after an earlier held
// call has returned.
void ScriptedDriveSupport::HoldNext(const std::string& operation)
{
    const std::lock_guard hold(mutex_);
    holdNext_ = operation;
    held_ = false;
    released_ = false;
}

bool ScriptedDriveSupport::WaitUntilHeld(std::uint32_t timeoutMs)
{
    std::unique_lock hold(mutex_);
    // The predicate is checked before waiting, so a call that is already held is noticed at once.
    // False means the time ran out first.
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return held_; });
}

void ScriptedDriveSupport::Release()
{
    const std::lock_guard hold(mutex_);
    // The flag stays set until the next HoldNext, so a Release that comes before the held call
    // lets that call through without waiting.
    released_ = true;
    changed_.notify_all();
}

// The common path of the operations. Text goes before the numbers: port COM3 with bluetooth 0
// becomes "InitializeDriveSupport COM3 0", and an empty text leaves no extra space.
int32_t ScriptedDriveSupport::Take(const std::string& operation, const std::vector<int64_t>& numbers,
                                   const std::string& text)
{
    std::unique_lock hold(mutex_);
    std::string call = text.empty() ? operation : operation + " " + text;
    for (int64_t number : numbers)
        call += " " + std::to_string(number);
    // Journaled before any wait, so a test can already see a held call in Calls. The journal's
    // mutex is taken while mutex_ is held, so journal code must never call back into the driver.
    journal_->Add(call);
    if (holdNext_ == operation) {
        // Disarmed before waiting, so another thread calling the same operation meanwhile is not
        // held too.
        holdNext_.reset();
        held_ = true;
        changed_.notify_all();
        // The wait gives up mutex_, which lets Release, Answer and other operations run while this
        // call is stopped.
        changed_.wait(hold, [this] { return released_; });
    }
    // Looked up after the wait, so results set while the call was held still count. With {80, 0}
    // queued, the calls give 80, 0, and then 0 from the empty queue.
    std::deque<int32_t>& results = results_[operation];
    if (results.empty())
        return 0;
    const int32_t result = results.front();
    results.pop_front();
    return result;
}

int32_t ScriptedDriveSupport::Filled(const std::string& operation, const std::vector<int64_t>& numbers,
                                     uint8_t* area)
{
    // Take locks mutex_ itself and has returned before the lock below is taken; locking earlier
    // would deadlock.
    const int32_t result = Take(operation, numbers);
    const std::lock_guard hold(mutex_);
    if (result == 0 && area != nullptr) {
        const auto found = areas_.find(operation);
        const Area filled = found != areas_.end() ? found->second : Area{};
        // Copies the whole 44-byte area, or 44 zeros if none was scripted, so the caller's buffer
        // must be at least that large. After a nonzero result the buffer is left as it was.
        std::memcpy(area, filled.data(), filled.size());
    }
    return result;
}

int32_t ScriptedDriveSupport::InitializeDriveSupport(const std::wstring& port, int32_t bluetooth)
{
    const int32_t result = Take("InitializeDriveSupport", {bluetooth}, zk::WideToUtf8(port));
    if (result == 0)
        NoteInitialised();
    return result;
}

int32_t ScriptedDriveSupport::EnableCommunication()
{
    const int32_t result = Take("EnableCommunication", {});
    if (result == 0)
        NoteEnabled(true);
    return result;
}

int32_t ScriptedDriveSupport::UpdateComms(const std::wstring& port, int32_t bluetooth)
{
    // Unlike InitializeDriveSupport, a success here leaves the wrapper's marks alone.
    return Take("UpdateComms", {bluetooth}, zk::WideToUtf8(port));
}

void ScriptedDriveSupport::DisableCommunication()
{
    // The scripted result is used up but ignored: the enabled mark is cleared whatever it was.
    Take("DisableCommunication", {});
    NoteEnabled(false);
}

uint16_t ScriptedDriveSupport::ReadDLLVersionNumber()
{
    // Only the low 16 bits of the scripted result survive, so 65537 would come back as 1.
    return static_cast<uint16_t>(Take("ReadDLLVersionNumber", {}));
}

int32_t ScriptedDriveSupport::ReadDriveID(int32_t address, int32_t* id)
{
    const int32_t result = Take("ReadDriveID", {address});
    // Written on failure too: a caller must not trust the field then.
    if (id != nullptr)
        *id = driveId_;
    return result;
}

int32_t ScriptedDriveSupport::ReadDriveSerialNumber(int32_t address, int32_t type, std::wstring& serial)
{
    const int32_t result = Take("ReadDriveSerialNumber", {address, type});
    // With no serial set, the call can succeed and still leave the caller's string unchanged.
    if (result == 0 && serial_)
        serial = *serial_;
    return result;
}

int32_t ScriptedDriveSupport::ReadDriveInfo(int32_t address, int32_t type, uint8_t* area)
{
    return Filled("ReadDriveInfo", {address, type}, area);
}

int32_t ScriptedDriveSupport::ReadDriveStatus(int32_t address, int32_t type, uint8_t* area)
{
    return Filled("ReadDriveStatus", {address, type}, area);
}

int32_t ScriptedDriveSupport::UpgradeDriveFirmware(int32_t first, int32_t second, const std::wstring&,
                                                   const std::wstring&, int32_t option)
{
    // The two paths are left out of the journal, so a test can check only the numbers.
    return Take("UpgradeDriveFirmware", {first, second, option});
}

int32_t ScriptedDriveSupport::GetProgress()
{
    return Take("GetProgress", {});
}

int32_t ScriptedDriveSupport::ReadParameterListFromDrive(int32_t address, int32_t type, std::vector<int32_t>& first,
                                                         std::vector<int32_t>& second)
{
    const int32_t result = Take("ReadParameterListFromDrive", {address, type});
    if (result == 0) {
        // Pairs are appended without clearing the vectors first, so entries the caller already had
        // stay in front.
        for (const auto& [a, b] : list_) {
            first.push_back(a);
            second.push_back(b);
        }
    }
    return result;
}

int32_t ScriptedDriveSupport::WriteParameterListToDrive(int32_t address, const std::vector<int32_t>& ids,
                                                        const std::vector<int32_t>& values, int32_t first,
                                                        int32_t second, int32_t third)
{
    // Only the sizes of the two lists are journaled, not their contents. They are recorded
    // separately, so a mismatch between them shows.
    return Take("WriteParameterListToDrive",
                {address, static_cast<int64_t>(ids.size()), static_cast<int64_t>(values.size()), first, second, third});
}

int32_t ScriptedDriveSupport::ReadUserParameterFromDrive(int32_t address, int32_t type,
                                                         const std::vector<int32_t>& ids)
{
    return Take("ReadUserParameterFromDrive", {address, type, static_cast<int64_t>(ids.size())});
}

int32_t ScriptedDriveSupport::ReadSingleParameterFromDrive(int32_t address, int32_t a, int32_t b, int32_t c,
                                                           uint8_t* area)
{
    return Filled("ReadSingleParameterFromDrive", {address, a, b, c}, area);
}

int32_t ScriptedDriveSupport::WriteSingleParameterToDrive(int32_t address, int32_t a, int32_t b, uint16_t raw)
{
    return Take("WriteSingleParameterToDrive", {address, a, b, raw});
}

int32_t ScriptedDriveSupport::RestoreDefaultParamSet(int32_t address, int32_t set)
{
    return Take("RestoreDefaultParamSet", {address, set});
}

int32_t ScriptedDriveSupport::RunDrive(int32_t address, int32_t type)
{
    return Take("RunDrive", {address, type});
}

int32_t ScriptedDriveSupport::StopDrive(int32_t address, int32_t type)
{
    return Take("StopDrive", {address, type});
}

int32_t ScriptedDriveSupport::ResetDrive(int32_t address, int32_t type)
{
    return Take("ResetDrive", {address, type});
}

int32_t ScriptedDriveSupport::SetDriveSpeedRef(int32_t address, int32_t type, int32_t speed)
{
    return Take("SetDriveSpeedRef", {address, type, speed});
}

int32_t ScriptedDriveSupport::ReadDriveVariables(int32_t address, int32_t type, uint8_t* area)
{
    return Filled("ReadDriveVariables", {address, type}, area);
}

int32_t ScriptedDriveSupport::SetDevicePath(const std::wstring& port, const std::wstring& path)
{
    // Both strings go in as one text with a space between them, port first.
    return Take("SetDevicePath", {}, zk::WideToUtf8(port) + " " + zk::WideToUtf8(path));
}

} // namespace zktest
