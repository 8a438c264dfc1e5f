// The Dravik connection against a driver whose results, lengths (up to 255)
// and bytes all come from the input: connects, transfers, reconnects and
// stops. Nothing may touch memory beyond the 250 data bytes, and every
// result is 0, a library result byte or a code of the ZIV layer.

#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"
#include "ziv_fuzz_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using zkfuzz::Check;
using zkfuzz::InputBytes;

// A request that fits the data area gets an answer that fits it too.
void CheckAnswer(int result, uint8_t requested, const ZIV::ZivBuffer& buffer)
{
    Check(result);
    if (requested <= ZIV::ZivBuffer::kDataSize && buffer.length > ZIV::ZivBuffer::kDataSize) {
        std::fprintf(stderr, "answer length %d beyond the data area\n", buffer.length);
        std::abort();
    }
}

const wchar_t* const kPorts[] = {L"serial.ziv:COM3", L"serial.ziv:COM4#bluetooth", L"tcp.ziv:d?127.0.0.1",
                                 L"serial.ziv:COM12|115200"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputBytes input(data, size);
    const wchar_t* port = kPorts[input.Next() % std::size(kPorts)];

    ZIV::Connection connection(zkfuzz::InputDrivenServices(input));

    Check(connection.ConnectTo(zkx::DevicePort(port)));
    while (!input.Empty()) {
        ZIV::ZivBuffer buffer;
        const uint8_t op = input.Next();
        const uint16_t table = input.Next();
        buffer.length = input.Next();
        const uint8_t requested = buffer.length;
        switch (op % 12) {
        case 0: CheckAnswer(connection.QueryTable(table, buffer), requested, buffer); break;
        case 1: CheckAnswer(connection.ExchangeTable(table, buffer), requested, buffer); break;
        case 2: CheckAnswer(connection.ReadTable(table, buffer), requested, buffer); break;
        case 3: Check(connection.WriteTable(table, buffer)); break;
        case 4: Check(connection.ReadPage(0, 0x1007300, buffer)); break;
        case 5: Check(connection.WritePage(128, 0x100B000, buffer)); break;
        case 6: connection.SetBusAddressIndex(table & 1u); break;
        case 7: Check(connection.Close()); break;
        case 8: Check(connection.ConnectTo(zkx::DevicePort(port))); break;
        case 9: {
            ZIV::ZivParameterRecord record;
            Check(connection.ReadMmiRecord(table | static_cast<uint32_t>(buffer.length) << 8, record));
            break;
        }
        case 10: Check(connection.ReadFeatureFlags()); break;
        default: Check(connection.ReadTableAccessMaps()); break;
        }
    }
    return 0;
}
