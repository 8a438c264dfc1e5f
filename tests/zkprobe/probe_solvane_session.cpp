// solvane-session: one Solvane connection (and with --also a second one in
// the same process, so both share the port's library instance) running the
// connection's services in the order given, one line each.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"

#include "drives/solvane/link/solvane_connection.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using SolvaneConnection = Solvane::Connection;
using zkprobe::Args;

int RunSolvaneSession(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneSessionRegistration(zkprobe::MakeCommand(
    "solvane-session",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--also PORT-STRING] [--no-identify] OP...\n"
    "  ops, each for the first connection or, after @2, the second:\n"
    "       connect | close | drive-id | serial | info | status | variables | read A B C |\n"
    "       write A B RAW | list | speed N | run | stop | reset | restore | in-use | sleep MS",
    RunSolvaneSession));

// argumentCount is the number of words after the name; the parser uses it both to collect the
// numbers and to find the next op.
struct SolvaneOpKind {
    std::wstring name;
    size_t argumentCount;
};

// A name added here also needs its own branch in RunSolvaneOp. That function treats whatever
// reaches its end as sleep and reads the first number, which an op without arguments does not
// have.
const SolvaneOpKind kSolvaneOps[] = {
    {L"connect", 0}, {L"close", 0}, {L"drive-id", 0}, {L"serial", 0},  {L"info", 0},    {L"status", 0},
    {L"variables", 0}, {L"read", 3}, {L"write", 3},  {L"list", 0},    {L"speed", 1},   {L"run", 0},
    {L"stop", 0},    {L"reset", 0}, {L"restore", 0}, {L"in-use", 0},  {L"sleep", 1},
};

// words is the op as typed, including "@2 " for the second connection, and is repeated at the
// start of the output line.
struct SolvaneOp {
    bool second = false;
    std::wstring name;
    std::wstring words;
    std::vector<int64_t> numbers;
};

std::wstring SolvaneHexId(int32_t id)
{
    // Four digits are a minimum, not a limit: -1 prints as 0xFFFFFFFF, which with its terminator
    // still fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<uint32_t>(id));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring SolvaneChanged(const SolvaneConnection& connection)
{
    return std::wstring(L" changed=") + (connection.IsStateChanged() ? L"1" : L"0");
}

// Asks the class and not a connection, so it covers the ports of both connections. One port COM3
// with addresses 1 and 2 gives "ports=COM3 COM3=1,2".
std::wstring InUseText()
{
    std::wstring text = L"ports=";
    std::wstring addresses;
    const std::vector<std::wstring> ports = SolvaneConnection::GetPortsInUse();
    for (size_t i = 0; i < ports.size(); ++i) {
        text += (i ? L" " : L"") + ports[i];
        addresses += L" " + ports[i] + L"=";
        // The lookup takes a full port string, so the bare name is wrapped in a DevicePort with
        // its other parts left empty.
        const std::vector<uint32_t> list =
            SolvaneConnection::GetAddressesInUse(zkx::DevicePort(zkx::DevicePort::DriveSupport, ports[i], L"", L"", L"").ToString());
        for (size_t k = 0; k < list.size(); ++k)
            addresses += (k ? L"," : L"") + std::to_wstring(list[k]);
    }
    return text + addresses;
}

std::wstring RunSolvaneOp(SolvaneConnection& connection, const zkx::DevicePort& port, const SolvaneOp& op)
{
    const std::wstring head = op.words + L" -> ";
    // Narrows to 32 signed bits, so 4294967295 and -1 reach the connection as the same number.
    const auto numbered = [&](size_t k) { return static_cast<int32_t>(op.numbers[k]); };
    // Starts zeroed, so bytes that a failed read does not touch print as zeros and not as
    // leftovers.
    SolvaneConnection::Area area{};
    // The read is the argument of this call and has finished before the body runs, so both the
    // area and the changed flag show the state after it.
    const auto withArea = [&](int result) {
        return head + std::to_wstring(result) + SolvaneChanged(connection) + L" " + zkprobe::HexText(area.data(), area.size());
    };
    const auto plain = [&](int result) { return head + std::to_wstring(result) + SolvaneChanged(connection); };
    if (op.name == L"connect") {
        const int result = connection.ConnectTo(port);
        return head + std::to_wstring(result) + L" id=" + SolvaneHexId(connection.GetDriveId()) + L" type=" +
               std::to_wstring(connection.GetDriveTypeCode()) + L" serial=" + connection.GetSerialNumber();
    }
    if (op.name == L"close")
        return head + std::to_wstring(connection.Close());
    if (op.name == L"drive-id") {
        const int result = connection.ReadDriveId();
        return plain(result) + L" id=" + SolvaneHexId(connection.GetDriveId()) + L" type=" +
               std::to_wstring(connection.GetDriveTypeCode());
    }
    if (op.name == L"serial") {
        const int result = connection.ReadSerialNumber();
        return plain(result) + L" serial=" + connection.GetSerialNumber();
    }
    if (op.name == L"info")
        return withArea(connection.ReadDriveInfo(area));
    if (op.name == L"status")
        return withArea(connection.ReadDriveStatus(area));
    if (op.name == L"variables")
        return withArea(connection.ReadDriveVariables(area));
    if (op.name == L"read")
        return withArea(connection.ReadSingleParameter(numbered(0), numbered(1), numbered(2), area));
    // The value keeps only its low 16 bits: 65537 writes 1, and -1 writes 65535.
    if (op.name == L"write")
        return plain(connection.WriteSingleParameter(numbered(0), numbered(1), static_cast<uint16_t>(op.numbers[2])));
    if (op.name == L"list") {
        std::vector<int32_t> values;
        // The read completes while this line is built, so values is filled before the loop goes
        // through it.
        std::wstring text = plain(connection.ReadParameterList(values)) + L" values=";
        for (size_t k = 0; k < values.size(); ++k)
            text += (k ? L"," : L"") + std::to_wstring(values[k]);
        return text;
    }
    if (op.name == L"speed")
        return plain(connection.SetSpeedReference(numbered(0)));
    if (op.name == L"run" || op.name == L"stop")
        return plain(connection.RunOrStopDrive(op.name == L"run"));
    if (op.name == L"reset")
        return plain(connection.ResetDrive());
    if (op.name == L"restore")
        return plain(connection.RestoreDefaultParameters(1));
    if (op.name == L"in-use")
        return op.words + L" " + InUseText();
    // What remains is sleep, which touches neither connection. A negative time returns at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(op.numbers[0]));
    return op.words;
}

// A number of an op: unsigned up to 32 bits, or with a minus sign.
std::optional<int64_t> SolvaneOpNumber(const std::wstring& text)
{
    // The sign is split off because the magnitude is parsed as unsigned. Its limit depends on the
    // sign, so -2147483648 and 4294967295 are both accepted, and negating in 64 bits cannot
    // overflow.
    const bool negative = !text.empty() && text[0] == L'-';
    const auto magnitude = zkprobe::Number(negative ? text.substr(1) : text, negative ? 0x80000000u : 0xFFFFFFFFu);
    if (!magnitude)
        return std::nullopt;
    return negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
}

int RunSolvaneSession(const zkprobe::Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a port string");
    // The options of this command come out; the link options go to the
    // parser the drive-link commands share.
    Args linkArgs{args[0]};
    std::optional<std::wstring> also;
    bool identify = true;
    size_t i = 1;
    // Options end at the first word without a leading "--"; from there on everything is read as
    // ops.
    for (; i < args.size() && args[i].rfind(L"--", 0) == 0;) {
        if (args[i] == L"--no-identify") {
            identify = false;
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            return zkprobe::UsageError(command, args[i] + L" needs a value");
        // Every other option is passed on together with the word after it, and ReadLinkArguments
        // decides whether it knows the pair.
        if (args[i] == L"--also")
            also = args[i + 1];
        else
            linkArgs.insert(linkArgs.end(), {args[i], args[i + 1]});
        i += 2;
    }
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(linkArgs, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);

    // The whole list is parsed before anything connects, so a typing mistake in a late op cannot
    // leave a drive halfway through the sequence.
    std::vector<SolvaneOp> ops;
    while (i < args.size()) {
        SolvaneOp op;
        if (args[i] == L"@2") {
            if (!also)
                return zkprobe::UsageError(command, L"@2 needs --also");
            op.second = true;
            op.words = L"@2 ";
            if (++i == args.size())
                return zkprobe::UsageError(command, L"@2 needs an op");
        }
        // The loop below reads args[i + k] without a bounds check, so it relies on this lookup to
        // refuse an op with too few words left.
        const SolvaneOpKind* kind = zkprobe::FindSessionOpKind(kSolvaneOps, args, i, problem);
        if (!kind)
            return zkprobe::UsageError(command, problem);
        op.name = kind->name;
        op.words += kind->name;
        for (size_t k = 1; k <= kind->argumentCount; ++k) {
            const auto number = SolvaneOpNumber(args[i + k]);
            if (!number)
                return zkprobe::UsageError(command, kind->name + L" expects numbers, not " + args[i + k]);
            op.numbers.push_back(*number);
            op.words += L" " + args[i + k];
        }
        ops.push_back(std::move(op));
        // Steps over the name and its arguments: "read 1 2 3" advances by four.
        i += 1 + kind->argumentCount;
    }

    Solvane::ConnectionServices services = Solvane::DefaultConnectionServices();
    services.readPortEntries = [entries = link->settings.portEntries] { return entries; };
    const zkx::DevicePort ports[2] = {zkx::DevicePort(link->port), zkx::DevicePort(also.value_or(std::wstring()))};
    // Both connections are built even without --also; the second then stays idle, because @2 was
    // refused during parsing.
    SolvaneConnection connections[2] = {SolvaneConnection(services), SolvaneConnection(services)};
    for (SolvaneConnection& connection : connections)
        connection.SetIdentifyAfterLogin(identify);
    // The ops run strictly in the given order and on this thread. One that returns an error only
    // shows it in its line; the next still runs, and the command exits with kSuccess.
    for (const SolvaneOp& op : ops) {
        const int which = op.second ? 1 : 0;
        zkprobe::Print(RunSolvaneOp(connections[which], ports[which], op));
    }
    return zkprobe::kSuccess;
}

} // namespace
