#pragma once

// The Solvane drives on one line: each fixture address answers the
// services of docs/drive-support-link.md from its data, with run, stop,
// trips, writes within limits and waves, and a motor whose speed and
// actual values follow what the drive is told.

#include "fixture.h"
#include "motor_model.h"
#include "frame/ds_frame.h"
#include "frame/ds_services.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace solvane_emu {

// Faults that change what a drive answers.
struct AnswerFaults {
    // Service code to the code every request of it answers.
    std::map<uint8_t, uint8_t> answers;
    // Parameters (a, b) whose writes the drive refuses.
    std::set<std::pair<int32_t, int32_t>> refused;
    // Drive address to the fault it starts tripped with.
    std::map<uint8_t, int32_t> trips;
    // Each opening of the line anew adds one to the last digit of every
    // drive's serial number.
    bool newSerialAfterReopen = false;
};

class DriveModel {
public:
    DriveModel(const Fixture& fixture, AnswerFaults faults);

    bool HasDrive(uint8_t address) const { return drives_.contains(address); }
    // The answer to a request at nowMs since the emulator started; nothing
    // when no drive has the request's address.
    std::optional<ds_link::Answer> Handle(const ds_link::Request& request, std::uint64_t nowMs);

private:
    struct Drive {
        DriveData data;
        int32_t state = kStopped;
        int32_t fault = 0;
        int32_t speedReference = 0;
        MotorModel motor{0, 0};
    };

    uint8_t Serve(Drive& drive, uint8_t address, const ds_link::Request& request, std::uint64_t nowMs,
                  ds_link::Answer& answer);
    // A parameter's words, its first the motor's actual value or the wave's.
    uint8_t Read(const Drive& drive, const ds_link::RequestFields& fields, std::uint64_t nowMs,
                 ds_link::Answer& answer) const;
    uint8_t Write(Drive& drive, const ds_link::RequestFields& fields) const;
    // One page of the access list.
    uint8_t List(const Drive& drive, const ds_link::RequestFields& fields, ds_link::Answer& answer) const;
    void NoteSequence(uint8_t sequence);

    const Fixture& fixture_;
    AnswerFaults faults_;
    std::map<uint8_t, Drive> drives_;
    std::optional<uint8_t> lastSequence_;
};

// The drive type code of a drive id: 2 standard, 1 E variant, 0 neither.
uint8_t DriveTypeOf(int32_t driveId);
// w0 of a parameter with a wave, at nowMs since start.
int32_t WaveValue(int32_t base, const Wave& wave, std::uint64_t nowMs);

} // namespace solvane_emu
