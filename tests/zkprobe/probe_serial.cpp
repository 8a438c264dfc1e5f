/*
 * Sends a text to a serial port and prints what comes back, as the zkprobe command serial-echo.
 * The arguments are checked first, so a usage error ends the command before wxWidgets, the
 * settings or the port are touched. After that the steps build on each other: the settings give
 * the port map, the map goes into the open, and reading starts only after the write and the drain
 * succeeded. A failing step on the port ends in an error line worded from its SerialResult.
 */
#include "probe.h"

#include "zk/platform/serial_port.h"
#include "zk/serial/serial_port_list.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_parse.h"
#include "zkx/settings/serial_port_settings.h"
#include "zkx/settings/settings_file.h"

#include <wx/fileconf.h>
#include <wx/init.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

constexpr std::uint32_t kAnswerTimeoutMs = 1000;

const wchar_t* Explain(zk::SerialResult result)
{
    switch (result) {
    case zk::SerialResult::kOk: return L"ok";
    case zk::SerialResult::kNoSuchPort: return L"no such port";
    case zk::SerialResult::kInUse: return L"the port is in use";
    case zk::SerialResult::kOpenFailed: return L"the port cannot be opened";
    case zk::SerialResult::kBadBaudRate: return L"no such baud rate";
    case zk::SerialResult::kTimeout: return L"time-out";
    case zk::SerialResult::kIoError: return L"input/output error";
    case zk::SerialResult::kNotOpen: return L"the port is not open";
    }
    return L"unknown result";
}

// Refuses trailing characters and values beyond 32 bits, since the cast would turn 4294967296 into
// 0. Whether the port supports the rate is not judged here.
std::optional<std::uint32_t> ParseBaudRate(const std::wstring& text)
{
    const zk::UInt64ParseResult rate = zk::ParseUInt64Text(text, 10, 0);
    if (rate.error || !rate.complete || rate.value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(rate.value);
}

int FailOnPort(const std::wstring& port, zk::SerialResult result)
{
    zkprobe::PrintError(L"zkprobe: " + port + L": " + Explain(result));
    return zkprobe::kFailure;
}

// Opens the port through the port map of the program's settings file,
// sends the text and prints the answer that comes within a second.
int Echo(const Command& command, const Args& args)
{
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"serial-echo takes a port, a baud rate and a text");
    const std::optional<std::uint16_t> number = zk::ParseSerialPortName(args[0]);
    if (!number)
        return zkprobe::UsageError(command, L"the port is named COMn");
    const std::optional<std::uint32_t> baudRate = ParseBaudRate(args[1]);
    if (!baudRate)
        return zkprobe::UsageError(command, L"the baud rate is a number");

    // Declared before the settings object and so destroyed after it; wxWidgets stays initialised
    // while the settings are in use.
    wxInitializer wx;
    const auto settings = zkx::OpenSettingsFile("dravikpc");
    const zk::SerialPortMap ports(zkx::ReadSerialPortEntries(*settings));
    zk::SerialPort port;
    if (const zk::SerialResult opened = port.Open(ports, *number, *baudRate); opened != zk::SerialResult::kOk)
        return FailOnPort(args[0], opened);

    const std::string text = zk::WideToUtf8(args[2]);
    const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    const zk::SerialTransfer written = port.Write({bytes, text.size()}, kAnswerTimeoutMs);
    if (written.result != zk::SerialResult::kOk)
        return FailOnPort(args[0], written.result);
    if (const zk::SerialResult drained = port.Drain(); drained != zk::SerialResult::kOk)
        return FailOnPort(args[0], drained);

    // Room for as many bytes as were sent, counted in UTF-8: Grün has four characters but five
    // bytes. This one read takes no more than that, even if the answer is longer.
    std::vector<std::byte> answer(text.size());
    const zk::SerialTransfer read = port.Read(answer, kAnswerTimeoutMs);
    // Only a read without a single byte is a failure. A partial answer is printed whatever result
    // came with it, so three bytes out of five are still shown.
    if (read.count == 0)
        return FailOnPort(args[0], read.result);
    zkprobe::Print(zk::Utf8ToWide(std::string(reinterpret_cast<const char*>(answer.data()), read.count)));
    return zkprobe::kSuccess;
}

const zkprobe::Registration echo(MakeCommand("serial-echo", "COMn BAUD TEXT", Echo));

} // namespace
