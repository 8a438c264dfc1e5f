/*
 * Registers the ziv-service command, which runs a list of service operations on one drive
 * connection and prints the result code and data of each. kOps describes what follows an op's
 * name; ParseServiceOp uses it to turn words into Op records, reading any named files on the way.
 * RunService parses the whole list before it connects, so a bad word ends the command with the
 * drive untouched. RunServiceOp then picks the Connection call by the op's name and collects the
 * lines to print after the result.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"

#include "drives/dravik/link/ziv_connection.h"
#include "zk/value/number_scan.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;

int RunService(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration serviceRegistration(zkprobe::MakeCommand(
    "ziv-service",
    std::string(zkprobe::kLinkOptionsUsage) +
        " OP...\n"
        "  ops: read-param I | write-param I VALUE MODE LEVEL [RD WR] | read-mmi I |\n"
        "       host-name | host-name-write TEXT | host-name-reset |\n"
        "       lut-header | lut-data I | lut-read | lut-write FILE |\n"
        "       pulse-map | pulse-map-write FILE | mac | inputs | analog | command BYTE\n"
        "  each op prints result=N, then its result in hex or its text",
    RunService));

// What an op takes after its name: numbers, a float, a text or a file.
enum class Argument { kNumber, kFloat, kText, kFile };

// One row of the op grammar: the words that must follow the name, in order, and how many extra
// numbers may come after them.
struct OpKind {
    std::wstring name;
    std::vector<Argument> arguments;
    // Numbers that may follow the required arguments.
    size_t optionalNumbers = 0;
};

// A name here must match a branch in RunServiceOp, because whatever matches none of them ends in
// the SendCommand call there. The usage text lists the same ops and has to be kept in step by
// hand.
const OpKind kOps[] = {
    {L"read-param", {Argument::kNumber}},
    {L"write-param", {Argument::kNumber, Argument::kFloat, Argument::kNumber, Argument::kNumber}, 2},
    {L"read-mmi", {Argument::kNumber}},
    {L"host-name", {}},
    {L"host-name-write", {Argument::kText}},
    {L"host-name-reset", {}},
    {L"lut-header", {}},
    {L"lut-data", {Argument::kNumber}},
    {L"lut-read", {}},
    {L"lut-write", {Argument::kFile}},
    {L"pulse-map", {}},
    {L"pulse-map-write", {Argument::kFile}},
    {L"mac", {}},
    {L"inputs", {}},
    {L"analog", {}},
    {L"command", {Argument::kNumber}},
};

// A parsed op. The numbers keep their order on the command line, while a float, text or file goes
// to its own field. For write-param the numbers are therefore I, MODE, LEVEL and, if given, RD and
// WR, with VALUE held apart.
struct Op {
    // Points into kOps, which lives as long as the program, so an Op can be moved and stored
    // freely.
    const OpKind* kind = nullptr;
    std::vector<uint64_t> numbers;
    float value = 0;
    std::wstring text;
    std::vector<uint8_t> file;
};

// Accepts a word only if the scan reaches its end and the number is finite: "1.5" passes, "1.5x"
// and an empty word do not.
std::optional<float> ParseFloat(const std::wstring& text)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), 0);
    if (text.empty() || *scan.end != L'\0' || !std::isfinite(scan.value))
        return std::nullopt;
    return static_cast<float>(scan.value);
}

// An empty file gives an empty vector, while one that cannot be opened gives nothing; the caller
// reports just the second. Sizes are checked later by the ops that write the bytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Parses the op at args[i] and moves i past it.
std::optional<Op> ParseServiceOp(const Args& args, size_t& i, std::wstring& problem)
{
    Op op;
    for (const OpKind& kind : kOps) {
        if (kind.name == args[i])
            op.kind = &kind;
    }
    if (!op.kind) {
        problem = L"unknown op " + args[i];
        return std::nullopt;
    }
    // From here i moves word by word. After a failure it may stand in the middle of the op, which
    // does no harm because RunService stops at the first problem.
    ++i;
    // For "write-param 5 1.5 0 1" this leaves numbers {5, 0, 1} and value 1.5.
    for (Argument argument : op.kind->arguments) {
        if (i >= args.size()) {
            problem = op.kind->name + L" needs " + std::to_wstring(op.kind->arguments.size()) + L" arguments";
            return std::nullopt;
        }
        const std::wstring& word = args[i++];
        if (argument == Argument::kNumber) {
            const auto number = zkprobe::Number(word, 0xFFFFFFFF);
            if (!number) {
                problem = op.kind->name + L" expects a number, not " + word;
                return std::nullopt;
            }
            op.numbers.push_back(*number);
        } else if (argument == Argument::kFloat) {
            const auto value = ParseFloat(word);
            if (!value) {
                problem = op.kind->name + L" expects a value, not " + word;
                return std::nullopt;
            }
            op.value = *value;
        } else if (argument == Argument::kText) {
            op.text = word;
        } else {
            const auto bytes = ReadWholeFile(word);
            if (!bytes) {
                problem = L"cannot read " + word;
                return std::nullopt;
            }
            op.file = *bytes;
        }
    }
    // Optional numbers come all or none.
    if (op.kind->optionalNumbers > 0 && i + op.kind->optionalNumbers <= args.size()) {
        // The extras are collected aside and i is left alone until they are known to be complete.
        // After "write-param 5 1.5 0 1", the words "2 5" are both taken, but "mac inputs" yields
        // no number and is parsed as the next two ops. A single number followed by an op name is
        // not taken either, and is then refused as an unknown op.
        std::vector<uint64_t> extra;
        for (size_t k = 0; k < op.kind->optionalNumbers; ++k) {
            const auto number = zkprobe::Number(args[i + k], 0xFF);
            if (!number)
                break;
            extra.push_back(*number);
        }
        if (extra.size() == op.kind->optionalNumbers) {
            op.numbers.insert(op.numbers.end(), extra.begin(), extra.end());
            i += extra.size();
        }
    }
    return op;
}

template <size_t N>
std::wstring AreaHex(const ZIV::ZivArea<N>& area)
{
    return zkprobe::HexText(area.bytes, N);
}

std::wstring RecordHex(const ZIV::ZivParameterRecord& record)
{
    return zkprobe::HexText(record.bytes, record.kSize);
}

// The header and every part of the lookup table, as the drive keeps them.
int ReadWholeLut(ZIV::Connection& connection, std::vector<uint8_t>& bytes)
{
    ZIV::ZivLookupTableHeader header;
    ZIV::ZivLookupTable table;
    int result = connection.ReadLutHeader(header);
    // The first failure skips the remaining parts and becomes the result. The same table object is
    // passed for each index, so the parts gather in one image.
    for (uint32_t index : {81u, 82u, 0u, 10u, 20u, 30u, 40u, 50u, 60u, 70u, 100u, 400u}) {
        if (result == 0)
            result = connection.ReadLutData(index, table);
    }
    // The image is built even after a failure, so its size stays the same. Header first, then
    // table, is also the layout lut-write expects of its file.
    bytes.assign(header.bytes, header.bytes + header.kSize);
    bytes.insert(bytes.end(), table.bytes, table.bytes + table.kSize);
    return result;
}

// Runs the op; the lines it prints after its result.
int RunServiceOp(ZIV::Connection& connection, const Op& op, std::vector<std::wstring>& lines)
{
    const std::wstring& name = op.kind->name;
    // Ops without numbers get 0 here and do not use it.
    const uint32_t first = op.numbers.empty() ? 0 : static_cast<uint32_t>(op.numbers[0]);
    if (name == L"read-param" || name == L"read-mmi") {
        ZIV::ZivParameterRecord record;
        const int result = name == L"read-param" ? connection.ReadParameterRecord(first, record)
                                                 : connection.ReadMmiRecordChecked(first, record);
        // The record is printed whatever the result, so after a failed read the line shows what
        // the buffer held at that point.
        lines.push_back(RecordHex(record));
        return result;
    }
    if (name == L"write-param") {
        ZIV::ZivParameterRecord record;
        // The record is built from a fresh one: the index goes into word 0 and the same value into
        // both value fields.
        record.SetWord0(static_cast<uint16_t>(first));
        record.SetValue(op.value);
        record.SetValue2(op.value);
        // Five numbers mean that RD and WR were given. RD fills bits 0 to 2 of byte 2 and WR bits
        // 3 to 5, each cut to three bits: RD 2 and WR 5 give 2 | 40 = 0x2A. Without them the byte
        // is left as it was.
        if (op.numbers.size() == 5)
            record.bytes[2] = static_cast<uint8_t>((op.numbers[3] & 7) | (op.numbers[4] & 7) << 3);
        ZIV::ZivParameterRecord sent;
        // LEVEL, numbers[2], is passed before MODE, numbers[1], the reverse of their order on the
        // command line.
        const int result = connection.WriteParameterRecord(record, static_cast<uint8_t>(op.numbers[2]),
                                                           static_cast<int>(op.numbers[1]), sent);
        lines.push_back(RecordHex(sent));
        return result;
    }
    if (name == L"host-name") {
        std::wstring text;
        const int result = connection.ReadHostName(text);
        lines.push_back(text);
        return result;
    }
    if (name == L"host-name-write")
        return connection.WriteHostName(op.text);
    if (name == L"host-name-reset")
        return connection.ResetHostName();
    if (name == L"lut-header") {
        ZIV::ZivLookupTableHeader header;
        const int result = connection.ReadLutHeader(header);
        lines.push_back(AreaHex(header));
        return result;
    }
    if (name == L"lut-data") {
        ZIV::ZivLookupTable table;
        const int result = connection.ReadLutData(first, table);
        lines.push_back(AreaHex(table));
        return result;
    }
    if (name == L"lut-read") {
        std::vector<uint8_t> bytes;
        const int result = ReadWholeLut(connection, bytes);
        lines.push_back(zkprobe::HexText(bytes.data(), bytes.size()));
        return result;
    }
    if (name == L"lut-write") {
        ZIV::ZivLookupTableHeader header;
        ZIV::ZivLookupTable table;
        // The copies below take fixed sizes, so a file of any other length is turned down before
        // them, and nothing is sent.
        if (op.file.size() != header.kSize + table.kSize)
            return ZIV::kZivLengthMismatch;
        std::memcpy(header.bytes, op.file.data(), header.kSize);
        std::memcpy(table.bytes, op.file.data() + header.kSize, table.kSize);
        return connection.WriteLut(header, table);
    }
    if (name == L"pulse-map") {
        ZIV::ZivPulseMap map;
        const int result = connection.ReadPulseMap(map);
        lines.push_back(AreaHex(map));
        return result;
    }
    if (name == L"pulse-map-write") {
        ZIV::ZivPulseMap map;
        // The same exact match as for lut-write, because memcpy reads kSize bytes from the file
        // data.
        if (op.file.size() != map.kSize)
            return ZIV::kZivLengthMismatch;
        std::memcpy(map.bytes, op.file.data(), map.kSize);
        return connection.WritePulseMap(map);
    }
    if (name == L"mac") {
        std::wstring text;
        const int result = connection.ReadMacAddress(text);
        lines.push_back(text);
        return result;
    }
    if (name == L"inputs" || name == L"analog") {
        ZIV::ZivArea<24> area;
        uint32_t layout = 0;
        const int result =
            name == L"inputs" ? connection.ReadInputs(area, layout) : connection.ReadAnalogInfo(area, layout);
        // The layout number returned with the area is printed in front of the bytes.
        lines.push_back(L"layout=" + std::to_wstring(layout) + L" " + AreaHex(area));
        return result;
    }
    // Reached by "command", the one name in kOps without a branch above.
    return connection.SendCommand(static_cast<uint8_t>(first));
}

int RunService(const zkprobe::Command& command, const Args& args)
{
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    std::vector<Op> ops;
    for (size_t i = link->next; i < args.size();) {
        auto op = ParseServiceOp(args, i, problem);
        if (!op)
            return zkprobe::UsageError(command, problem);
        ops.push_back(std::move(*op));
    }
    if (ops.empty())
        return zkprobe::UsageError(command, L"expected an op");

    // A failed connect is the result of the first op; later ops connect
    // again as they need to, as the program's operations do.
    ZIV::Connection connection(zkprobe::ProbeServices(link->settings));
    const int connected = connection.ConnectTo(zkx::DevicePort(link->port));
    // A failed connect prints one result line and ends the command before any op has run.
    if (connected != 0) {
        zkprobe::Print(L"result=" + std::to_wstring(connected));
        return zkprobe::kFailure;
    }
    int exit = zkprobe::kSuccess;
    // A failing op does not stop the ones after it, but one failure is enough to make the exit
    // code a failure.
    for (const Op& op : ops) {
        std::vector<std::wstring> lines;
        const int result = RunServiceOp(connection, op, lines);
        zkprobe::Print(L"result=" + std::to_wstring(result));
        for (const std::wstring& line : lines)
            zkprobe::Print(line);
        if (result != 0)
            exit = zkprobe::kFailure;
    }
    return exit;
}

} // namespace
