/*
 * Plays the drives of a fixture, answering link requests from state that lasts between them.
 * Handle finds the addressed drive, notes the sequence number and, unless a fault forces the code,
 * calls Serve, which checks the request, advances the motor and acts on the service. Each drive
 * works on its own copy of the data, so a restore can take the original parameters back from
 * fixture_. The caller supplies the time in milliseconds, which drives both motor and waves.
 */
#include "drive_model.h"

#include "frame/ds_codes.h"
#include "frame/ds_services.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace solvane_emu {
namespace {

using ds_link::Service;

// The largest 16-bit signed value; the check on a speed allows one more below zero, so -32768 to
// 32767.
constexpr int32_t kSpeedLimit = 32767;

bool CarriesType(const ds_link::ServiceSpec& spec)
{
    return std::find(spec.fields.begin(), spec.fields.end(), ds_link::Field::kType) != spec.fields.end();
}

// Raises the last digit without a carry, so the length stays: "AB129" becomes "AB120" and "A15X"
// becomes "A16X". A serial without digits stays as it is.
void BumpLastDigit(std::string& serial)
{
    for (auto it = serial.rbegin(); it != serial.rend(); ++it) {
        if (*it >= '0' && *it <= '9') {
            *it = *it == '9' ? '0' : static_cast<char>(*it + 1);
            return;
        }
    }
}

} // namespace

// The first mask ignores bits 8 to 11, so 0x0302 is type 2; the second looks at the top four of
// the low 16 bits, so 0x1203 is type 1. Bits above the low 16 play no part.
uint8_t DriveTypeOf(int32_t driveId)
{
    const auto id = static_cast<uint32_t>(driveId);
    if ((id & 0xF0FF) == 2)
        return 2;
    if ((id & 0xF000) == 0x1000)
        return 1;
    return 0;
}

// Sine and square swing both ways around base, while the ramp climbs from base towards base +
// amplitude and falls back. With base 100, amplitude 50, period 1000 and nowMs 250, sine and
// square give 150 and the ramp 113 (12.5 rounds to 13). The period must not be 0.
int32_t WaveValue(int32_t base, const Wave& wave, std::uint64_t nowMs)
{
    const double phase = static_cast<double>(nowMs % wave.periodMs) / wave.periodMs;
    double offset = 0;
    switch (wave.shape) {
    case WaveShape::kSine: offset = std::sin(2 * std::numbers::pi * phase); break;
    case WaveShape::kRamp: offset = phase; break;
    case WaveShape::kSquare: offset = phase < 0.5 ? 1 : -1; break;
    }
    // The sum is made in double and clamped before the cast, since converting a double outside
    // int32_t is undefined.
    const double value = base + std::round(offset * wave.amplitude);
    return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

DriveModel::DriveModel(const Fixture& fixture, AnswerFaults faults) : fixture_(fixture), faults_(std::move(faults))
{
    for (const auto& [address, data] : fixture.drives) {
        Drive& drive = drives_[address];
        drive.data = data;
        drive.state = std::clamp(data.status[0], 0, 2);
        drive.fault = data.status[1];
        drive.speedReference = data.status[8]; // a running drive keeps its speed
        drive.motor = MotorModel(DriveTypeOf(data.driveId), data.status[8]);
        // A configured trip overrides the state and fault the fixture gave.
        if (const auto trip = faults_.trips.find(address); trip != faults_.trips.end()) {
            drive.state = kTripped;
            drive.fault = trip->second;
        }
    }
}

// Going from 5 to 1 counts as a reopening, from 0 to 1 does not, and neither does a first request,
// which has no predecessor.
void DriveModel::NoteSequence(uint8_t sequence)
{
    // The library starts each opening of the line at 1; 1 after 0 is a wrap.
    const bool reopened = sequence == 1 && lastSequence_ && *lastSequence_ != 0;
    lastSequence_ = sequence;
    if (!reopened || !faults_.newSerialAfterReopen)
        return;
    // The sequence number is kept for the line and not per drive, so a reopening changes every
    // drive's serial.
    for (auto& [address, drive] : drives_)
        BumpLastDigit(drive.data.serial);
}

std::optional<ds_link::Answer> DriveModel::Handle(const ds_link::Request& request, std::uint64_t nowMs)
{
    // An address without a drive gets silence instead of an error code, and its sequence number is
    // not noted.
    const auto found = drives_.find(request.address);
    if (found == drives_.end())
        return std::nullopt;
    NoteSequence(request.sequence);
    ds_link::Answer answer = ds_link::AnswerTo(request, ds_link::kCodeOk);
    // A forced code bypasses Serve, so the request changes nothing in the drive.
    if (const auto forced = faults_.answers.find(request.service); forced != faults_.answers.end())
        answer.code = forced->second;
    else
        answer.code = Serve(found->second, request.address, request, nowMs, answer);
    // An answer with an error code carries no data, whatever was put in before.
    if (answer.code != ds_link::kCodeOk)
        answer.length = 0;
    return answer;
}

uint8_t DriveModel::Serve(Drive& drive, uint8_t address, const ds_link::Request& request, std::uint64_t nowMs,
                          ds_link::Answer& answer)
{
    const ds_link::ServiceSpec* spec = ds_link::FindService(request.service);
    const std::optional<ds_link::RequestFields> fields = ds_link::ReadRequestFields(request);
    if (spec == nullptr || !fields)
        return ds_link::kUnknownRequest;
    // Checked before the motor step, so a request with the wrong type leaves the drive untouched.
    if (CarriesType(*spec) && fields->type != DriveTypeOf(drive.data.driveId))
        return ds_link::kTypeMismatch;
    // Steps with the state and reference in force until now; the commands below change them
    // afterwards, and the next request's step is the first to see the change.
    drive.motor.Step(drive.data, drive.state, drive.speedReference, nowMs);
    switch (spec->service) {
    case Service::kDriveId: ds_link::PutDriveId(answer, drive.data.driveId); break;
    case Service::kSerial:
        ds_link::PutBytes(answer, {reinterpret_cast<const uint8_t*>(drive.data.serial.data()), drive.data.serial.size()});
        break;
    case Service::kInfo: ds_link::PutBytes(answer, ds_link::PackArea16(drive.data.info)); break;
    case Service::kStatus: {
        // Works on a copy: live words replace three of the fixture's, and the fault shows only
        // while the drive is tripped.
        std::array<int32_t, 9> status = drive.data.status;
        status[0] = drive.state;
        status[1] = drive.state == kTripped ? drive.fault : 0;
        status[8] = drive.motor.SpeedWord();
        ds_link::PutBytes(answer, ds_link::PackArea32(status));
        break;
    }
    case Service::kVariables: {
        std::array<int32_t, 11> variables = drive.data.variables;
        variables[0] = drive.motor.MotorVoltageWord(drive.data).value_or(variables[0]);
        ds_link::PutBytes(answer, ds_link::PackArea32(variables));
        break;
    }
    case Service::kRead: return Read(drive, *fields, nowMs, answer);
    case Service::kWrite: return Write(drive, *fields);
    case Service::kList: return List(drive, *fields, answer);
    case Service::kRestore: {
        // Only parameters and waves go back to the fixture's; state, speed reference and serial
        // stay.
        if (drive.state == kRunning)
            return ds_link::kDriveRunning;
        const DriveData& original = fixture_.drives.at(address);
        drive.data.parameters = original.parameters;
        drive.data.waves = original.waves;
        break;
    }
    case Service::kRun:
        if (drive.state == kTripped)
            return ds_link::kDriveTripped;
        drive.state = kRunning;
        break;
    case Service::kStop:
        // Stopping a tripped drive answers OK but leaves it tripped; only a reset clears that.
        if (drive.state == kRunning)
            drive.state = kStopped;
        break;
    case Service::kReset:
        if (drive.state == kTripped) {
            drive.state = kStopped;
            drive.fault = 0;
        }
        break;
    case Service::kSpeed:
        if (drive.state == kTripped)
            return ds_link::kDriveTripped;
        if (fields->value < -kSpeedLimit - 1 || fields->value > kSpeedLimit)
            return ds_link::kOutOfRange;
        // Kept while the drive is stopped too, ready for a later run.
        drive.speedReference = fields->value;
        break;
    }
    return ds_link::kCodeOk;
}

uint8_t DriveModel::Read(const Drive& drive, const ds_link::RequestFields& fields, std::uint64_t nowMs,
                         ds_link::Answer& answer) const
{
    const ParameterKey key{fields.a, fields.b, fields.c};
    const auto parameter = drive.data.parameters.find(key);
    if (parameter == drive.data.parameters.end())
        return ds_link::kUnknownRequest;
    // Word 0 is the value, and Write uses words 1 and 2 as its upper and lower limits. A live
    // motor value replaces word 0 first, and a wave then takes that result as its base.
    std::array<int32_t, 6> words = parameter->second.words;
    words[0] = drive.motor.ActualValue(drive.data, key).value_or(words[0]);
    if (const auto wave = drive.data.waves.find(key); wave != drive.data.waves.end())
        words[0] = WaveValue(words[0], wave->second, nowMs);
    ds_link::PutBytes(answer, ds_link::PackArea32(words));
    return ds_link::kCodeOk;
}

uint8_t DriveModel::List(const Drive& drive, const ds_link::RequestFields& fields, ds_link::Answer& answer) const
{
    const std::vector<int32_t>& access = drive.data.access;
    const std::size_t first = std::size_t{fields.page} * ds_link::kListPagePairs;
    // Page 0 is let through even for an empty list, which answers with no pairs; a later page that
    // starts past the end is refused.
    if (first > 0 && first >= access.size())
        return ds_link::kUnknownRequest;
    std::vector<ds_link::ListPair> pairs;
    // Each pair carries the index in the whole list, not in the page.
    for (std::size_t i = first; i < first + ds_link::ListPageSize(access.size(), fields.page); ++i)
        pairs.emplace_back(static_cast<int32_t>(i), access[i]);
    ds_link::PutListPage(answer, static_cast<uint16_t>(access.size()), pairs);
    return ds_link::kCodeOk;
}

uint8_t DriveModel::Write(Drive& drive, const ds_link::RequestFields& fields) const
{
    // A write names a and b; the parameter is the first with those.
    auto parameter = drive.data.parameters.lower_bound({fields.a, fields.b, INT32_MIN});
    // lower_bound stops at the next larger key when none has this a and b, so both are compared
    // again.
    if (parameter == drive.data.parameters.end() || parameter->first[0] != fields.a || parameter->first[1] != fields.b)
        return ds_link::kUnknownRequest;
    // Comes before the read-only check, so a configured refusal wins over it.
    if (faults_.refused.contains({fields.a, fields.b}))
        return ds_link::kWriteRefused;
    std::array<int32_t, 6>& words = parameter->second.words;
    if (parameter->second.readOnly)
        return ds_link::kReadOnly;
    // The program sends a 16-bit word: a parameter that can be negative
    // reads one with its top bit set as a negative number.
    int32_t value = fields.value;
    // With a negative lower limit, 0xFFF6 (65526) becomes -10; with a limit of 0 or more it stays
    // 65526 and meets the range check as such.
    if (words[2] < 0 && value >= 0x8000 && value <= 0xFFFF)
        value -= 0x10000;
    if (value > words[1] || value < words[2])
        return ds_link::kOutOfRange;
    words[0] = value;
    // Without this a read would still add the wave to the value just written. A restore brings the
    // wave back.
    drive.data.waves.erase(parameter->first);
    return ds_link::kCodeOk;
}

} // namespace solvane_emu
