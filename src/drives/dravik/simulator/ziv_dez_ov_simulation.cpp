/*
 * Answers the drive protocol's calls in process from a DravikSimulator. A table read waits first
 * and then tries the computed values, the tables that stand at zero, the few tables with a form of
 * their own and last the document's tables. Combined transfers split by mode into queries, which
 * overwrite the caller's buffer with a reply, and exchanges, which hand the request to the
 * simulator and leave the buffer as it is. The link calls keep no state, so reads work in any
 * order with them.
 */
#include "drives/dravik/simulator/ziv_dez_ov_simulation.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_records.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/link/ziv_tables.h"
#include "drives/dravik/simulator/dravik_simulator.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <thread>
#include <utility>

namespace ZIV {

namespace {

using dravik::DravikSimulator;


constexpr uint16_t kScopeTable = 1;
constexpr size_t kOperatingDataSize = 28;
constexpr uint16_t kStateTable = 88;
constexpr uint16_t kAnalogInfoTable = 115;
constexpr uint16_t kErrorChronologyTable = 116;
constexpr size_t kErrorEntrySize = ZivErrorChronologyEntry::kSize;
constexpr uint16_t kOverrideMaskTable = 153;
constexpr uint16_t kStimulationATable = 154;
constexpr uint16_t kStimulationBTable = 155;

// RD_Table asks this before it looks in the document, so a value the document holds for one of
// these tables does not reach the reader.
bool IsZeroWordTable(uint16_t table)
{
    return table == 117 || table == 118 || table == 119 || table == 141;
}

// The caller must give room for all the bytes, and there may be at most 255, because the length
// goes out as a single byte.
uint8_t Answer(uint8_t* length, uint8_t* data, std::span<const uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), data);
    *length = static_cast<uint8_t>(bytes.size());
    return kZivOk;
}

uint8_t AnswerDword(uint8_t* length, uint8_t* data, uint32_t value)
{
    uint8_t bytes[4];
    drives::StoreDword(bytes, value);
    return Answer(length, data, bytes);
}

uint8_t AnswerFloat(uint8_t* length, uint8_t* data, float value)
{
    uint8_t bytes[4];
    drives::StoreFloat(bytes, value);
    return Answer(length, data, bytes);
}

// Blocks the calling thread, so it belongs on a communication thread and not on one that has to
// keep ticking.
void WaitLikeADrive()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(DEZ_OV_Simulation::kReadWaitMs));
}

} // namespace

DEZ_OV_Simulation::DEZ_OV_Simulation() : DEZ_OV_Simulation(dravik::GetSimulator(), WaitLikeADrive) {}

// An empty ReadWait would throw when the first read calls it, so the standard wait takes its
// place; a caller that wants no wait passes a function that does nothing. The simulator is kept by
// reference and must outlive the driver.
DEZ_OV_Simulation::DEZ_OV_Simulation(dravik::DravikSimulator& simulator, ReadWait readWait)
    : simulator_(simulator), readWait_(readWait ? std::move(readWait) : ReadWait(WaitLikeADrive))
{
}

uint8_t DEZ_OV_Simulation::SetCOMPort(int, int)
{
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::SetCOMPortEx(int, int, int)
{
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::SetContrDataFormat(int)
{
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::SetBusAdr(int, uint8_t*)
{
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::Online()
{
    return kZivOk;
}

void DEZ_OV_Simulation::Offline() {}

uint8_t DEZ_OV_Simulation::Login(char*)
{
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::RD_Table(uint16_t table, uint8_t* length, uint8_t* data)
{
    // The wait comes before the simulator is asked, so ticks that run meanwhile already show in
    // the answer.
    readWait_();
    if (DravikSimulator::IsSimulatedTable(table))
        return AnswerFloat(length, data, simulator_.GetSimulatedValue(table));
    if (IsZeroWordTable(table))
        return AnswerDword(length, data, 0);
    switch (table) {
    case kStateTable:
        return AnswerDword(length, data, simulator_.GetState());
    case kOperatingDataTable: {
        const uint8_t zeros[kOperatingDataSize] = {};
        return Answer(length, data, zeros);
    }
    case kAnalogInfoTable:
        return Answer(length, data, simulator_.GetAnalogInfo());
    default:
        break;
    }
    // A table longer than the reply buffer is cut to kDataSize, which keeps the copy inside the
    // caller's data.
    if (const std::optional<dravik::DravikSimulatorImage::Bytes> bytes = simulator_.FindTable(table))
        return Answer(length, data, std::span(bytes->data(), std::min(bytes->size(), ZivBuffer::kDataSize)));
    // A value the document was started without reads 0, so a read of
    // whatever values the program describes goes through.
    return AnswerDword(length, data, 0);
}

// The lengths are checked before the data is read, as the loads and fixed-size spans below take
// their full size unasked. Longer data is accepted and its rest ignored, and a table without a
// case succeeds with nothing stored.
uint8_t DEZ_OV_Simulation::WR_Table(uint16_t table, uint8_t length, uint8_t* data)
{
    switch (table) {
    case kSetpointTable:
        if (length < 4)
            return kZivInvalidDataLength;
        simulator_.SetSetpoint(drives::LoadFloat(data));
        return kZivOk;
    case kStimulationATable:
        if (length < DravikSimulator::kBlockASize)
            return kZivInvalidDataLength;
        simulator_.SetStimulationBlockA(std::span<const uint8_t, DravikSimulator::kBlockASize>(data, DravikSimulator::kBlockASize));
        return kZivOk;
    case kStimulationBTable:
        if (length < DravikSimulator::kBlockBSize)
            return kZivInvalidDataLength;
        simulator_.SetStimulationBlockB(std::span<const uint8_t, DravikSimulator::kBlockBSize>(data, DravikSimulator::kBlockBSize));
        return kZivOk;
    default:
        return kZivOk;
    }
}

uint8_t DEZ_OV_Simulation::RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    if (!simulator_.ReadMemory(selector, address, std::span(data, length)))
        return kZivSimulatorNotServed;
    return kZivOk;
}

uint8_t DEZ_OV_Simulation::WR_Page(uint8_t, uint32_t, uint8_t, uint8_t*)
{
    return kZivOk;
}

// One buffer carries both request and answer. Query gets the length by pointer because its reply
// replaces the request; Exchange gets it by value and cannot change it.
uint8_t DEZ_OV_Simulation::WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data)
{
    switch (mode) {
    case kQueryMode:
        return Query(table, length, data);
    case kExchangeMode:
        return Exchange(table, *length, data);
    default:
        return kZivSimulatorNotServed;
    }
}

uint8_t DEZ_OV_Simulation::Query(uint16_t table, uint8_t* length, uint8_t* data)
{
    switch (table) {
    // The simulator is offered the whole data area and reports how much it filled, so the caller's
    // buffer must hold kDataSize bytes whatever length it sent. Without selected channels the
    // length becomes 0.
    case kScopeTable:
        *length = static_cast<uint8_t>(simulator_.ReadScopeBlock(std::span(data, ZivBuffer::kDataSize)));
        return kZivOk;
    case kErrorChronologyTable: {
        // Every entry of the history is empty, in the whole form a drive
        // sends: the read takes no shorter one.
        const uint8_t empty[kErrorEntrySize] = {};
        return Answer(length, data, empty);
    }
    case kParameterTable:
    case kMmiTable:
        return QueryRecord(table, length, data);
    default:
        return kZivSimulatorNotServed;
    }
}

// The request names the index in its first word.
uint8_t DEZ_OV_Simulation::QueryRecord(uint16_t table, uint8_t* length, uint8_t* data)
{
    if (*length < 2)
        return kZivInvalidDataLength;
    // The word is read low byte first: the bytes 01 01 ask for index 257. Bytes after the first
    // word are not looked at.
    std::optional<ZivParameterRecord> record = simulator_.FindRecord(table, drives::LoadWord(data));
    if (!record) {
        if (table == kParameterTable)
            return kZivSimulatorNoSuchRecord;
        // The panel table ends with an empty record, as a drive's does.
        record.emplace();
        record->ClearPanelRecord();
    }
    return Answer(length, data, record->bytes);
}

uint8_t DEZ_OV_Simulation::Exchange(uint16_t table, uint8_t length, const uint8_t* data)
{
    switch (table) {
    case kScopeTable:
        // The length byte can name up to 255 bytes, so it is capped at the size of the data area
        // before the span is made.
        simulator_.SetScopeChannels(std::span(data, std::min<size_t>(length, ZivBuffer::kDataSize)));
        return kZivOk;
    case kOverrideMaskTable:
        if (length < 4)
            return kZivInvalidDataLength;
        simulator_.SetOverrideMask(drives::LoadDword(data));
        return kZivOk;
    case kParameterTable:
    case kMmiTable: {
        // A parameter record comes with the access level behind it; the
        // request stays as the answer, as the drive echoes what it took.
        if (length < ZivParameterRecord::kSize)
            return kZivInvalidDataLength;
        ZivParameterRecord record;
        // Only the record itself is copied; whatever follows it in the request is not stored.
        std::copy_n(data, ZivParameterRecord::kSize, record.bytes);
        simulator_.StoreRecord(table, record);
        return kZivOk;
    }
    default:
        return kZivOk;
    }
}

} // namespace ZIV
