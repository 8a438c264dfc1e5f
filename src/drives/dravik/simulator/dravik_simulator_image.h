#pragma once

// What the simulated drive holds beyond its motor model: the records of
// tables 9 and 90, the single values of its value tables, its
// identification, versions, inputs, outputs, voltages, safe-torque-off
// word, error counters and network address, each in the byte form a drive
// sends and the Dravik vector's decoders read. It is made from the
// parameters its document was started with, so a read gives the document
// back what it holds; a written record replaces the one later reads answer.
// Not guarded: the simulator that owns it is.

#include "drives/dravik/link/ziv_records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace dravik {

class DravikParameterObjectVector;

class DravikSimulatorImage {
public:
    using Bytes = std::vector<uint8_t>;

    // Everything the vector holds, in place of what the image held.
    void TakeFrom(const DravikParameterObjectVector& vector);

    // The record of table 9 or 90 whose index is the low ten bits given;
    // none for a record the drive does not have.
    std::optional<ZIV::ZivParameterRecord> FindRecord(uint16_t table, uint32_t index) const;
    // A record of table 9 or 90 under the index its header names.
    void StoreRecord(uint16_t table, const ZIV::ZivParameterRecord& record);

    // The answer to a read of the table; none for a table the drive lacks.
    const Bytes* FindTable(uint16_t table) const;

    // Fills the area from the drive's memory at the address; false when the
    // drive has nothing there.
    bool ReadMemory(uint8_t selector, uint32_t address, std::span<uint8_t> area) const;

private:
    struct MemoryBlock {
        uint8_t selector;
        uint32_t address;
        Bytes bytes;
    };

    std::map<uint32_t, ZIV::ZivParameterRecord> parameters_;
    std::map<uint32_t, ZIV::ZivParameterRecord> panelRecords_;
    std::map<uint16_t, Bytes> tables_;
    std::vector<MemoryBlock> memory_;
};

} // namespace dravik
