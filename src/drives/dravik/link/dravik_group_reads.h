#pragma once

// Each value group's read: one service of the session, its answer stored in
// the value's data in the group's form. The group's row in the codec table
// names its read, so the read and the decoding of a group are stated side by
// side.

#include "drives/dravik/link/dravik_value_codecs.h"
#include "model/native_id.h"

namespace ZIV {

class Connection;
struct ZivValueBuffer;

struct GroupRead {
    Connection& link;
    zkx::NativeID id;
    // The row's number form, for the reads that store one number.
    NumberForm number;
    ZivValueBuffer& value;
};

namespace group_reads {

int32_t RefreshCycle(const GroupRead& read);
int32_t ParameterRecord(const GroupRead& read);
int32_t PanelRecord(const GroupRead& read);
int32_t Inputs(const GroupRead& read);
int32_t OperatingData(const GroupRead& read);
int32_t Identification(const GroupRead& read);
int32_t TableFloat(const GroupRead& read);
int32_t TableDword(const GroupRead& read);
int32_t TableByte(const GroupRead& read);
int32_t TableSignedDword(const GroupRead& read);
int32_t Outputs(const GroupRead& read);
int32_t AnalogInfo(const GroupRead& read);
int32_t Voltages(const GroupRead& read);
int32_t ErrorChronology(const GroupRead& read);
int32_t Versions(const GroupRead& read);
int32_t ErrorCounters(const GroupRead& read);
int32_t SafeTorqueOff(const GroupRead& read);
int32_t HostName(const GroupRead& read);
int32_t LutHeader(const GroupRead& read);
int32_t LutData(const GroupRead& read);
int32_t Table40(const GroupRead& read);
int32_t CompareValues(const GroupRead& read);
int32_t PulseMap(const GroupRead& read);
int32_t MacAddress(const GroupRead& read);
int32_t Utilisation(const GroupRead& read);
int32_t Table203(const GroupRead& read);

} // namespace group_reads
} // namespace ZIV
