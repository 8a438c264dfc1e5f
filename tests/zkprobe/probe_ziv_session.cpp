/*
 * Registers two commands that work on a drive connection directly, without a communication thread.
 * ziv-connect connects once and prints what the connection then knows about the drive. ziv-session
 * parses a list of ops, connects, and runs them in order, printing one line for each. There the
 * words pass from kSessionOps through ParseSessionOp into SessionOp records, which RunSessionOp
 * turns into Connection calls and Answer into text. Parsing finishes before the connection is
 * made, so a bad op leaves the drive untouched.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"

#include "drives/dravik/link/ziv_bcd.h"
#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_device_kind.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::ProbeServices;
using zkprobe::ReadLinkArguments;

// Declared ahead because the registrations below, built during static initialisation, need the
// names of both functions.
int RunSessionConnect(const zkprobe::Command& command, const Args& args);
int RunSession(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration sessionConnectRegistration(zkprobe::MakeCommand(
    "ziv-connect", "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--tcp-service-port N] [--login TEXT]",
    RunSessionConnect));
const zkprobe::Registration sessionRegistration(zkprobe::MakeCommand(
    "ziv-session",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--tcp-service-port N] [--login TEXT] OP...\n"
    "  ops: read-table T | query-table T HEX | exchange-table T HEX | read-page S A LEN |\n"
    "       write-page S A HEX | bus-index I | sleep MS | ident",
    RunSession));

// The format must consume exactly one unsigned int and fit 15 characters; "0x%X" needs at most 10.
// Widening character by character is enough for ASCII output.
std::wstring HexOf(uint32_t value, const char* format)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// Packs the set with the lowest bit first: member k becomes bit k % 8 of byte k / 8. Members 0 and
// 9 alone give the bytes 01 02 followed by zeros.
std::wstring SetHex(const ZIV::ZivBitSet200& set)
{
    uint8_t bytes[ZIV::kZivBitSet200Bytes] = {};
    for (size_t k = 0; k < set.size(); ++k) {
        if (set[k])
            bytes[k / 8] = static_cast<uint8_t>(bytes[k / 8] | 1u << (k % 8));
    }
    return zkprobe::HexText(bytes, sizeof bytes);
}

int RunSessionConnect(const zkprobe::Command& command, const Args& args)
{
    std::wstring problem;
    const auto link = ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // ziv-connect takes no ops, so any word left after the link arguments is an error.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unexpected argument " + args[link->next]);

    ZIV::Connection connection(ProbeServices(link->settings));
    const int result = connection.ConnectTo(zkx::DevicePort(link->port));
    zkprobe::Print(L"result=" + std::to_wstring(result));
    // The details below are read from the connection's state, so they are printed only after a
    // successful connect.
    if (result != 0)
        return zkprobe::kFailure;

    const int32_t firmware = ZIV::DecodeVersionWord(ZIV::GetVersionWord(connection.GetVersionRecord()));
    zkprobe::Print(L"ident=" + ZIV::FormatIdentificationText(connection.GetIdentification()));
    // The firmware number is signed and is printed through its unsigned bit pattern, so -1 would
    // appear as 0xFFFFFFFF.
    zkprobe::Print(L"kind=" + ZIV::GetDeviceKindText(connection.GetDeviceKind()) + L" firmware=" +
                   HexOf(static_cast<uint32_t>(firmware), "0x%X") + L" board=" +
                   std::to_wstring(connection.GetApplBoardType()));
    zkprobe::Print(L"features=" + zkprobe::HexText(connection.GetFeatureBlock().bytes, ZIV::ZivFeatureBlock::kSize));
    zkprobe::Print(L"name=" + connection.GetDeviceName());
    // The maps are joined without a separator, each at the same fixed width, so a reader can split
    // the text by length.
    std::wstring access;
    for (const ZIV::ZivBitSet200& map : connection.GetTableAccessMaps())
        access += SetHex(map);
    zkprobe::Print(L"access=" + access);
    zkprobe::Print(L"drive-type=" + std::to_wstring(connection.GetDriveTypeNumber()) + L" " +
                   SetHex(connection.GetDriveTypeFlags()));
    return zkprobe::kSuccess;
}

// The ops of a session and the number of their arguments.
struct SessionOpKind {
    std::wstring name;
    size_t argumentCount;
    bool hexLast; // the last argument is bytes in hexadecimal
};

// argumentCount decides how many words RunSession slices off after the name. RunSessionOp compares
// the same names, and one it does not list by name is treated as a sleep.
const SessionOpKind kSessionOps[] = {
    {L"read-table", 1, false}, {L"query-table", 2, true}, {L"exchange-table", 2, true},
    {L"read-page", 3, false},  {L"write-page", 3, true},  {L"bus-index", 1, false},
    {L"sleep", 1, false},      {L"ident", 0, false},
};

// One op as given, checked before the drive is touched.
struct SessionOp {
    std::wstring name;
    // The op as it was typed, repeated at the start of its output line.
    std::wstring words;
    std::vector<uint64_t> numbers;
    std::vector<uint8_t> bytes;
};

std::optional<SessionOp> ParseSessionOp(const SessionOpKind& kind, const Args& values, std::wstring& problem)
{
    SessionOp op{kind.name, kind.name, {}, {}};
    for (size_t i = 0; i < values.size(); ++i) {
        op.words += L" " + values[i];
        // "write-page 1 16 AABB" gives numbers {1, 16} and bytes {AA, BB}: just the last word of
        // such an op is read as bytes.
        if (kind.hexLast && i + 1 == values.size()) {
            const auto bytes = zkprobe::HexBytes(values[i]);
            // This limit lets RunSessionOp store the size in the buffer's uint8_t length and copy
            // the bytes without a check of its own.
            if (!bytes || bytes->size() > ZIV::ZivBuffer::kDataSize) {
                problem = kind.name + L" expects up to 250 bytes in hexadecimal";
                return std::nullopt;
            }
            op.bytes = *bytes;
            continue;
        }
        const auto number = zkprobe::Number(values[i], 0xFFFFFFFF);
        if (!number) {
            problem = kind.name + L" expects numbers, not " + values[i];
            return std::nullopt;
        }
        op.numbers.push_back(*number);
    }
    // The third number becomes the buffer length in RunSessionOp, where it is cut to uint8_t, so
    // it has to be limited here. Three numbers are present because read-page takes three words and
    // none of them as bytes.
    if (kind.name == L"read-page" && op.numbers[2] > ZIV::ZivBuffer::kDataSize) {
        problem = L"read-page reads up to 250 bytes";
        return std::nullopt;
    }
    return op;
}

// A null answer leaves out the length and data, as for write-page, which brings nothing back to
// show. The data is capped at the buffer size even if the length claims more.
std::wstring Answer(int result, const ZIV::ZivBuffer* answer, const ZIV::Connection& connection)
{
    std::wstring text = L" -> " + std::to_wstring(result);
    if (answer) {
        text += L" len=" + std::to_wstring(answer->length);
        if (answer->length > 0)
            text += L" " + zkprobe::HexText(answer->data, std::min<size_t>(answer->length, ZIV::ZivBuffer::kDataSize));
    }
    // Read after the operation: the Connection call is an argument of Answer and so has finished
    // before this body runs.
    return text + L" changed=" + (connection.IsStateChanged() ? L"1" : L"0");
}

// Runs the op and answers its line.
std::wstring RunSessionOp(ZIV::Connection& connection, const SessionOp& op)
{
    ZIV::ZivBuffer buffer;
    // Ops without bytes start with length 0. For query-table, exchange-table and write-page the
    // buffer carries the data to send, and the first two also get their answer in it.
    buffer.length = static_cast<uint8_t>(op.bytes.size());
    buffer.CopyIn(op.bytes.data(), op.bytes.size());
    // The first number means a table, a page selector, an index or a time depending on the op, so
    // it is kept whole and narrowed separately for each use.
    const uint64_t first = op.numbers.empty() ? 0 : op.numbers[0];
    const auto table = static_cast<uint16_t>(first);
    const auto selector = static_cast<uint8_t>(first);
    const auto address = op.numbers.size() > 1 ? static_cast<uint32_t>(op.numbers[1]) : 0u;
    if (op.name == L"read-table")
        return op.words + Answer(connection.ReadTable(table, buffer), &buffer, connection);
    if (op.name == L"query-table")
        return op.words + Answer(connection.QueryTable(table, buffer), &buffer, connection);
    if (op.name == L"exchange-table")
        return op.words + Answer(connection.ExchangeTable(table, buffer), &buffer, connection);
    if (op.name == L"read-page") {
        // Here the length says how many bytes to read, so it must be set before the call.
        buffer.length = static_cast<uint8_t>(op.numbers[2]);
        return op.words + Answer(connection.ReadPage(selector, address, buffer), &buffer, connection);
    }
    if (op.name == L"write-page")
        return op.words + Answer(connection.WritePage(selector, address, buffer), nullptr, connection);
    if (op.name == L"ident")
        return op.words + L" " + ZIV::FormatIdentificationText(connection.GetIdentification());
    // Any number other than 0 selects index 1.
    if (op.name == L"bus-index")
        connection.SetBusAddressIndex(first == 0 ? 0 : 1);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(first));
    return op.words;
}

int RunSession(const zkprobe::Command& command, const Args& args)
{
    std::wstring problem;
    const auto link = ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);

    std::vector<SessionOp> ops;
    for (size_t i = link->next; i < args.size();) {
        const SessionOpKind* kind = zkprobe::FindSessionOpKind(kSessionOps, args, i, problem);
        if (!kind)
            return zkprobe::UsageError(command, problem);
        // For "read-table 5" at i = 0 the slice is word 1 and i then moves to 2. The slice needs
        // argumentCount words to be present after the name; that is settled by FindSessionOpKind,
        // not here.
        const Args values(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          args.begin() + static_cast<std::ptrdiff_t>(i + 1 + kind->argumentCount));
        auto op = ParseSessionOp(*kind, values, problem);
        if (!op)
            return zkprobe::UsageError(command, problem);
        ops.push_back(std::move(*op));
        i += 1 + kind->argumentCount;
    }

    ZIV::Connection connection(ProbeServices(link->settings));
    // The connect result is printed but does not end the session: the ops run regardless and show
    // their own results. The exit code reports that the arguments were accepted, so a caller has
    // to read the lines to learn how the drive answered.
    zkprobe::Print(L"connect -> " + std::to_wstring(connection.ConnectTo(zkx::DevicePort(link->port))));
    for (const SessionOp& op : ops)
        zkprobe::Print(RunSessionOp(connection, op));
    return zkprobe::kSuccess;
}

} // namespace
