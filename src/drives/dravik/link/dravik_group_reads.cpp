/*
 * Fetches a value group from the drive and leaves the answer as raw bytes in the value's data.
 * Each read calls a service of the connection, and small templates fit the services' different
 * signatures to one common form. Numbers pass through StoreNumber in the form given by the group's
 * row, records are copied byte for byte, and texts go through StoreText. The service's result is
 * returned unchanged, and storing does not depend on it, so the result must be looked at before
 * the bytes are used.
 */
#include "drives/dravik/link/dravik_group_reads.h"

#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_value_buffer.h"

#include <memory>
#include <string>

namespace ZIV::group_reads {
namespace {

// The table that answers the one pseudo id a drive reads.
constexpr uint16_t kRefreshCycleTable = 88;

// The low 16 bits of the id are the index within its group: 0x20007 gives 7.
uint16_t TableIndexOf(const GroupRead& read)
{
    return static_cast<uint16_t>(read.id & 0xFFFF);
}

// Copies Area::kSize bytes, the record's full size, whatever the result says. The offset is for
// answers that do not begin at the start of the value's data.
template <typename Area>
int32_t StoredArea(const GroupRead& read, const Area& area, int32_t result, size_t offset = 0)
{
    read.value.Store(offset, area.bytes, Area::kSize);
    return result;
}

// A double carries every float, byte and signed or unsigned 32-bit number exactly, so one function
// serves them all. The row's number form decides the bytes written; with kNone, StoreNumber writes
// nothing, so a group read through here needs a number form in its row.
int32_t StoredNumber(const GroupRead& read, double number, int32_t result)
{
    StoreNumber(read.value, read.number, number);
    return result;
}

template <typename Area>
int32_t ReadArea(const GroupRead& read, int (Connection::*service)(Area&))
{
    Area area;
    const int32_t result = (read.link.*service)(area);
    return StoredArea(read, area, result);
}

// The services that report the record layout they answered in.
template <typename Area>
int32_t ReadAreaWithLayout(const GroupRead& read, int (Connection::*service)(Area&, uint32_t&))
{
    Area area;
    uint32_t layout = 0;
    const int32_t result = (read.link.*service)(area, layout);
    // The layout travels beside the bytes, not in them; only its low 16 bits are kept.
    read.value.layout = static_cast<uint16_t>(layout);
    return StoredArea(read, area, result);
}

// A single table's number, the table being the id's index.
template <typename Number>
int32_t ReadTableNumber(const GroupRead& read, int (Connection::*service)(uint16_t, Number&))
{
    // Number is deduced from the service's out parameter, which selects float, byte, signed or
    // unsigned. It starts at zero, so a service that leaves it untouched stores a zero.
    Number number = 0;
    const int32_t result = (read.link.*service)(TableIndexOf(read), number);
    return StoredNumber(read, number, result);
}

int32_t ReadBuffer(const GroupRead& read, int (Connection::*service)(ZivBuffer&))
{
    ZivBuffer answer;
    const int32_t result = (read.link.*service)(answer);
    // These answers vary in length, so just the bytes received are stored, not the buffer's full
    // size.
    read.value.Store(0, answer.data, answer.length);
    return result;
}

int32_t ReadText(const GroupRead& read, int (Connection::*service)(std::wstring&))
{
    std::wstring text;
    const int32_t result = (read.link.*service)(text);
    StoreText(read.value, text);
    return result;
}

} // namespace

int32_t RefreshCycle(const GroupRead& read)
{
    // The table is fixed, so the id's index plays no part here.
    uint32_t number = 0;
    const int32_t result = read.link.ReadTableValue(kRefreshCycleTable, number);
    return StoredNumber(read, number, result);
}

int32_t ParameterRecord(const GroupRead& read)
{
    ZivParameterRecord record;
    const int32_t result = read.link.ReadParameterRecord(TableIndexOf(read), record);
    return StoredArea(read, record, result);
}

// Fills the same record type as ParameterRecord, but through the panel's own service.
int32_t PanelRecord(const GroupRead& read)
{
    ZivParameterRecord record;
    const int32_t result = read.link.ReadMmiRecordChecked(TableIndexOf(read), record);
    return StoredArea(read, record, result);
}

int32_t Inputs(const GroupRead& read)
{
    return ReadAreaWithLayout(read, &Connection::ReadInputs);
}

int32_t OperatingData(const GroupRead& read)
{
    return ReadAreaWithLayout(read, &Connection::ReadOperatingData);
}

int32_t Identification(const GroupRead& read)
{
    return ReadArea(read, &Connection::ReadIdentification);
}

int32_t TableFloat(const GroupRead& read)
{
    return ReadTableNumber(read, &Connection::ReadTableFloat);
}

int32_t TableDword(const GroupRead& read)
{
    return ReadTableNumber(read, &Connection::ReadTableValue);
}

int32_t TableByte(const GroupRead& read)
{
    return ReadTableNumber(read, &Connection::ReadTableByte);
}

int32_t TableSignedDword(const GroupRead& read)
{
    return ReadTableNumber(read, &Connection::ReadTableSignedValue);
}

int32_t Outputs(const GroupRead& read)
{
    // Which table holds the outputs depends on the drive's features, so the feature block is asked
    // before the service is called. Either way, the outputs arrive as one number.
    uint32_t outputs = 0;
    const bool inTable187 = read.link.GetFeatureBlock().Has(kFeatureDigitalOutputsInTable187);
    const int32_t result = read.link.ReadOutputs(inTable187, outputs);
    return StoredNumber(read, outputs, result);
}

int32_t AnalogInfo(const GroupRead& read)
{
    return ReadAreaWithLayout(read, &Connection::ReadAnalogInfo);
}

int32_t Voltages(const GroupRead& read)
{
    return ReadArea(read, &Connection::ReadVoltages);
}

int32_t ErrorChronology(const GroupRead& read)
{
    ZivErrorChronologyEntry entry;
    // This service takes an 8-bit entry number, so only the low byte of the index counts: 0x0105
    // would ask for entry 5.
    const int32_t result = read.link.ReadTable116(static_cast<uint8_t>(TableIndexOf(read)), entry);
    return StoredArea(read, entry, result);
}

int32_t Versions(const GroupRead& read)
{
    return ReadAreaWithLayout(read, &Connection::ReadVersionGroup);
}

int32_t ErrorCounters(const GroupRead& read)
{
    // The braces zero the counters before the service fills them. The array is then stored as one
    // run of bytes.
    ZivErrorCounters counters{};
    const int32_t result = read.link.ReadTable19Block(counters);
    read.value.Store(0, counters.data(), sizeof counters);
    return result;
}

int32_t SafeTorqueOff(const GroupRead& read)
{
    uint32_t state = 0;
    const int32_t result = read.link.ReadStoState(state);
    return StoredNumber(read, state, result);
}

int32_t HostName(const GroupRead& read)
{
    return ReadText(read, &Connection::ReadHostName);
}

int32_t LutHeader(const GroupRead& read)
{
    return ReadArea(read, &Connection::ReadLutHeader);
}

int32_t LutData(const GroupRead& read)
{
    // The table is kept on the heap and freed on return, after StoredArea has copied its bytes
    // into the value's data.
    auto table = std::make_unique<ZivLookupTable>();
    const int32_t result = read.link.ReadLutData(TableIndexOf(read), *table);
    // The reply holds the header's place free before the table.
    return StoredArea(read, *table, result, ZivLookupTableHeader::kSize);
}

int32_t Table40(const GroupRead& read)
{
    return ReadBuffer(read, &Connection::ReadTable40);
}

int32_t CompareValues(const GroupRead& read)
{
    return ReadBuffer(read, &Connection::ReadTable42);
}

int32_t PulseMap(const GroupRead& read)
{
    auto map = std::make_unique<ZivPulseMap>();
    const int32_t result = read.link.ReadPulseMap(*map);
    return StoredArea(read, *map, result);
}

int32_t MacAddress(const GroupRead& read)
{
    return ReadText(read, &Connection::ReadMacAddress);
}

int32_t Utilisation(const GroupRead& read)
{
    ZivUtilisationArea area;
    // The service gets the whole id, group included, and not just the index that the table reads
    // pass on.
    const int32_t result = read.link.ReadIotData(read.id, area);
    return StoredArea(read, area, result);
}

int32_t Table203(const GroupRead& read)
{
    return ReadBuffer(read, &Connection::ReadTable203);
}

} // namespace ZIV::group_reads
