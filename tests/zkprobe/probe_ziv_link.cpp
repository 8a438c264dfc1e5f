/*
 * Two commands for the drive link: ziv-call selects a transport and runs a list of operations over
 * it, and ziv-copies shows which library file each of several bindings takes. RunCall first turns
 * the arguments into a plan through FindOperation, then creates the link and runs the steps in
 * order. The operation functions read their own arguments, starting at a given index, and return
 * none when they cannot. A result of zero counts as success throughout, and Describe turns results
 * into text.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_library_copies.h"

#include "drives/dravik/link/ziv_dez_ov.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::HexBytes;
using zkprobe::Number;

constexpr int kDefaultBaud = 38400;
constexpr int kHttpPort = 80;
// The size of the buffer for table and page data, and the longest request that wr-rd-table
// accepts.
constexpr std::size_t kDataArea = 250;

// The caller must make sure that first + count stays within the arguments.
std::wstring Joined(const Args& args, std::size_t first, std::size_t count)
{
    std::wstring text;
    for (std::size_t i = first; i < first + count; ++i)
        text += (i == first ? L"" : L" ") + args[i];
    return text;
}

struct OpResult {
    uint8_t result = 0;
    // Bytes that came back, when the operation reads.
    std::optional<std::vector<uint8_t>> data;
};

// One operation of ziv-call: how many arguments it takes and what it does.
struct Operation {
    // Counts the arguments after the name. RunCall checks that they are there before it calls run,
    // so the functions index them without a check of their own.
    std::size_t argumentCount = 0;
    // The index at is that of the first argument, not of the operation's name.
    std::optional<OpResult> (*run)(ZIV::DEZ_OV& link, const Args& args, std::size_t at) = nullptr;
};

std::optional<OpResult> RunOnline(ZIV::DEZ_OV& link, const Args&, std::size_t)
{
    return OpResult{link.Online(), std::nullopt};
}

std::optional<OpResult> RunBusAddress(ZIV::DEZ_OV& link, const Args& args, std::size_t at)
{
    const auto mode = Number(args[at], 255);
    const auto address = Number(args[at + 1], 255);
    if (!mode || !address)
        return std::nullopt;
    // The address goes in the first of four bytes and the others stay zero.
    uint8_t block[4] = {static_cast<uint8_t>(*address), 0, 0, 0};
    return OpResult{link.SetBusAdr(static_cast<int>(*mode), block), std::nullopt};
}

std::optional<OpResult> RunLogin(ZIV::DEZ_OV& link, const Args& args, std::size_t at)
{
    // A local copy in the single-byte encoding gives the call a writable buffer that lives until
    // it returns.
    std::string text = zk::EncodeWindows1252(args[at]);
    return OpResult{link.Login(text.data()), std::nullopt};
}

std::optional<OpResult> RunReadTable(ZIV::DEZ_OV& link, const Args& args, std::size_t at, bool withWanted)
{
    const auto table = Number(args[at], 0xFFFF);
    // Without a wanted length a zero takes its place, so the check below needs no second case.
    const auto wanted = withWanted ? Number(args[at + 1], 255) : std::optional<uint64_t>(0);
    if (!table || !wanted)
        return std::nullopt;
    // The length goes both ways: it holds the wanted number of bytes before the call and the
    // number received after it.
    uint8_t length = static_cast<uint8_t>(*wanted);
    std::vector<uint8_t> data(kDataArea);
    const uint8_t result = link.RD_Table(static_cast<uint16_t>(*table), &length, data.data());
    // After an error the buffer's content means nothing, so it is cut to nothing instead of being
    // printed.
    data.resize(result == 0 ? length : 0);
    return OpResult{result, std::move(data)};
}

std::optional<OpResult> RunWriteReadTable(ZIV::DEZ_OV& link, const Args& args, std::size_t at)
{
    const auto table = Number(args[at], 0xFFFF);
    const auto mode = Number(args[at + 1], 255);
    const auto request = HexBytes(args[at + 2]);
    if (!table || !mode || !request || request->size() > kDataArea)
        return std::nullopt;
    // One buffer carries the request out and the answer back. It has the full size from the start
    // because the answer may be longer than the request.
    std::vector<uint8_t> data(kDataArea);
    std::copy(request->begin(), request->end(), data.begin());
    auto length = static_cast<uint8_t>(request->size());
    const uint8_t result =
        link.WR_RD_Table(static_cast<uint16_t>(*table), static_cast<uint8_t>(*mode), &length, data.data());
    data.resize(result == 0 ? length : 0);
    return OpResult{result, std::move(data)};
}

std::optional<OpResult> RunReadPage(ZIV::DEZ_OV& link, const Args& args, std::size_t at)
{
    const auto selector = Number(args[at], 255);
    const auto address = Number(args[at + 1], 0xFFFFFFFF);
    const auto length = Number(args[at + 2], 255);
    if (!selector || !address || !length)
        return std::nullopt;
    std::vector<uint8_t> data(kDataArea, 0);
    const uint8_t result = link.RD_Page(static_cast<uint8_t>(*selector), static_cast<uint32_t>(*address),
                                        static_cast<uint8_t>(*length), data.data());
    // The length was passed by value, so nothing tells how many bytes came. A successful read is
    // shown with the length that was asked for.
    data.resize(result == 0 ? *length : 0);
    return OpResult{result, std::move(data)};
}

std::optional<OpResult> RunWritePage(ZIV::DEZ_OV& link, const Args& args, std::size_t at)
{
    const auto selector = Number(args[at], 255);
    const auto address = Number(args[at + 1], 0xFFFFFFFF);
    auto bytes = HexBytes(args[at + 2]);
    // The length is passed as one byte; 256 would turn into 0 there.
    if (!selector || !address || !bytes || bytes->size() > 255)
        return std::nullopt;
    return OpResult{link.WR_Page(static_cast<uint8_t>(*selector), static_cast<uint32_t>(*address),
                                 static_cast<uint8_t>(bytes->size()), bytes->data()),
                    std::nullopt};
}

std::optional<Operation> FindOperation(const Args& args, std::size_t at)
{
    const std::wstring& name = args[at];
    const std::size_t left = args.size() - at - 1;
    if (name == L"online")
        return Operation{0, RunOnline};
    if (name == L"bus-adr")
        return Operation{2, RunBusAddress};
    if (name == L"login")
        return Operation{1, RunLogin};
    // In "rd-table 5 16 online" the 16 is the wanted length; in "rd-table 5 online" there is none.
    // A number above 255 is not taken as a length either, so it is read as the next operation and
    // refused as unknown.
    if (name == L"rd-table") {
        // The wanted length is optional: a number after the table (operation
        // names are words).
        const bool withWanted = left >= 2 && Number(args[at + 2], 255);
        // The flag is written into each function as a constant, because a plain function pointer
        // cannot carry a captured value.
        if (withWanted)
            return Operation{2, [](ZIV::DEZ_OV& l, const Args& a, std::size_t i) { return RunReadTable(l, a, i, true); }};
        return Operation{1, [](ZIV::DEZ_OV& l, const Args& a, std::size_t i) { return RunReadTable(l, a, i, false); }};
    }
    if (name == L"wr-rd-table")
        return Operation{3, RunWriteReadTable};
    if (name == L"rd-page")
        return Operation{3, RunReadPage};
    if (name == L"wr-page")
        return Operation{3, RunWritePage};
    return std::nullopt;
}

// A result without data is the number alone. Result 0 with two bytes gives "0 len=2" and then the
// bytes in hex.
std::wstring Describe(const OpResult& result)
{
    std::wstring line = std::to_wstring(result.result);
    if (result.data) {
        line += L" len=" + std::to_wstring(result.data->size());
        if (!result.data->empty())
            line += L" " + zkprobe::HexText(result.data->data(), result.data->size());
    }
    return line;
}

// The transport: "com:3[=PATH][@BAUD]" or "tcp:HOST:PORT".
bool SelectTransport(ZIV::DEZ_OV& link, const std::wstring& spec)
{
    if (spec.rfind(L"com:", 0) == 0) {
        // Without "=PATH" the library numbers the serial devices itself.
        const auto equals = spec.find(L'=');
        std::wstring path = equals == std::wstring::npos ? std::wstring() : spec.substr(equals + 1);
        std::wstring number = spec.substr(4, equals == std::wstring::npos ? std::wstring::npos : equals - 4);
        // The rate stands at the end of the spec, so it hangs on the path when there is one and on
        // the number otherwise. "com:3=/dev/ttyS0@9600" first splits into 3 and "/dev/ttyS0@9600";
        // cutting at the last @ then leaves the path and a rate of 9600.
        std::wstring& rateHolder = equals == std::wstring::npos ? number : path;
        std::optional<uint64_t> baud = kDefaultBaud;
        if (const auto at = rateHolder.rfind(L'@'); at != std::wstring::npos) {
            baud = Number(rateHolder.substr(at + 1), 4'000'000);
            rateHolder.resize(at);
        }
        const auto port = Number(number, 0xFFFF);
        // "com:3=" is refused because an empty path is what marks a spec without one further down.
        if (!port || !baud || (equals != std::wstring::npos && path.empty()))
            return false;
        // The path is tied to the port number before the port is set, and is left out when none
        // was given.
        const uint8_t mapped = path.empty() ? 0 : link.SetDevicePath(static_cast<int>(*port), zk::WideToUtf8(path).c_str());
        const uint8_t opened = link.SetCOMPort(static_cast<int>(*port), static_cast<int>(*baud));
        // The first nonzero result of the two calls is shown. The return value says only that the
        // spec could be read: after a failed call the operations still run and show their own
        // results.
        zkprobe::Print(L"com " + std::to_wstring(*port) + L" -> " + std::to_wstring(mapped != 0 ? mapped : opened));
        return true;
    }
    if (spec.rfind(L"tcp:", 0) == 0) {
        // The last colon separates the port: in "tcp:plc:502" it is at 7, which gives the host plc
        // and the port 502. With no second colon it is at 3, and the length wraps round to mean
        // the rest of the text; the test on colon below refuses that case.
        const auto colon = spec.rfind(L':');
        const std::wstring host = spec.substr(4, colon - 4);
        const auto port = Number(spec.substr(colon + 1), 0xFFFF);
        if (colon <= 4 || host.empty() || !port)
            return false;
        // The port from the spec becomes the service port, while SetTCPPort gets the fixed
        // kHttpPort with the host.
        const uint8_t set = link.SetTcpServicePort(static_cast<int>(*port));
        const uint8_t opened = link.SetTCPPort(kHttpPort, zk::EncodeWindows1252(host).c_str());
        zkprobe::Print(L"tcp " + host + L":" + std::to_wstring(*port) + L" -> " +
                       std::to_wstring(set != 0 ? set : opened));
        return true;
    }
    return false;
}

int RunCall(const Command& command, const Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected a link and at least one operation");
    // Check every operation before anything goes on the wire.
    struct Planned {
        Operation operation;
        std::size_t at;
        // Zero stands for an operation without a repeat, which still runs once.
        std::size_t repeat;
        std::wstring text;
    };
    std::vector<Planned> plan;
    for (std::size_t at = 1; at < args.size();) {
        std::size_t repeat = 0;
        std::size_t first = at;
        if (args[at] == L"repeat") {
            const auto count = at + 1 < args.size() ? Number(args[at + 1], 1'000'000) : std::nullopt;
            // At least one argument must follow the count, so FindOperation has a name to look at
            // after the step of two.
            if (!count || *count == 0 || at + 2 >= args.size())
                return zkprobe::UsageError(command, L"repeat takes a count and an operation");
            repeat = *count;
            at += 2;
        }
        const std::optional<Operation> operation = FindOperation(args, at);
        if (!operation || at + operation->argumentCount >= args.size())
            return zkprobe::UsageError(command, L"unknown or incomplete operation " + args[at]);
        // The text starts at the word repeat when there is one, so the output shows the step as
        // typed. In "com:3 repeat 5 rd-table 7" first is 1 and at is 3, so the count is 3 + 1 + 1
        // - 1 = 4 words.
        plan.push_back({*operation, at + 1, repeat, Joined(args, first, at + 1 + operation->argumentCount - first)});
        at += 1 + operation->argumentCount;
    }

    ZIV::DEZ_OV link(ZIV::GetZivLibraryCopyPool());
    if (!SelectTransport(link, args[0]))
        return zkprobe::UsageError(command, L"the link is com:N[=PATH][@BAUD] or tcp:HOST:PORT");
    for (const Planned& step : plan) {
        std::optional<OpResult> result;
        // A repeated operation stops at its first nonzero result, and only the last result is
        // printed.
        for (std::size_t i = 0; i < std::max<std::size_t>(step.repeat, 1); ++i) {
            result = step.operation.run(link, args, step.at);
            if (!result)
                return zkprobe::UsageError(command, L"bad arguments in " + step.text);
            if (result->result != 0)
                break;
        }
        // The loop above runs at least once, so there is a result here. An error ends the repeats
        // of its own step only: the next step still runs, and the exit code does not change.
        zkprobe::Print(step.text + L" -> " + Describe(*result));
    }
    link.Offline();
    return zkprobe::kSuccess;
}

// Which file of the library's copies each of N bindings loads.
int RunCopies(const Command& command, const Args& args)
{
    // A count of zero is accepted and makes no bindings.
    const auto count = args.size() == 2 ? Number(args[1], 1000) : std::nullopt;
    if (!count)
        return zkprobe::UsageError(command, L"expected a library file and a number of bindings");
    zk::LibraryCopyPool pool(args[0]);
    // The bindings are kept until the return, so those made earlier still exist when the next one
    // is made. The pool is declared before them and so outlives them.
    std::vector<std::unique_ptr<ZIV::DEZ_OV>> bindings;
    zkprobe::PrintCopiesTaken(pool, *count, [&] {
        bindings.push_back(std::make_unique<ZIV::DEZ_OV>(pool));
        return std::wstring();
    });
    return zkprobe::kSuccess;
}

const zkprobe::Registration call(zkprobe::MakeCommand(
    "ziv-call", "com:N[=PATH][@BAUD]|tcp:HOST:PORT OP... (online, bus-adr M A, login T, rd-table T [WANT], "
                "wr-rd-table T MODE HEX, rd-page S A LEN, wr-page S A HEX, repeat N OP)",
    RunCall));
const zkprobe::Registration copies(zkprobe::MakeCommand("ziv-copies", "LIBRARY N", RunCopies));

} // namespace
