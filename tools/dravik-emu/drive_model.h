#pragma once

// The drives the emulator plays: their data from the fixtures, what each
// request does to them, and the faults that change single answers. The link
// faults (drops, stalls, timing) are the server's.

#include "drive_signals.h"
#include "fixture.h"
#include "loader.h"
#include "motor_model.h"
#include "self_commissioning.h"
#include "tftp_drive.h"
#include "utilisation_history.h"

#include "frame/ziv_frame.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dravik_emu {

enum class LoginRequirement { kNone, kOnce, kAlways };

struct AnswerFaults {
    LoginRequirement login = LoginRequirement::kNone;
    bool newIdentityAfterReconnect = false;
    // Table to the number of bytes its reads answer; nullopt: one fewer.
    std::map<uint16_t, std::optional<uint8_t>> shortTables;
    std::map<uint16_t, uint8_t> answerCodes;
    // Internal-oscilloscope pages (set, block) whose next read fails once.
    std::vector<std::pair<uint8_t, uint8_t>> failPages;
    // (record index, n): the n-th write of that parameter record (table 9)
    // of a drive, counted from 1, is refused and changes nothing.
    std::set<std::pair<uint16_t, uint64_t>> refusedWrites;
};

// Drive results the emulator answers.
enum DriveResult : uint8_t {
    kDriveOk = 0,
    kNotSupported = 31,
    kInvalidRequest = 32,
    kInvalidLogin = 35,
    kPageNotSupported = 38,
    kLoginRequired = 40,
    kChecksumError = 41,
    kWriteProtected = 49,
};

// The record index a request reads from table 9 or 90 (WR_RD_Table in
// mode 1); none for any other request.
std::optional<uint16_t> RecordReadIndex(const ziv_link::Request& request);

class DriveModel {
public:
    DriveModel(const Fixture& fixture, AnswerFaults faults, LoaderOptions loader = {});

    // The answer, or nothing when no drive has the request's bus address.
    std::optional<ziv_link::Answer> Handle(const ziv_link::Request& request);
    // A new link: the login lapses; with the identity fault the drive
    // becomes another one.
    void OnReconnect();
    // True once after a request made the drive restart.
    bool TakeRestart();
    // Enters the error states due by elapsedMs since the start.
    void AdvanceTo(uint64_t elapsedMs);
    // The rate the program set on the line, when the link tells it: the
    // loader hears only its own.
    void SetLineSpeed(std::optional<uint32_t> rate) { lineSpeed_ = rate; }
    bool IsLoaderEnabled() const { return loader_.IsEnabled(); }
    bool IsInLoader() const { return loader_.IsActive(); }
    // The folder a TFTP server writes the uploaded firmware to; the drive
    // then answers the upload's tables.
    void SetTftpRoot(std::string root) { tftp_ = TftpDrive(std::move(root)); }
    // How long a restart keeps the drive silent.
    uint32_t RestartMs() const { return loader_.IsEnabled() || tftp_.IsEnabled() ? loader_.RestartMs() : 0; }
    // What happened to the drives' error states since the last call, for
    // the log.
    std::vector<std::string> TakeEvents();

private:
    // The error words the drive's faults set.
    static constexpr uint16_t kFirstErrorWordTable = 117;
    static constexpr uint16_t kErrorWordTable = 119;
    static constexpr uint32_t kFirstErrorOfSecondWord = 32;

    struct Drive {
        uint8_t address = 0;
        DriveData data;
        std::map<uint16_t, uint32_t> reads; // reads so far, per table
        Bytes scopeTables;
        std::vector<ScheduledFault> pendingFaults; // latest first
        // The drive state from before the error state; set while in it.
        std::optional<std::optional<Bytes>> stateBeforeFault;
        std::vector<Bytes> history; // newest first
        // Reactions due at a time, by their index in data.reactions.
        std::vector<std::pair<uint64_t, std::size_t>> dueReactions;
        std::optional<InternalRecorder> recorder;
        std::optional<SelfCommissioning> selfCommissioning;
        std::optional<UtilisationHistory> utilisation;
        std::map<uint16_t, uint64_t> recordWrites; // writes so far, per parameter record
        // The model the actual values follow, for a drive with a motor.
        std::optional<MotorModel> motor;
    };

    // The error state with the fault's error (1 to 62) set in its error word.
    void EnterFault(Drive& drive, const ScheduledFault& fault);
    // The motor stepped on to atMs, its own trip entered, its values in the
    // tables.
    void StepMotor(Drive& drive, uint64_t atMs);
    // What the drive and its motor do now, for the drive's own jobs.
    DriveSignals SignalsOf(const Drive& drive) const;
    // The drive's own jobs advanced to now.
    void AdvanceJobs(Drive& drive);
    // A write the self-commissioning takes; a result ends the request with it.
    std::optional<uint8_t> SelfCommissioningWrite(Drive& drive, const ziv_link::Request& request);
    // Ready for a motor identification: released, in no fault, not in init.
    bool IsReady(const Drive& drive) const;
    void Acknowledge(Drive& drive);
    static void SetTable(Drive& drive, uint16_t table, Bytes bytes);
    // The fixture's reactions to a write the drive took.
    void ReactToWrite(Drive& drive, const ziv_link::Request& request);
    void ApplyReaction(Drive& drive, const WriteReaction& reaction);

    uint8_t HandleRequest(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer);
    uint8_t ReadTable(Drive& drive, uint16_t table, ziv_link::Answer& answer);
    uint8_t WriteTable(Drive& drive, const ziv_link::Request& request);
    uint8_t WriteReadTable(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer);
    uint8_t ReadPage(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer);
    bool TakeFailedPage(const Drive& drive, uint32_t address);
    uint8_t WritePage(Drive& drive, const ziv_link::Request& request);
    uint8_t HandleTftp(Drive& drive, const ziv_link::Request& request, ziv_link::Answer& answer);
    uint8_t Login(const Drive& drive, const ziv_link::Request& request);
    std::optional<uint8_t> LoginFault();
    // The table's contents for the next read, and counts the read.
    Bytes NextRead(Drive& drive, uint16_t table);
    // The table's wave, if it has one, over the first four bytes; the value
    // sent is noted for the log.
    void ApplyWave(const Drive& drive, uint16_t table, Bytes& bytes);
    const Bytes* CurrentContents(const Drive& drive, uint16_t table) const;
    void Restart();

    std::map<uint8_t, Drive> drives_;
    AnswerFaults faults_;
    Loader loader_;
    TftpDrive tftp_;
    std::optional<uint32_t> lineSpeed_;
    uint64_t nowMs_ = 0;
    bool loggedIn_ = false;
    bool loginLapsed_ = false;
    bool restart_ = false;
    uint8_t identity_ = 0;
    std::vector<std::string> events_;
};

} // namespace dravik_emu
