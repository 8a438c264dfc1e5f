#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZIV {

// The records the drive sends and takes, byte for byte in the drive's order.
// Each can be cleared to zeros; the fields are read through the accessors,
// which keep the drive's little-endian order on any host.

// A parameter record of table 9; the operating-panel records of table 90
// share the layout, with unsigned limits and values.
struct ZivParameterRecord {
    static constexpr size_t kSize = 60;
    static constexpr uint16_t kEmptyWord = 0xFFFF;

    uint8_t bytes[kSize] = {};

    void Clear();
    // An empty operating-panel record: zeros behind the empty mark.
    void ClearPanelRecord();

    uint16_t GetWord0() const;
    void SetWord0(uint16_t word);
    bool IsEmpty() const { return GetWord0() == kEmptyWord; }
    uint32_t GetIndex() const { return GetWord0() & 0x3FFu; }
    uint32_t GetGroup() const { return GetWord0() >> 10 & 0x1Fu; }
    bool GetUcsel() const { return (GetWord0() & 0x8000u) != 0; }
    uint32_t GetReadLevel() const { return bytes[2] & 7u; }
    uint32_t GetWriteLevel() const { return bytes[2] >> 3 & 7u; }
    uint32_t GetStatus() const { return bytes[2] >> 6; }
    uint8_t GetGroupIndex() const { return bytes[3]; }

    // The default name, the user name and the unit.
    std::wstring GetFirstText() const;
    std::wstring GetSecondText() const;
    std::wstring GetUnitText() const;
    void SetFirstText(std::wstring_view text);
    void SetSecondText(std::wstring_view text);
    void SetUnitText(std::wstring_view text);

    // The limits and values as floats (parameter records) ...
    float GetLimitLow() const;
    float GetLimitHigh() const;
    float GetValue2() const;
    float GetValue() const;
    void SetLimitLow(float value);
    void SetLimitHigh(float value);
    void SetValue2(float value);
    void SetValue(float value);
    // ... or as unsigned words (operating-panel records and "ipv4" values).
    uint32_t GetDwordAt(size_t offset) const;
    void SetDwordAt(size_t offset, uint32_t value);

    static constexpr size_t kLimitLowOffset = 44;
    static constexpr size_t kLimitHighOffset = 48;
    static constexpr size_t kValue2Offset = 52;
    static constexpr size_t kValueOffset = 56;
};
static_assert(sizeof(ZivParameterRecord) == 60);

// The 16 bytes of the second text, terminated, as the device name is kept.
void CopyRecordSecondText(const ZivParameterRecord& record, char (&buffer)[17]);

// A fixed area of the drive that is only cleared and passed on whole.
template <size_t N>
struct ZivArea {
    static constexpr size_t kSize = N;
    uint8_t bytes[N] = {};
    void Clear()
    {
        for (uint8_t& b : bytes)
            b = 0;
    }
};

// Table 2: versions, BCD numbers, serial number and device kind.
using ZivIdentificationRecord = ZivArea<32>;
// Table 89: the firmware version word first, further words at 8 and 24.
using ZivVersionRecord = ZivArea<40>;
// Results of the largest layout each; a shorter answer leaves the rest zero.
using ZivOperatingData = ZivArea<28>;
using ZivInputs = ZivArea<24>;
using ZivAnalogInfo = ZivArea<24>;
using ZivVoltages = ZivArea<12>;
// Sixteen 32-bit values.
using ZivErrorChronologyEntry = ZivArea<64>;
using ZivLookupTable = ZivArea<2312>;
using ZivPulseMap = ZivArea<2228>;

// A 32-bit word, two 16-bit words and two 32-bit words, then a 16-byte name.
struct ZivLookupTableHeader : ZivArea<32> {
    static constexpr size_t kNameOffset = 16;
    static constexpr size_t kNameSize = 16;
};
static_assert(sizeof(ZivLookupTableHeader) == 32);

// The name field of a lookup-table header.
std::wstring GetZivRecordName(const ZivLookupTableHeader& header);

} // namespace ZIV
