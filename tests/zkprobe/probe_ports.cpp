/*
 * Takes one port string apart with DevicePort and prints the parts on one line, so that the
 * parsing can be checked from outside.
 */
#include "probe.h"

#include "model/device_port.h"

#include <string>

namespace {

int RunPortParse(const zkprobe::Args& args);

// A named constant, because the handler gets just the arguments and needs the command for its
// usage error.
const zkprobe::Command kPortParse{"port-parse", "STRING", RunPortParse};
const zkprobe::Registration portParseRegistration(kPortParse);

// The seven fields, the numbers read from them and the printed string.
int RunPortParse(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kPortParse, L"expected one port string");
    // The text is not checked here, so an odd string shows up in the printed fields.
    const zkx::DevicePort port(args[0]);
    zkprobe::Print(L"type=" + std::to_wstring(port.GetType()) + L" tcp=" + std::to_wstring(port.GetTcp()) +
                   L" name=" + port.GetName() + L" description=" + port.GetDescription() +
                   L" parameter=" + port.GetParameter() + L" bluetooth=" + (port.IsBluetooth() ? L"1" : L"0") +
                   L" extra=" + port.GetExtra() + L" comport=" + std::to_wstring(port.GetComPortNumber()) +
                   L" address=" + std::to_wstring(port.GetAddress()) +
                   L" baud=" + std::to_wstring(port.GetBaudRate(38400)) + L" string=" + port.ToString());
    return zkprobe::kSuccess;
}

} // namespace
