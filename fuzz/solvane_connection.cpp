// The Solvane connection against scripted library instances whose results,
// drive ids and serial texts all come from the input: connects, services,
// losses and closes in any order. Nothing may crash, the type code is always
// 0, 1 or 2, and a closed connection leaves no entry in the registry.

#include "drives/solvane/link/solvane_connection.h"
#include "support/scripted_drive_support.h"
#include "fuzz_input_bytes.h"
#include "solvane_fuzz_results.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Scripted walks this list in order and draws the answers of each operation from the input, so the
// order of the names decides which bytes reach which operation. Moving or adding a name changes
// what a stored input does.
const char* const kOperations[] = {
    "InitializeDriveSupport", "EnableCommunication", "ReadDriveID", "ReadDriveSerialNumber", "ReadDriveInfo",
    "ReadDriveStatus", "ReadDriveVariables", "ReadSingleParameterFromDrive", "ReadParameterListFromDrive",
    "WriteSingleParameterToDrive", "SetDriveSpeedRef", "RunDrive", "StopDrive", "RestoreDefaultParamSet",
    "ResetDrive", "SetDevicePath", "GetProgress"};

// Takes its bytes in a fixed order: usable flag, drive id, serial text, parameter list, then the
// results per operation. It runs whenever the connection asks for a wrapper, so these bytes come
// out of the middle of the operation stream.
void Scripted(zkfuzz::InputBytes& input, zktest::ScriptedDriveSupport& library)
{
    library.SetUsable(input.Next() != 0);
    library.SetDriveId(input.Next32());
    std::wstring serial;
    // At most 39 characters of two input bytes each, so the text may hold zeros and unpaired
    // surrogates.
    for (uint8_t length = input.Next() % 40; length > 0; --length)
        serial += static_cast<wchar_t>(input.Next() | input.Next() << 8);
    library.SetSerial(serial);
    std::vector<std::pair<int32_t, int32_t>> list(input.Next() % 8);
    for (auto& pair : list)
        pair = {input.Next(), input.Next()};
    library.SetList(std::move(list));
    for (const char* operation : kOperations) {
        // No result up to three for each operation. Byte 200, for example, becomes 512 + 200 - 128
        // = 584, and any byte below 128 becomes 0.
        std::vector<int32_t> results(input.Next() % 4);
        for (int32_t& result : results)
            result = zkfuzz::SolvaneResultOf(input.Next());
        library.Answer(operation, std::move(results));
    }
}

// The abort is what makes the fuzzer count a broken rule as a crash and keep the input.
void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    Solvane::ConnectionServices services;
    // A new library with a new script for each call, so a reconnect can meet another drive id,
    // serial text or set of failures. The lambda holds input by reference; input is declared first
    // and outlives the connection.
    services.makeWrapper = [&input] {
        auto library = std::make_shared<zktest::ScriptedDriveSupport>();
        Scripted(input, *library);
        return std::shared_ptr<Solvane::DriveSupportWrapper>(library);
    };
    // Only port 3 has an entry, so COM4 in the list below is a port without one.
    services.readPortEntries = [] { return zk::SerialPortEntries{{3, L"/dev/null"}}; };
    const wchar_t* const ports[] = {L"serial.drivesupport:COM3[2]", L"serial.drivesupport:COM4",
                                    L"simulator.ziv:SIM", L"serial.drivesupport:COM3#bluetooth"};
    {
        Solvane::Connection connection(services);
        connection.SetIdentifyAfterLogin(input.Next() & 1u);
        const zkx::DevicePort port(ports[input.Next() % std::size(ports)]);
        connection.ConnectTo(port);
        // Every pass takes at least its operation byte, so the loop ends with the input.
        while (!input.Empty()) {
            Solvane::Connection::Area area{};
            std::vector<int32_t> values;
            // Byte 43 gives 43 % 16 = 11, a run or stop; remainder 15 falls to the default.
            switch (input.Next() % 16) {
            case 0: connection.Connect(); break;
            case 1:
                connection.Close();
                // No other connection lives during a run, so the whole registry must be empty, not
                // just this port's entry.
                if (!Solvane::Connection::GetPortsInUse().empty())
                    Fail("a closed connection stays registered");
                break;
            case 2: connection.ReadDriveId(); break;
            case 3: connection.ReadSerialNumber(); break;
            case 4: connection.ReadDriveInfo(area); break;
            case 5: connection.ReadDriveStatus(area); break;
            case 6: connection.ReadDriveVariables(area); break;
            case 7: connection.ReadSingleParameter(input.Next(), input.Next(), input.Next(), area); break;
            case 8: connection.ReadParameterList(values); break;
            case 9: connection.WriteSingleParameter(input.Next(), input.Next(), static_cast<uint16_t>(input.Next32())); break;
            case 10: connection.SetSpeedReference(input.Next32()); break;
            case 11: connection.RunOrStopDrive(input.Next() & 1u); break;
            case 12: connection.RestoreDefaultParameters(1); break;
            case 13: connection.ResetDrive(); break;
            case 14: connection.Poll(); break;
            default: connection.SetIdentifyAfterLogin(input.Next() & 1u); break;
            }
            const int32_t type = connection.GetDriveTypeCode();
            if (type < 0 || type > 2)
                Fail("a type code beyond 0 to 2");
            // Open must go with a registered address and closed with none. The test fails when
            // both sides are equal: open with an empty list, or closed with a filled one.
            if (connection.IsOpen() == Solvane::Connection::GetAddressesInUse(port.ToString()).empty())
                Fail("the registry does not follow the link");
        }
    }
    // The block above has ended, so the destructor has run, also for inputs that stop while the
    // link is open. An entry left here would carry over into the next input.
    if (!Solvane::Connection::GetPortsInUse().empty())
        Fail("a destroyed connection stays registered");
    return 0;
}
