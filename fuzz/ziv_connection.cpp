// The Dravik connection against a driver whose results, lengths (up to 255)
// and bytes all come from the input: connects, transfers, reconnects and
// stops. Nothing may touch memory beyond the 250 data bytes, and every
// result is 0, a library result byte or a code of the ZIV layer.

#include "drives/dravik/ziv_connection.h"
#include "drives/dravik/ziv_result.h"
#include "support/scripted_ziv_driver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The input read from the front; once it is used up every byte reads 0.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }
    uint8_t Next()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    std::vector<uint8_t> Take(size_t n)
    {
        n = std::min(n, size_);
        std::vector<uint8_t> bytes(data_, data_ + n);
        data_ += n;
        size_ -= n;
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// Half of all answers succeed; the others spread over every result byte.
uint8_t ResultOf(uint8_t byte)
{
    return byte < 128 ? 0 : static_cast<uint8_t>(byte == 255 ? ZIV::kZivEntryMissing : byte - 128);
}

void Check(int result)
{
    const bool known = (result >= 0 && result <= 255) ||
                       (result >= ZIV::kZivLengthMismatch && result <= ZIV::kZivWrongByteCount);
    if (!known) {
        std::fprintf(stderr, "unexpected result %d\n", result);
        std::abort();
    }
}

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

    auto owned = std::make_unique<zktest::ScriptedZivDriver>();
    owned->SetAnswerSource([&input](const zktest::ZivCall&) {
        zktest::ZivAnswer answer;
        answer.result = ResultOf(input.Next());
        const uint8_t length = input.Next();
        answer.length = length;
        answer.bytes = input.Take(length);
        return answer;
    });
    ZIV::Connection::Services services;
    services.makeDriver = [&owned](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
        return std::move(owned);
    };
    // A rare stop; the waits themselves take no time.
    services.wait = [&input](uint32_t) { return input.Next() != 0xFF; };
    services.readSettings = [] {
        ZIV::ZivLinkSettings settings;
        settings.deviceFolder = L"/nonexistent-device-folder";
        return settings;
    };
    ZIV::Connection connection(std::move(services));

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
