/*
 * Answers link requests for a set of drives out of their fixture data, on a clock that the caller
 * moves. AdvanceTo sets nowMs_ and carries faults, delayed reactions, motors and jobs up to it;
 * Handle then answers at that instant. A motor publishes its values into the same tables that
 * reads are served from, so the read path needs no case for it. Login, loader, file transfer,
 * identity and the restart flag are shared by all drives, while tables, history and read counts
 * belong to each one. Events and the restart flag wait until the caller takes them.
 */
#include "drive_model.h"

#include "motor_tables.h"
#include "wave_option.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace dravik_emu {
namespace {

using ziv_link::Service;

constexpr uint16_t kScopeTable = 1;
constexpr uint16_t kCommandTable = 3;
constexpr uint16_t kIdentificationTable = 2;
constexpr std::size_t kIdentityByte = 23;
constexpr uint8_t kRestartCommands[] = {0x80, 0xC0, 0xC2};
// The resets that bring a drive with a loader into it.
constexpr uint8_t kLoaderResets[] = {0x80, 0xC2};
constexpr std::size_t kRecordIndexBytes = 2;
constexpr uint16_t kRecordIndexMask = 0x3FF;
constexpr uint16_t kErrorHistoryTable = 116;
constexpr uint16_t kAcknowledgeTable = 133;
constexpr uint16_t kDeleteHistoryTable = 196;
constexpr uint32_t kFaultDriveState = 5;
constexpr uint32_t kReadyAfterRestart = 3;
constexpr std::size_t kHistoryEntryBytes = 64;
constexpr std::size_t kHistoryEntries = 20;
constexpr std::size_t kHistoryVisibleOffset = 60;
constexpr std::size_t kHistoryValuesOffset = 12;
// A restarted motor drive stays in init this long once it answers again.
constexpr uint64_t kMotorInitMs = 500;

// The tables of the values the drive's own jobs take from it.
constexpr uint16_t kOutputFrequencyTable = 73;
constexpr uint16_t kOutputVoltageTable = 74;
constexpr uint16_t kMotorCurrentTable = 75;
constexpr uint16_t kInsideTemperatureTable = 76;
constexpr uint16_t kDcLinkTable = 77;
constexpr uint16_t kSetpointFrequencyTable = 78;
constexpr uint16_t kShaftPowerTable = 100;
constexpr uint16_t kTorqueTable = 101;
constexpr uint16_t kHeatSinkTemperatureTable = 102;
constexpr uint16_t kCosPhiTable = 158;
constexpr uint16_t kMotorSpeedTable = 228;
constexpr uint8_t kReadyState = 3;

Bytes Dword(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The first four bytes, little-endian; 0 when there are fewer.
uint32_t DwordOf(const Bytes* bytes)
{
    if (!bytes || bytes->size() < 4)
        return 0;
    return uint32_t{(*bytes)[0]} | uint32_t{(*bytes)[1]} << 8 | uint32_t{(*bytes)[2]} << 16 |
           uint32_t{(*bytes)[3]} << 24;
}

// A history entry: code, time stamp, drive active, the twelve values
// recorded and the customer flag.
Bytes HistoryEntry(const ScheduledFault& fault, const std::array<float, kRecordedValueCount>& recorded)
{
    Bytes entry(kHistoryEntryBytes, 0);
    // Whole seconds rounded up, and at least 1: 3000 ms gives 3, 3001 ms gives 4 and 0 ms gives 1.
    const uint32_t seconds = std::max<uint32_t>(1, fault.atMs / 1000 + (fault.atMs % 1000 != 0 ? 1 : 0));
    for (const auto& [offset, value] : {std::pair<std::size_t, uint32_t>{0, fault.code}, {4, seconds}, {8, 1},
                                        {kHistoryVisibleOffset, 1}}) {
        const Bytes word = Dword(value);
        std::copy(word.begin(), word.end(), entry.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        // Values lie four bytes apart from byte 12, so value 2 starts at 20 and value 5 at 32;
        // twelve of them end just before the flag at 60.
        const Bytes word = Dword(std::bit_cast<uint32_t>(recorded[i]));
        std::copy(word.begin(), word.end(), entry.begin() + static_cast<std::ptrdiff_t>(kHistoryValuesOffset + 4 * i));
    }
    return entry;
}

bool IsTableService(uint8_t service)
{
    return service == static_cast<uint8_t>(Service::kReadTable) ||
           service == static_cast<uint8_t>(Service::kWriteTable) ||
           service == static_cast<uint8_t>(Service::kWriteReadTable);
}

Record EmptyRecord()
{
    Record record{};
    // A record that does not exist answers 0xFFFF in its index bytes and zeros after them.
    record[0] = record[1] = 0xFF;
    return record;
}

void SetPayload(ziv_link::Answer& answer, const uint8_t* bytes, std::size_t size)
{
    answer.length = static_cast<uint8_t>(size);
    // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0)
        std::memcpy(answer.payload.data(), bytes, size);
}

// What the motor does, for the drive's own jobs: the model's values, not
// what a fixture or a wave makes its tables answer.
DriveSignals SignalsOfMotor(const MotorValues& motor, int polePairs)
{
    DriveSignals signals;
    signals.outputHz = motor.frequency;
    signals.setpointHz = motor.setpoint;
    signals.outputVolts = motor.voltage;
    signals.motorAmps = motor.current;
    signals.cosPhi = motor.cosPhi;
    signals.dcLinkVolts = motor.dcLinkVoltage;
    signals.mainsVolts = motor.mainsVoltage;
    signals.speedRpm = motor.speed;
    signals.torqueNm = motor.torque;
    signals.shaftWatts = motor.shaftPower;
    signals.insideCelsius = motor.insideTemperature;
    signals.heatSinkCelsius = motor.heatSinkTemperature;
    signals.polePairs = polePairs;
    return signals;
}

} // namespace

std::optional<uint16_t> RecordReadIndex(const ziv_link::Request& request)
{
    if (request.service != static_cast<uint8_t>(Service::kWriteReadTable) || request.mode != 1
        || (request.table != 9 && request.table != 90) || request.length < kRecordIndexBytes)
        return std::nullopt;
    // The index is little-endian and only its low ten bits count: the bytes 0x2A 0x04 make 0x42A,
    // which is masked to 0x2A, record 42.
    return static_cast<uint16_t>((request.payload[0] | request.payload[1] << 8) & kRecordIndexMask);
}

DriveModel::DriveModel(const Fixture& fixture, AnswerFaults faults, LoaderOptions loader)
    : faults_(std::move(faults)), loader_(std::move(loader))
{
    for (const auto& [address, data] : fixture.drives) {
        Drive& drive = drives_[address];
        drive.address = address;
        drive.data = data;
        drive.pendingFaults = data.faults;
        if (data.internalScope)
            drive.recorder.emplace(*data.internalScope);
        if (data.motor) {
            // The command is derived from the settings, so they come first. Publishing at once
            // lets the tables answer the motor's values even before the first AdvanceTo.
            const MotorSettings settings = MotorSettingsOf(drive.data);
            drive.motor.emplace(settings, MotorCommandOf(drive.data, settings));
            PublishMotorValues(drive.motor->Values(), drive.data);
        }
        if (data.selfCommissioning)
            drive.selfCommissioning.emplace(*data.selfCommissioning);
        // Off is kept as an absent job, so the other methods need only test whether it exists.
        if (data.utilisation && data.utilisation->inverterAmps > 0)
            drive.utilisation.emplace(*data.utilisation);
        // Latest first, so that AdvanceTo can take the next fault off the back. The sort is
        // stable, so of two faults at the same time the one listed later comes first.
        std::stable_sort(drive.pendingFaults.begin(), drive.pendingFaults.end(),
                         [](const ScheduledFault& a, const ScheduledFault& b) { return a.atMs > b.atMs; });
    }
    // A fixture without drives still gets one with no data at address 0, so that requests there
    // are answered.
    if (drives_.empty())
        drives_[0];
}

// For each drive the due faults come first, each with the motor stepped to the fault's own time.
// Delayed reactions follow, before the motor's last step, so that what they write can enter its
// settings and command. The jobs run last and see the motor's newest values.
void DriveModel::AdvanceTo(uint64_t elapsedMs)
{
    nowMs_ = elapsedMs;
    for (auto& entry : drives_) {
        Drive& drive = entry.second;
        while (!drive.pendingFaults.empty() && drive.pendingFaults.back().atMs <= elapsedMs) {
            // The motor as it ran when the fault came.
            StepMotor(drive, drive.pendingFaults.back().atMs);
            EnterFault(drive, drive.pendingFaults.back());
            drive.pendingFaults.pop_back();
        }
        // A reaction is applied inside the predicate that removes it, so it runs once. The pair
        // holds the due time and an index into data.reactions, so that list must keep its order
        // while any are pending.
        std::erase_if(drive.dueReactions, [&](const std::pair<uint64_t, std::size_t>& due) {
            if (due.first > elapsedMs)
                return false;
            ApplyReaction(drive, drive.data.reactions[due.second]);
            return true;
        });
        StepMotor(drive, elapsedMs);
        AdvanceJobs(drive);
    }
}

// While the loader is active, each step restarts the motor of drive 0 again, which keeps moving
// the end of its init 500 ms ahead of the clock. The init therefore runs out only after the loader
// has been left.
void DriveModel::StepMotor(Drive& drive, uint64_t atMs)
{
    if (!drive.motor)
        return;
    // Its application does not run while the drive is in its loader.
    if (drive.address == 0 && loader_.IsActive())
        drive.motor->Restart(atMs + kMotorInitMs);
    // Derived anew from the drive's data on each step, so that a written ramp time or current
    // limit works from the next step on, without any notice from the write path.
    const MotorSettings settings = MotorSettingsOf(drive.data);
    MotorCommand command = MotorCommandOf(drive.data, settings);
    // The motor stands while the drive identifies it, whatever its sources say.
    if (drive.selfCommissioning && drive.selfCommissioning->IsRunning())
        command.run = false;
    drive.motor->StepTo(atMs, settings, command);
    // The fault's time has 32 bits, so a later clock is held at the largest value instead of
    // wrapping to a small one.
    if (const std::optional<uint32_t> error = drive.motor->TakeTrip())
        EnterFault(drive, ScheduledFault{static_cast<uint32_t>(std::min<uint64_t>(atMs, UINT32_MAX)), *error});
    PublishMotorValues(drive.motor->Values(), drive.data);
}

// Gives the jobs their input from the motor model where there is one, so a wave laid over a table
// does not deceive them. A drive without a motor has only its tables to go by.
DriveSignals DriveModel::SignalsOf(const Drive& drive) const
{
    if (drive.motor)
        return SignalsOfMotor(drive.motor->Values(), PlateOfRecords(drive.data.records9).polePairs);
    // What the drive answers, its waves included.
    const auto value = [&](uint16_t table) {
        // A wave replaces the table's contents. Reading through CurrentContents rather than
        // NextRead keeps this look from counting as a read or logging a wave event.
        if (const auto wave = drive.data.waves.find(table); wave != drive.data.waves.end())
            return emu_host::SineAt(wave->second.amplitude, wave->second.periodMs, nowMs_);
        const float read = std::bit_cast<float>(DwordOf(CurrentContents(drive, table)));
        // Table bytes can be any bit pattern; NaN and infinity become 0 so that they do not spread
        // into the jobs' sums.
        return std::isfinite(read) ? static_cast<double>(read) : 0.0;
    };
    DriveSignals signals;
    signals.outputHz = value(kOutputFrequencyTable);
    signals.setpointHz = value(kSetpointFrequencyTable);
    signals.outputVolts = value(kOutputVoltageTable);
    signals.motorAmps = value(kMotorCurrentTable);
    signals.cosPhi = value(kCosPhiTable);
    signals.dcLinkVolts = value(kDcLinkTable);
    signals.mainsVolts = value(kMainsVoltageTable);
    signals.speedRpm = value(kMotorSpeedTable);
    signals.torqueNm = value(kTorqueTable);
    signals.shaftWatts = value(kShaftPowerTable);
    signals.insideCelsius = value(kInsideTemperatureTable);
    signals.heatSinkCelsius = value(kHeatSinkTemperatureTable);
    signals.polePairs = PlateOfRecords(drive.data.records9).polePairs;
    return signals;
}

void DriveModel::AdvanceJobs(Drive& drive)
{
    // The identification goes first because it is handed the drive's data, from which the
    // utilisation then takes its signals and plate.
    if (drive.selfCommissioning)
        drive.selfCommissioning->AdvanceTo(nowMs_, drive.data);
    if (drive.utilisation)
        drive.utilisation->Step(nowMs_, SignalsOf(drive), PlateOfRecords(drive.data.records9));
}

bool DriveModel::IsReady(const Drive& drive) const
{
    if (drive.motor)
        return drive.motor->Values().state == DriveState::kReady;
    // Without a motor the state table decides, but a fault not yet acknowledged outranks it, even
    // if a client has since written "ready" into the table.
    const Bytes* state = CurrentContents(drive, kDriveStateTable);
    return !drive.stateBeforeFault && state && !state->empty() && (*state)[0] == kReadyState;
}

// Lets the identification see a write before the tables do. No value means that the write goes on
// as an ordinary one; a value is the refusal to answer with. The command word is passed on and
// still stored, so only a start can be refused here.
std::optional<uint8_t> DriveModel::SelfCommissioningWrite(Drive& drive, const ziv_link::Request& request)
{
    if (!drive.selfCommissioning || request.length == 0)
        return std::nullopt;
    if (request.table == SelfCommissioning::kCommandWordTable) {
        uint32_t word = 0;
        // Little-endian, and a short payload leaves the upper bytes 0: the bytes 0x5E 0x04 give
        // 0x45E, which is 1118.
        for (std::size_t i = 0; i < std::min<std::size_t>(request.length, 4); ++i)
            word |= uint32_t{request.payload[i]} << (8 * i);
        drive.selfCommissioning->Command(word);
        return std::nullopt;
    }
    if (request.table != SelfCommissioning::kStartTable)
        return std::nullopt;
    const uint8_t result = drive.selfCommissioning->Start(nowMs_, IsReady(drive), SignalsOf(drive));
    return result == kDriveOk ? std::nullopt : std::optional<uint8_t>(result);
}

// Runs the fixture's reactions to a write that was accepted. A reaction without stated bytes
// matches any payload, otherwise payload and length must match exactly. One without delay takes
// effect before the answer goes out; the others wait for AdvanceTo.
void DriveModel::ReactToWrite(Drive& drive, const ziv_link::Request& request)
{
    const Bytes written(request.payload.begin(), request.payload.begin() + request.length);
    for (std::size_t i = 0; i < drive.data.reactions.size(); ++i) {
        const WriteReaction& reaction = drive.data.reactions[i];
        if (reaction.writtenTable != request.table || (reaction.written && *reaction.written != written))
            continue;
        if (reaction.afterMs == 0)
            ApplyReaction(drive, reaction);
        else
            drive.dueReactions.emplace_back(nowMs_ + reaction.afterMs, i);
    }
}

void DriveModel::ApplyReaction(Drive& drive, const WriteReaction& reaction)
{
    if (reaction.record) {
        // The bytes replace the start of the record and leave the rest as it was.
        Record& record = (reaction.table == 9 ? drive.data.records9 : drive.data.records90)[*reaction.record];
        std::copy(reaction.bytes.begin(), reaction.bytes.end(), record.begin());
        return;
    }
    // Contents are keyed by the read number from which they apply. With the count back at 0 the
    // next read is number 1 again, so a reaction can supply a whole sequence, one entry for each
    // read number.
    drive.data.tables[reaction.table][reaction.read] = reaction.bytes;
    drive.reads[reaction.table] = 0;
}

std::vector<std::string> DriveModel::TakeEvents()
{
    return std::exchange(events_, {});
}

// Puts the drive in its fault state, sets the error bit, and records history and event. Both
// scheduled faults and the motor's own trips come through here. The code must be at least 1, since
// the bit's position is counted from it.
void DriveModel::EnterFault(Drive& drive, const ScheduledFault& fault)
{
    std::array<float, kRecordedValueCount> recorded{};
    if (drive.motor) {
        // The model cuts the output and answers the state; the entry keeps
        // what the drive did just before.
        drive.motor->Trip();
        recorded = RecordedValues(drive.motor->ValuesAtFault());
        PublishMotorValues(drive.motor->Values(), drive.data);
    } else {
        // Only the first fault saves the state; a second one would save the fault state itself.
        // The outer optional tells that a fault is present, the inner one is empty when the drive
        // had no state table before.
        if (!drive.stateBeforeFault) {
            const Bytes* state = CurrentContents(drive, kDriveStateTable);
            drive.stateBeforeFault = state ? std::optional<Bytes>(*state) : std::nullopt;
        }
        SetTable(drive, kDriveStateTable, Dword(kFaultDriveState));
    }
    // Errors 1 to 31 are bits 0 to 30 of the first word, 32 to 62 those of
    // the second; an error already present keeps its bit.
    const bool first = fault.code < kFirstErrorOfSecondWord;
    const uint16_t wordTable = first ? kFirstErrorWordTable : kErrorWordTable;
    // Code 3 sets bit 2 of the first word, value 4; code 34 sets bit 2 of the second.
    const uint32_t bit = 1u << (fault.code - (first ? 1 : kFirstErrorOfSecondWord));
    // The old word is read and combined before SetTable clears the entry it came from.
    SetTable(drive, wordTable, Dword(DwordOf(CurrentContents(drive, wordTable)) | bit));
    // Newest first, so that index 0 of a history request is the latest fault; beyond 20 the oldest
    // drops out.
    drive.history.insert(drive.history.begin(), HistoryEntry(fault, recorded));
    if (drive.history.size() > kHistoryEntries)
        drive.history.pop_back();
    events_.push_back("fault " + std::to_string(fault.code) + " @" + std::to_string(drive.address));
}

// Without a fault to acknowledge this returns early, so neither the error words nor the events
// change.
void DriveModel::Acknowledge(Drive& drive)
{
    if (drive.motor) {
        if (!drive.motor->Acknowledge())
            return;
        PublishMotorValues(drive.motor->Values(), drive.data);
    } else {
        if (!drive.stateBeforeFault)
            return;
        // Undoes exactly what EnterFault did: the saved state comes back, or the table goes away
        // if there was none.
        if (*drive.stateBeforeFault)
            SetTable(drive, kDriveStateTable, **drive.stateBeforeFault);
        else
            drive.data.tables.erase(kDriveStateTable);
        drive.stateBeforeFault.reset();
    }
    SetTable(drive, kFirstErrorWordTable, Dword(0));
    SetTable(drive, kErrorWordTable, Dword(0));
    events_.push_back("fault acknowledged @" + std::to_string(drive.address));
}

// Replaces whatever sequence the fixture scripted for the table with one fixed answer, and creates
// the table if it is missing.
void DriveModel::SetTable(Drive& drive, uint16_t table, Bytes bytes)
{
    auto& entries = drive.data.tables[table];
    entries.clear();
    entries[1] = std::move(bytes);
    drive.reads[table] = 0;
}

// No value means silence, as from an address where no drive listens. A refusal is an answer too:
// it carries the result code, and its length is forced to 0 so that no half-filled payload goes
// out.
std::optional<ziv_link::Answer> DriveModel::Handle(const ziv_link::Request& request)
{
    // Address 1 is the first drive's own address; 0 reaches it without one.
    const auto it = drives_.find(request.busAddress == 1 ? 0 : request.busAddress);
    if (it == drives_.end())
        return std::nullopt;
    // An active loader at a line speed it does not hear stays silent instead of reporting an
    // error.
    if (loader_.IsActive() && !Loader::Hears(lineSpeed_))
        return std::nullopt;
    ziv_link::Answer answer;
    answer.busAddress = request.busAddress;
    answer.service = request.service;
    answer.sequence = request.sequence;
    // While active, the loader takes each request itself; tables, login and injected answer codes
    // are not consulted.
    if (loader_.IsActive()) {
        bool restart = false;
        answer.result = loader_.Handle(request, nowMs_, restart, answer);
        if (restart)
            Restart();
        if (answer.result != kDriveOk)
            answer.length = 0;
        return answer;
    }
    answer.result = HandleRequest(it->second, request, answer);
    if (answer.result != kDriveOk)
        answer.length = 0;
    return answer;
}

// The order of the checks sets their priority. Online and login requests pass without a login,
// everything else needs one. Then an injected answer code wins over the file transfer, and that
// over the ordinary tables.
uint8_t DriveModel::HandleRequest(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer)
{
    if (!ziv_link::IsKnownService(request.service) || request.length > ziv_link::kMaxPayload)
        return kInvalidRequest;
    const auto service = static_cast<Service>(request.service);
    if (service == Service::kOnline)
        return kDriveOk;
    if (service == Service::kLogin)
        return Login(drive, request);
    if (const std::optional<uint8_t> fault = LoginFault())
        return *fault;
    if (IsTableService(request.service)) {
        if (const auto code = faults_.answerCodes.find(request.table); code != faults_.answerCodes.end())
            return code->second;
        if (tftp_.Handles(request.table))
            return HandleTftp(drive, request, answer);
    }
    switch (service) {
    case Service::kReadTable: return ReadTable(drive, request.table, answer);
    case Service::kWriteTable:
    case Service::kWriteReadTable: {
        // A write-read request with mode 0 is a write, so it passes the same checks and triggers
        // the same reactions as a plain one.
        const bool write = service == Service::kWriteTable || request.mode == 0;
        // Refused here because WriteTable would accept any command byte.
        if (write && request.table == kCommandTable && request.length > 0 && request.payload[0] == kStartProgramming)
            return kInvalidRequest;
        // Asked before the table is touched, so a refused start neither changes its contents nor
        // sets off reactions.
        if (const std::optional<uint8_t> refused = write ? SelfCommissioningWrite(drive, request) : std::nullopt)
            return *refused;
        const uint8_t result =
            service == Service::kWriteTable ? WriteTable(drive, request) : WriteReadTable(drive, request, answer);
        if (write && result == kDriveOk)
            ReactToWrite(drive, request);
        return result;
    }
    case Service::kReadPage: return ReadPage(drive, request, answer);
    case Service::kWritePage: return WritePage(drive, request);
    default: return kInvalidRequest;
    }
}

uint8_t DriveModel::HandleTftp(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer)
{
    const bool reads = request.service == static_cast<uint8_t>(Service::kReadTable) ||
                       (request.service == static_cast<uint8_t>(Service::kWriteReadTable) && request.mode == 1);
    // Reads of the transfer's other tables succeed with an empty payload.
    if (reads) {
        if (request.table == TftpDrive::kStateTable) {
            const Bytes state = tftp_.ReadState();
            SetPayload(answer, state.data(), state.size());
        }
        return kDriveOk;
    }
    bool restart = false;
    const uint8_t result = tftp_.Write(request.table, request.payload.data(), request.length, restart);
    if (restart) {
        Restart();
        // The restarted drive comes back ready.
        SetTable(drive, kDriveStateTable, Dword(kReadyAfterRestart));
    }
    return result;
}

uint8_t DriveModel::Login(const Drive& drive, const ziv_link::Request& request)
{
    const std::string text(request.payload.begin(), request.payload.begin() + request.length);
    // A drive without a stated login accepts any text. A wrong one also ends a login that was
    // valid before, and the flag is one for all drives.
    if (drive.data.login && text != *drive.data.login) {
        loggedIn_ = false;
        return kInvalidLogin;
    }
    loggedIn_ = true;
    return kDriveOk;
}

std::optional<uint8_t> DriveModel::LoginFault()
{
    switch (faults_.login) {
    case LoginRequirement::kNone: return std::nullopt;
    case LoginRequirement::kAlways: return kLoginRequired;
    case LoginRequirement::kOnce:
        // The sequence is: refused until a login, then one more refusal for the first request
        // after it, which drops the login again; after the second login requests pass. Since
        // loginLapsed_ stays set, a restart or reconnect asks for a new login but does not repeat
        // the lapse.
        if (!loggedIn_)
            return kLoginRequired;
        if (!loginLapsed_) {
            loginLapsed_ = true;
            loggedIn_ = false;
            return kLoginRequired;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Looks up what the table answers now without counting a read. The pointer leads into the drive's
// own table, so it must not be used after that table is replaced.
const Bytes* DriveModel::CurrentContents(const Drive& drive, uint16_t table) const
{
    const auto it = drive.data.tables.find(table);
    if (it == drive.data.tables.end() || it->second.empty())
        return nullptr;
    const auto readsSoFar = drive.reads.find(table);
    // A count of 0 is taken as 1, so a look before the first read sees what that read will get.
    const uint32_t read = readsSoFar == drive.reads.end() ? 1 : std::max<uint32_t>(readsSoFar->second, 1);
    // The entry of the latest read number not above this read.
    auto entry = it->second.upper_bound(read);
    // With entries for reads 1 and 3, reads 1 and 2 get the first entry and read 3 and later ones
    // the second. If the earliest entry is for a later read, it serves from the start.
    return entry == it->second.begin() ? &entry->second : &std::prev(entry)->second;
}

void DriveModel::ApplyWave(const Drive& drive, uint16_t table, Bytes& bytes)
{
    const auto it = drive.data.waves.find(table);
    if (it == drive.data.waves.end())
        return;
    const auto value = static_cast<float>(emu_host::SineAt(it->second.amplitude, it->second.periodMs, nowMs_));
    const Bytes word = Dword(std::bit_cast<uint32_t>(value));
    // The wave fills the first four bytes; shorter contents grow to four, longer ones keep their
    // tail.
    if (bytes.size() < word.size())
        bytes.resize(word.size());
    std::copy(word.begin(), word.end(), bytes.begin());
    // Nine significant digits give the single-precision value exactly.
    char text[48];
    std::snprintf(text, sizeof text, "wave %u=%.9g", static_cast<unsigned>(table), static_cast<double>(value));
    events_.emplace_back(text);
}

// Builds one counted answer in layers over a copy, so the stored contents stay unchanged: wave,
// identity, running identification, utilisation. The cut comes last, as it must shorten the
// finished answer.
Bytes DriveModel::NextRead(Drive& drive, uint16_t table)
{
    uint32_t& reads = drive.reads[table];
    // The count stops at its maximum; wrapping to 0 would start a scripted sequence over.
    if (reads < UINT32_MAX)
        ++reads;
    const Bytes* contents = CurrentContents(drive, table);
    Bytes bytes = contents ? *contents : Bytes();
    ApplyWave(drive, table, bytes);
    // Each simulated change of identity shifts this byte by one, modulo 256.
    if (table == kIdentificationTable && bytes.size() > kIdentityByte)
        bytes[kIdentityByte] = static_cast<uint8_t>(bytes[kIdentityByte] + identity_);
    if (table == kDriveStateTable && !bytes.empty() && drive.selfCommissioning && drive.selfCommissioning->IsRunning())
        bytes[0] = SelfCommissioning::kActiveState;
    if (drive.utilisation)
        drive.utilisation->AddTo(table, bytes);
    if (const auto cut = faults_.shortTables.find(table); cut != faults_.shortTables.end()) {
        // A stated number is the most bytes kept; without one a single byte is dropped, so 8
        // become 7. The min below keeps short contents from being lengthened.
        const std::size_t keep = cut->second ? *cut->second : (bytes.empty() ? 0 : bytes.size() - 1);
        bytes.resize(std::min(bytes.size(), keep));
    }
    return bytes;
}

uint8_t DriveModel::ReadTable(Drive& drive, uint16_t table, ziv_link::Answer& answer)
{
    if (drive.recorder && InternalRecorder::IsRecorderTable(table)) {
        const Bytes state = drive.recorder->ReadState();
        SetPayload(answer, state.data(), state.size());
        return kDriveOk;
    }
    // Until channels are chosen a fixture's table 1 answers as any table.
    if (table == kScopeTable && (!drive.scopeTables.empty() || !CurrentContents(drive, table))) {
        // One four-byte word per chosen channel, in the order chosen: two channels give eight
        // bytes, and a channel without a table gives zeros. CurrentContents leaves the channels'
        // own read counts alone, so scope polling does not advance their sequences.
        Bytes block;
        for (uint8_t channel : drive.scopeTables) {
            const Bytes* contents = CurrentContents(drive, channel);
            Bytes word = contents ? *contents : Bytes();
            ApplyWave(drive, channel, word);
            word.resize(4);
            block.insert(block.end(), word.begin(), word.end());
        }
        block.resize(std::min(block.size(), ziv_link::kMaxPayload));
        SetPayload(answer, block.data(), block.size());
        return kDriveOk;
    }
    // A command table that the fixture does not state reads as empty, not as unsupported.
    if (table == kCommandTable && !drive.data.tables.count(table))
        return kDriveOk;
    // A wave alone is enough to make a table readable; NextRead then builds its contents from
    // nothing.
    if (!CurrentContents(drive, table) && !drive.data.waves.contains(table))
        return kNotSupported;
    const Bytes bytes = NextRead(drive, table);
    SetPayload(answer, bytes.data(), bytes.size());
    return kDriveOk;
}

uint8_t DriveModel::WriteTable(Drive& drive, const ziv_link::Request& request)
{
    // Both take effect before the table is looked up, so the answer still depends on whether the
    // drive has that table.
    if (request.table == kAcknowledgeTable)
        Acknowledge(drive);
    else if (request.table == kDeleteHistoryTable)
        drive.history.clear();
    if (request.table == kCommandTable) {
        if (request.length > 0 && std::count(std::begin(kRestartCommands), std::end(kRestartCommands), request.payload[0]))
            Restart();
        // Command 0xC0 restarts without entering the loader, while 0x80 and 0xC2 do both if the
        // loader is enabled. The restart comes first, then the loader takes over.
        if (request.length > 0 && loader_.IsEnabled() &&
            std::count(std::begin(kLoaderResets), std::end(kLoaderResets), request.payload[0]))
            loader_.EnterFromReset();
        return kDriveOk;
    }
    // Only a table that exists can be written; its scripted sequence gives way to the written
    // bytes.
    auto it = drive.data.tables.find(request.table);
    if (it == drive.data.tables.end())
        return kNotSupported;
    it->second.clear();
    it->second[1] = Bytes(request.payload.begin(), request.payload.begin() + request.length);
    drive.reads[request.table] = 0;
    return kDriveOk;
}

uint8_t DriveModel::WriteReadTable(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer)
{
    const bool reads = request.mode == 1;
    if (request.table == 9 || request.table == 90) {
        auto& records = request.table == 9 ? drive.data.records9 : drive.data.records90;
        // A read needs just the index, a write the whole record. Bytes after the record, such as
        // the writer's access level, are accepted but not stored.
        if (request.length < (reads ? kRecordIndexBytes : Record().size()))
            return kInvalidRequest;
        const auto index = static_cast<uint16_t>((request.payload[0] | request.payload[1] << 8) & kRecordIndexMask);
        // Each write to table 9 raises the record's count, refused or not, because the increment
        // is part of the lookup. An entry {42, 2} therefore refuses the second write of record 42
        // and lets the third through.
        if (!reads && request.table == 9 && faults_.refusedWrites.contains({index, ++drive.recordWrites[index]}))
            return kWriteProtected;
        if (!reads)
            std::copy_n(request.payload.begin(), Record().size(), records[index].begin());
        // A write falls through to here as well and is answered with the record as it now stands.
        const auto it = records.find(index);
        const Record record = it == records.end() ? EmptyRecord() : it->second;
        std::size_t size = record.size();
        if (const auto cut = faults_.shortTables.find(request.table); cut != faults_.shortTables.end())
            size = std::min(size, cut->second ? std::size_t{*cut->second} : size - 1);
        SetPayload(answer, record.data(), size);
        return kDriveOk;
    }
    if (request.table == kScopeTable && !reads) {
        drive.scopeTables.clear();
        // The list ends at the first zero: 73, 74, 0, 75 chooses two channels. An empty list
        // brings back the fixture's own contents of the table.
        for (std::size_t i = 0; i < request.length && request.payload[i] != 0; ++i)
            drive.scopeTables.push_back(request.payload[i]);
        return kDriveOk;
    }
    // An index beyond the recorded faults falls through to ReadTable, so the fixture's contents
    // for the history table, if it has some, answer instead.
    if (reads && request.table == kErrorHistoryTable && request.length > 0 &&
        request.payload[0] < drive.history.size()) {
        const Bytes& entry = drive.history[request.payload[0]];
        SetPayload(answer, entry.data(), entry.size());
        return kDriveOk;
    }
    if (!reads && drive.recorder && InternalRecorder::IsRecorderTable(request.table)) {
        // The recorder gets the signals as they are at the moment of the write.
        drive.recorder->Configure(request.payload.data(), request.length, SignalsOf(drive));
        return kDriveOk;
    }
    if (reads)
        return ReadTable(drive, request.table, answer);
    // Other mode-0 writes are accepted without storing the payload, though the fixture's reactions
    // still see them.
    return CurrentContents(drive, request.table) || request.table == kCommandTable ? kDriveOk : kNotSupported;
}

uint8_t DriveModel::ReadPage(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer)
{
    const std::optional<MemorySpace> space = SpaceOfSelector(request.table);
    if (!space)
        return kPageNotSupported;
    if (request.wanted == 0 || request.wanted > ziv_link::kMaxPayload)
        return kInvalidRequest;
    const InternalRecorder* recorder = *space == MemorySpace::kScope && drive.recorder ? &*drive.recorder : nullptr;
    // Checked before any byte is filled in, so an injected failure stands for the whole page.
    if (recorder && TakeFailedPage(drive, request.address))
        return kChecksumError;
    const Memory& memory = drive.data.memory[*space];
    answer.length = request.wanted;
    for (uint32_t i = 0; i < request.wanted; ++i) {
        const uint32_t address = request.address + i;
        const std::optional<uint8_t> recorded = recorder ? recorder->MemoryByte(address) : std::nullopt;
        const auto it = memory.find(address);
        // The recorder's byte wins over the fixture's memory; an address neither knows reads 0xFF,
        // as erased flash does.
        answer.payload[i] = recorded ? *recorded : it == memory.end() ? 0xFF : it->second;
    }
    return kDriveOk;
}

bool DriveModel::TakeFailedPage(const Drive& drive, uint32_t address)
{
    // May be called only for a drive with a recorder, since the constructor makes one just when
    // internalScope is set.
    const uint32_t base = drive.data.internalScope->base;
    if (address < base || address - base >= InternalRecorder::kMemoryBytes)
        return false;
    const uint32_t page = (address - base) / InternalRecorder::kPageBytes;
    // Page q * kBlocks + r is looked up as the pair {q, r}.
    const std::pair<uint8_t, uint8_t> which{static_cast<uint8_t>(page / InternalRecorder::kBlocks),
                                            static_cast<uint8_t>(page % InternalRecorder::kBlocks)};
    auto& pages = faults_.failPages;
    const auto it = std::find(pages.begin(), pages.end(), which);
    if (it == pages.end())
        return false;
    // Each listed failure is used up by one read, so a repeated request for the page succeeds.
    pages.erase(it);
    return true;
}

uint8_t DriveModel::WritePage(Drive& drive, const ziv_link::Request& request)
{
    const std::optional<MemorySpace> space = SpaceOfSelector(request.table);
    if (!space)
        return kPageNotSupported;
    // Only the loader writes the flash.
    if (*space != MemorySpace::kData)
        return kWriteProtected;
    Memory& memory = drive.data.memory[*space];
    for (uint32_t i = 0; i < request.length; ++i)
        memory[request.address + i] = request.payload[i];
    return kDriveOk;
}

// Restarts all drives, whichever was addressed. Table contents, records and history survive; the
// login, the scope channels and the read counts do not, so scripted sequences begin again.
void DriveModel::Restart()
{
    restart_ = true;
    loggedIn_ = false;
    for (auto& [address, drive] : drives_) {
        drive.reads.clear();
        drive.scopeTables.clear();
        if (drive.motor) {
            // The output stays off for the time away plus the init: a restart at 1000 ms with
            // RestartMs at 0 lets the motor run from 1500 ms.
            drive.motor->Restart(nowMs_ + RestartMs() + kMotorInitMs);
            PublishMotorValues(drive.motor->Values(), drive.data);
        }
    }
}

void DriveModel::OnReconnect()
{
    // A new connection needs a new login, and the identity may change with it, which NextRead
    // shows in the identification table.
    loggedIn_ = false;
    if (faults_.newIdentityAfterReconnect)
        ++identity_;
}

bool DriveModel::TakeRestart()
{
    // Reading the flag clears it, so each restart is reported once, and several between two calls
    // count as one.
    return std::exchange(restart_, false);
}

} // namespace dravik_emu
