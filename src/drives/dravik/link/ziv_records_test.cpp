/*
 * Checks the record accessors against bytes laid out by hand and then the checksum used for the
 * drive's labels. The parameter record is tested in both directions: known bytes are read through
 * the getters, and the setters must rebuild the same bytes.
 */
#include "drives/dravik/link/ziv_crc.h"
#include "drives/dravik/link/ziv_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ZIV {
namespace {

TEST(ZivRecords, ParameterRecordFieldsInTheDrivesOrder)
{
    ZivParameterRecord record;
    // index 513, group 5, ucsel; read level 3, write level 5, status 2
    const uint8_t head[] = {0x01, 0x96, 0xAB, 0x07};
    // The first word is 0x9601: the low ten bits give 0x201 = 513, the next five give 5, and the
    // top bit is set. 0xAB is 10 101 011 in binary, hence status 2, write level 5 and read level
    // 3.
    std::memcpy(record.bytes, head, sizeof head);
    std::memcpy(record.bytes + 4, "Speed\0", 6);
    std::memcpy(record.bytes + 20, "Drehzahl Motor 1", 16);
    std::memcpy(record.bytes + 36, "1/min\0", 6);
    const uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
    std::memcpy(record.bytes + 56, one, 4);
    const uint8_t address[] = {0x01, 0x00, 0xA8, 0xC0};
    std::memcpy(record.bytes + 52, address, 4);

    EXPECT_FALSE(record.IsEmpty());
    EXPECT_EQ(record.GetIndex(), 513u);
    EXPECT_EQ(record.GetGroup(), 5u);
    EXPECT_TRUE(record.GetUcsel());
    EXPECT_EQ(record.GetReadLevel(), 3u);
    EXPECT_EQ(record.GetWriteLevel(), 5u);
    EXPECT_EQ(record.GetStatus(), 2u);
    EXPECT_EQ(record.GetGroupIndex(), 7);
    EXPECT_EQ(record.GetFirstText(), L"Speed");
    EXPECT_EQ(record.GetSecondText(), L"Drehzahl Motor 1");
    EXPECT_EQ(record.GetUnitText(), L"1/min");
    EXPECT_EQ(record.GetValue(), 1.0f);
    EXPECT_EQ(record.GetDwordAt(ZivParameterRecord::kValue2Offset), 0xC0A80001u);
    // 57 + 4 = 61 exceeds the 60 bytes.
    EXPECT_EQ(record.GetDwordAt(57), 0u) << "never past the record";

    char name[17];
    CopyRecordSecondText(record, name);
    EXPECT_STREQ(name, "Drehzahl Motor 1");

    ZivParameterRecord written;
    written.SetWord0(0x9601);
    written.bytes[2] = 0xAB;
    written.bytes[3] = 0x07;
    written.SetFirstText(L"Speed");
    written.SetSecondText(L"Drehzahl Motor 1");
    written.SetUnitText(L"1/min");
    written.SetDwordAt(ZivParameterRecord::kValue2Offset, 0xC0A80001u);
    written.SetValue(1.0f);
    // Comparing all 60 bytes also proves that the setters leave zeros behind a short text.
    EXPECT_EQ(std::memcmp(written.bytes, record.bytes, ZivParameterRecord::kSize), 0);
}

TEST(ZivRecords, ClearedRecordsAndAreas)
{
    ZivParameterRecord record;
    // A non-zero fill makes any byte that clearing misses show up.
    std::memset(record.bytes, 0x5A, sizeof record.bytes);
    record.ClearPanelRecord();
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.bytes[0], 0xFF);
    EXPECT_EQ(record.bytes[1], 0xFF);
    EXPECT_EQ(record.bytes[2], 0);
    EXPECT_EQ(record.bytes[59], 0);
    record.Clear();
    // All zeros means index 0, not empty; only 0xFFFF is the empty mark.
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_EQ(record.bytes[0], 0);

    static_assert(sizeof(ZivIdentificationRecord) == 32 && sizeof(ZivVersionRecord) == 40);
    static_assert(sizeof(ZivOperatingData) == 28 && sizeof(ZivInputs) == 24 && sizeof(ZivAnalogInfo) == 24);
    static_assert(sizeof(ZivVoltages) == 12 && sizeof(ZivErrorChronologyEntry) == 64);
    static_assert(sizeof(ZivLookupTable) == 2312 && sizeof(ZivPulseMap) == 2228);
    ZivPulseMap map;
    std::memset(map.bytes, 1, sizeof map.bytes);
    map.Clear();
    EXPECT_EQ(map.bytes[0] | map.bytes[2227], 0);
}

TEST(ZivRecords, LookupTableName)
{
    ZivLookupTableHeader header;
    // The literal is split because the C would otherwise be read as a further hex digit of the
    // escape.
    std::memcpy(header.bytes + 16, "Kennlinie \xB0" "C 12345", 16);
    EXPECT_EQ(GetZivRecordName(header), L"Kennlinie \u00b0C 123") << "sixteen bytes, no terminator";
}

TEST(ZivCrc, DriveLabelChecksum)
{
    const std::string check = "123456789";
    const auto* digits = reinterpret_cast<const uint8_t*>(check.data());
    // 0xBB3D is the published check value of CRC-16/ARC for these nine digits.
    EXPECT_EQ(ZivCrc16(digits, check.size()), 0xBB3D);
    uint8_t record[30] = {0x01};
    // A 1 followed by zeros gives the constant that ResetHostName stores.
    EXPECT_EQ(ZivCrc16(record, sizeof record), 0x5001);
    EXPECT_EQ(ZivCrc16(record, 0), 0);
    EXPECT_TRUE(ZivCrcMatches(record, sizeof record, 0x5001));
    // The same checksum with its bytes swapped must not match.
    EXPECT_FALSE(ZivCrcMatches(record, sizeof record, 0x0150));
}

} // namespace
} // namespace ZIV
