/*
 * Three commands that show what the library finds on this machine: whether a device path is
 * present, which ports a set of entries gives, and which files the pool of a library file holds.
 * Each handler checks its arguments first and answers a usage error when they do not fit;
 * otherwise it prints plain lines and returns success. The registrations at the end tie each
 * handler to its command word.
 */
#include "probe.h"

#include "zk/library_copies/library_copy_pool.h"
#include "zk/platform/serial_port.h"
#include "zk/serial/serial_port_list.h"
#include "zk/value/number_scan.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

int ProbeDevice(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"serial-probe takes one device path");
    // An absent device is an answer and not a failure: the exit code is the same for both, so a
    // caller has to read the word.
    zkprobe::Print(zk::OpenDeviceProbe(args[0]) ? L"present" : L"absent");
    return zkprobe::kSuccess;
}

int ListPorts(const Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"serial-ports takes a count and port entries");
    const std::wstring& text = args[0];
    zk::NumberCursor<wchar_t> cursor{text.data(), text.data() + text.size()};
    const zk::DigitRun run = zk::ReadDigitRun(cursor, 10, 65535);
    const auto count = static_cast<std::uint32_t>(run.value);
    // The scan comes first because only its end position and overflow flag tell whether the whole
    // text was a number up to 65535. The length is checked as well, so 00080 passes and 000080
    // does not.
    if (text.empty() || text.size() > 5 || cursor.at != cursor.end || run.overflow)
        return zkprobe::UsageError(command, L"the count is a number from 0 to 65535");

    std::map<std::wstring, std::wstring> named;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::size_t equals = args[i].find(L'=');
        if (equals == std::wstring::npos)
            return zkprobe::UsageError(command, L"a port entry reads NAME=PATH");
        // The split is at the first equals sign, so a path may contain more of them. A name given
        // twice keeps its last path.
        named[args[i].substr(0, equals)] = args[i].substr(equals + 1);
    }
    const zk::SerialPortMap ports(zk::SerialPortEntriesFromNames(named));
    std::vector<std::wstring> names;
    zk::BuildSerialPortList(ports, names, static_cast<std::uint16_t>(count));
    for (const std::wstring& name : names)
        zkprobe::Print(name + L"\t" + ports.DevicePath(*zk::ParseSerialPortName(name)));
    return zkprobe::kSuccess;
}

int ListLibraryCopies(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"library-copies takes one library file");
    const zk::LibraryCopyPool pool(args[0]);
    for (const std::wstring& file : pool.Files())
        zkprobe::Print(file);
    return zkprobe::kSuccess;
}

const zkprobe::Registration probeDevice(MakeCommand("serial-probe", "DEVICE-PATH", ProbeDevice));
const zkprobe::Registration listPorts(MakeCommand("serial-ports", "COUNT [COMn=DEVICE-PATH...]", ListPorts));
const zkprobe::Registration listLibraryCopies(MakeCommand("library-copies", "LIBRARY-FILE", ListLibraryCopies));

} // namespace
