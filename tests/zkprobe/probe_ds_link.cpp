/*
 * Registers two probe commands for the drive-support library. ds-call turns its arguments into a
 * line and a plan of operations, loads one copy of the library from the pool, sets the device path
 * and then runs the plan in order, printing each step with its code. The operations live in a
 * table, where each entry calls one library function and packs code and text into a DsOutcome.
 * ds-copies builds a number of wrappers from the same pool and prints what each one took.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_library_copies.h"

#include "drives/solvane/link/drive_support_wrapper.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::Number;
using Solvane::DriveSupportEntries;

// The entries get only a pointer and no size, so this must not be smaller than the largest area
// one of them writes.
constexpr std::size_t kDsAreaSize = 44;

// The line ds-call works on: the port name, the path handed to the library
// (empty: the library numbers the devices) and the Bluetooth flag.
struct DsLine {
    std::string port;
    std::string path;
    int32_t bluetooth = 0;
};

// What an operation printed after its code.
struct DsOutcome {
    int32_t code = 0;
    // When empty, nothing is printed after the code.
    std::wstring shown;
};

// Decimal or 0x hexadecimal, with an optional minus sign, within int32_t.
std::optional<int32_t> DsSigned(const std::wstring& text)
{
    const bool negative = !text.empty() && text[0] == L'-';
    // The sign is cut off first and the limit follows it: -0x80000000 is accepted as -2147483648,
    // while 0x80000000 without the minus is refused.
    const auto magnitude = Number(negative ? text.substr(1) : text, negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (!magnitude)
        return std::nullopt;
    // The negation is done in 64 bits, because 0x80000000 has no positive counterpart in int32_t.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude));
}

std::wstring DsArea(const std::vector<uint8_t>& area)
{
    return zkprobe::HexText(area.data(), area.size());
}

// The context must be the address of a std::optional<std::string>, as the serial operation passes
// it. A null text becomes an empty string, so a call with null still differs from no call at all.
// The text is copied and need not outlive the call.
void DsDeliverText(void* context, const char* text)
{
    *static_cast<std::optional<std::string>*>(context) = text == nullptr ? std::string() : std::string(text);
}

// The context must point to exactly this vector type, as the list operation passes it; the cast
// cannot check that. Each call appends one pair, so the order of delivery is kept.
void DsDeliverPair(void* context, int32_t first, int32_t second)
{
    static_cast<std::vector<std::pair<int32_t, int32_t>>*>(context)->push_back({first, second});
}

// One operation: its name, how many numbers follow it, and what it calls
// with them (the numbers are checked before anything is sent).
struct DsOperation {
    const wchar_t* name;
    // Must cover the highest index that run uses on n, since run does not check the size;
    // RunDsCall collects exactly this many.
    std::size_t numbers;
    // A plain function pointer, so the lambdas in the table cannot capture; all they need comes in
    // through the parameters.
    DsOutcome (*run)(const DriveSupportEntries& e, const DsLine& line, const std::vector<int32_t>& n);
};

// Shared by info, status and variables, whose entries have the same signature. The area starts as
// zeros and is shown only with code 0.
DsOutcome DsReadArea(int32_t (*entry)(int32_t, int32_t, uint8_t*), int32_t address, int32_t type)
{
    std::vector<uint8_t> area(kDsAreaSize);
    const int32_t code = entry(address, type, area.data());
    return {code, code == 0 ? DsArea(area) : L""};
}

// Names are compared exactly and the first match wins, so each name must be unique. "repeat" must
// stay out of the table, because RunDsCall reads it as a prefix.
const DsOperation kDsOperations[] = {
    {L"init", 0,
     [](const DriveSupportEntries& e, const DsLine& line, const std::vector<int32_t>&) {
         return DsOutcome{e.initialize(line.port.c_str(), line.bluetooth), L""};
     }},
    {L"enable", 0, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>&) {
         return DsOutcome{e.enable(), L""};
     }},
    {L"disable", 0, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>&) {
         return DsOutcome{e.disable(), L""};
     }},
    {L"drive-id", 1,
     [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         int32_t id = 0;
         const int32_t code = e.readDriveId(n[0], &id);
         wchar_t text[16];
         // Pads to at least four digits: an id of 0x1A shows as 0x001A. A full 32-bit value takes
         // ten characters, which fits the buffer.
         std::swprintf(text, std::size(text), L"0x%04X", static_cast<unsigned>(id));
         return DsOutcome{code, code == 0 ? text : L""};
     }},
    {L"serial", 2,
     [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         // Stays empty unless the callback runs. An empty text therefore prints as a pair of
         // quotes, and the text is shown whatever the code is.
         std::optional<std::string> text;
         const int32_t code = e.readSerial(n[0], n[1], &DsDeliverText, &text);
         // Nothing at all when the library delivered no text.
         return DsOutcome{code, text ? L"\"" + zk::Utf8ToWide(*text) + L"\"" : L""};
     }},
    {L"info", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsReadArea(e.readInfo, n[0], n[1]);
     }},
    {L"status", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsReadArea(e.readStatus, n[0], n[1]);
     }},
    {L"variables", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsReadArea(e.readVariables, n[0], n[1]);
     }},
    {L"list", 2,
     [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         std::vector<std::pair<int32_t, int32_t>> pairs;
         const int32_t code = e.readList(n[0], n[1], &DsDeliverPair, &pairs);
         std::wstring shown = L"pairs=" + std::to_wstring(pairs.size());
         for (const auto& [first, second] : pairs)
             shown += L" " + std::to_wstring(first) + L":" + std::to_wstring(second);
         // Pairs that arrived before an error are still shown. Two pairs give for example "pairs=2
         // 1:5 2:7", a list without any gives "pairs=0", and an error without pairs shows nothing.
         return DsOutcome{code, code == 0 || !pairs.empty() ? shown : L""};
     }},
    {L"read", 4,
     [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         std::vector<uint8_t> area(kDsAreaSize);
         const int32_t code = e.readParameter(n[0], n[1], n[2], n[3], area.data());
         return DsOutcome{code, code == 0 ? DsArea(area) : L""};
     }},
    {L"write", 4, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.writeParameter(n[0], n[1], n[2], n[3]), L""};
     }},
    {L"speed", 3, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.setSpeed(n[0], n[1], n[2]), L""};
     }},
    {L"run", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.run(n[0], n[1]), L""};
     }},
    {L"stop", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.stop(n[0], n[1]), L""};
     }},
    {L"reset", 2, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.reset(n[0], n[1]), L""};
     }},
    {L"restore", 1, [](const DriveSupportEntries& e, const DsLine&, const std::vector<int32_t>& n) {
         return DsOutcome{e.restoreDefaults(n[0], 1), L""};
     }},
};

// The result points into the static table, so it stays valid and the plan can keep it.
const DsOperation* FindDsOperation(const std::wstring& name)
{
    for (const DsOperation& operation : kDsOperations) {
        if (name == operation.name)
            return &operation;
    }
    return nullptr;
}

// "COM3=PATH[@BAUD][#bt]" or "COM3[#bt]".
std::optional<DsLine> ParseDsLine(std::wstring spec)
{
    DsLine line;
    // The suffix is removed before the split, or it would end up in the path.
    // "COM3=/dev/pts/4@9600#bt" gives port COM3, path /dev/pts/4@9600 and Bluetooth 1; the baud
    // rate stays part of the path.
    if (spec.ends_with(L"#bt")) {
        line.bluetooth = 1;
        spec.resize(spec.size() - 3);
    }
    // The first equals sign splits, so later ones belong to the path. Without one, substr with
    // npos takes the whole text as the port.
    const auto equals = spec.find(L'=');
    line.port = zk::WideToUtf8(spec.substr(0, equals));
    if (equals != std::wstring::npos) {
        line.path = zk::WideToUtf8(spec.substr(equals + 1));
        // "COM3=" is refused, because an empty path already means that none was given.
        if (line.path.empty())
            return std::nullopt;
    }
    // A '#' left in the port comes from a mistyped or misplaced suffix, such as "COM3#b" or
    // "COM3#bt=PATH".
    if (line.port.empty() || line.port.find('#') != std::string::npos)
        return std::nullopt;
    return line;
}

// Works in two passes: the arguments become a plan, and a mistake in them ends the command before
// the library is even loaded. Operation codes are printed but do not change the exit code.
int RunDsCall(const Command& command, const Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected a line and at least one operation");
    const std::optional<DsLine> line = ParseDsLine(args[0]);
    if (!line)
        return zkprobe::UsageError(command, L"the line is PORT[=PATH[@BAUD]][#bt]");

    // Every operation is checked before anything goes on the wire.
    struct Planned {
        const DsOperation* operation;
        std::vector<int32_t> numbers;
        std::size_t repeat;
        // The arguments as typed, including a repeat prefix, to label the output line.
        std::wstring text;
    };
    std::vector<Planned> plan;
    for (std::size_t at = 1; at < args.size();) {
        const std::size_t first = at;
        std::size_t repeat = 1;
        if (args[at] == L"repeat") {
            // Two more arguments must follow: the count, from 1 to 1,000,000, and the operation's
            // name.
            const auto count = at + 1 < args.size() ? Number(args[at + 1], 1'000'000) : std::nullopt;
            if (!count || *count == 0 || at + 2 >= args.size())
                return zkprobe::UsageError(command, L"repeat takes a count and an operation");
            repeat = *count;
            at += 2;
        }
        const DsOperation* operation = FindDsOperation(args[at]);
        // The last number must still lie inside args. With "COM3 info 1" the name is at 1 and the
        // size is 3, so 1 + 2 >= 3 refuses it; one more number makes it pass.
        if (!operation || at + operation->numbers >= args.size())
            return zkprobe::UsageError(command, L"unknown or incomplete operation " + args[at]);
        Planned step{operation, {}, repeat, L""};
        for (std::size_t i = 0; i < operation->numbers; ++i) {
            const std::optional<int32_t> number = DsSigned(args[at + 1 + i]);
            if (!number)
                return zkprobe::UsageError(command, L"bad number " + args[at + 1 + i] + L" after " + args[at]);
            step.numbers.push_back(*number);
        }
        for (std::size_t i = first; i <= at + operation->numbers; ++i)
            step.text += (i == first ? L"" : L" ") + args[i];
        plan.push_back(std::move(step));
        at += 1 + operation->numbers;
    }
    zk::LibraryCopyPool& pool = Solvane::GetDriveSupportLibraryPool();
    const zk::LibraryHandle library = pool.LoadNext();
    const DriveSupportEntries entries = Solvane::FindDriveSupportEntries(library);
    // setDevicePath is tested apart from IsComplete because this command calls it directly below.
    if (!entries.IsComplete() || !entries.setDevicePath) {
        if (library)
            pool.Free(library);
        zkprobe::PrintError(L"ds-call: no complete copy of the drive-support library beside the probe");
        return zkprobe::kFailure;
    }
    // Sent before the first operation so that init finds the path in place. Null stands for a line
    // given without a path.
    const int32_t mapped = entries.setDevicePath(line->port.c_str(), line->path.empty() ? nullptr : line->path.c_str());
    zkprobe::Print(zk::Utf8ToWide(line->port) + L" -> " + std::to_wstring(mapped));
    for (const Planned& step : plan) {
        DsOutcome outcome;
        for (std::size_t i = 0; i < step.repeat; ++i) {
            outcome = step.operation->run(entries, *line, step.numbers);
            // The first code other than 0 ends the repeats of this step but not the plan. The line
            // printed below shows the last run made.
            if (outcome.code != 0)
                break;
        }
        zkprobe::Print(step.text + L" -> " + std::to_wstring(outcome.code) +
                       (outcome.shown.empty() ? L"" : L" " + outcome.shown));
    }
    // The entries point into the loaded library, so this must come after the last operation.
    pool.Free(library);
    return zkprobe::kSuccess;
}

// Which file each of N wrappers binds, from the program's pool.
int RunDsCopies(const Command& command, const Args& args)
{
    const auto count = args.size() == 1 ? Number(args[0], 1000) : std::nullopt;
    if (!count)
        return zkprobe::UsageError(command, L"expected a number of wrappers");
    zk::LibraryCopyPool& pool = Solvane::GetDriveSupportLibraryPool();
    std::vector<std::unique_ptr<Solvane::DriveSupportWrapper>> wrappers;
    // The vector holds every wrapper until the command returns, so they all exist at the same time
    // while the copies are being taken.
    zkprobe::PrintCopiesTaken(pool, *count, [&] {
        wrappers.push_back(std::make_unique<Solvane::DriveSupportWrapper>(pool));
        return std::wstring(wrappers.back()->IsUsable() ? L"" : L" unusable");
    });
    return zkprobe::kSuccess;
}

const zkprobe::Registration dsCall(zkprobe::MakeCommand(
    "ds-call", "PORT[=PATH[@BAUD]][#bt] OP... (init, enable, disable, drive-id A, serial|info|status|variables|list "
               "A T, read A a b c, write A a b RAW, speed A T N, run|stop|reset A T, restore A, repeat N OP)",
    RunDsCall));
const zkprobe::Registration dsCopies(zkprobe::MakeCommand("ds-copies", "N", RunDsCopies));

} // namespace
