// The Dravik service reads against a driver whose results, lengths and bytes
// all come from the input: the network name and its default record, the
// lookup table and the reads whose layout depends on the answer's length.
// No read may go beyond its result area, a name stays within 255
// characters, a layout is one the callers know, and every result is 0, a
// library result byte or a code of the ZIV layer.

#include "ziv_fuzz_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using zkfuzz::Check;
using zkfuzz::InputBytes;

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void CheckName(int result, const std::wstring& name)
{
    Check(result);
    if (name.size() > 255)
        Fail("a name over 255 characters");
}

void CheckLayout(int result, uint32_t layout, uint32_t last)
{
    Check(result);
    if (result == 0 && (layout < 1 || layout > last))
        Fail("a layout no caller knows");
}

// Mostly the indexes the table has, sometimes any.
uint32_t LutIndex(uint8_t byte)
{
    static constexpr uint32_t kIndexes[] = {81, 82, 0, 15, 70, 78, 79, 100, 400, 401};
    return byte < 200 ? kIndexes[byte % std::size(kIndexes)] : byte * 3u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputBytes input(data, size);
    ZIV::Connection connection(zkfuzz::InputDrivenServices(input));
    Check(connection.ConnectTo(zkx::DevicePort(L"serial.ziv:COM3")));
    while (!input.Empty()) {
        const uint8_t op = input.Next();
        uint32_t layout = 0;
        switch (op % 10) {
        case 0: {
            std::wstring name;
            CheckName(connection.ReadHostName(name), name);
            break;
        }
        case 1: {
            std::wstring name;
            CheckName(connection.ReadDefaultHostName(name), name);
            break;
        }
        case 2: {
            ZIV::ZivLookupTableHeader header;
            Check(connection.ReadLutHeader(header));
            break;
        }
        case 3: {
            ZIV::ZivLookupTable table;
            Check(connection.ReadLutData(LutIndex(input.Next()), table));
            break;
        }
        case 4: {
            ZIV::ZivInputs inputs;
            CheckLayout(connection.ReadInputs(inputs, layout), layout, 2);
            break;
        }
        case 5: {
            ZIV::ZivOperatingData operating;
            CheckLayout(connection.ReadOperatingData(operating, layout), layout, 2);
            break;
        }
        case 6: {
            ZIV::ZivAnalogInfo analog;
            CheckLayout(connection.ReadAnalogInfo(analog, layout), layout, 3);
            break;
        }
        case 7: {
            ZIV::ZivErrorChronologyEntry entry;
            Check(connection.ReadTable116(input.Next(), entry));
            break;
        }
        case 8: {
            ZIV::ZivUtilisationArea area;
            static constexpr uint32_t kIds[] = {0x1E000A, 0x1E001E, 0x1E0032, 0x1E0046, 0x1E0047};
            Check(connection.ReadIotData(kIds[input.Next() % std::size(kIds)], area));
            break;
        }
        default: {
            std::wstring text;
            Check(connection.ReadMacAddress(text));
            if (text.size() != 17)
                Fail("a MAC address text of another length");
            break;
        }
        }
    }
    return 0;
}
