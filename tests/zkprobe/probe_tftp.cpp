/*
 * Registers a command that sends one file to a TFTP server and prints either the delivered bytes,
 * blocks and accepted options or the reason for failure. The arguments are parsed into a request,
 * the file is read whole into memory, and one upload routine then drives the client. That routine
 * runs directly, or from a handler inside a wx event loop when the event loop option is given. The
 * client settings are made before the write request, and the data follows only after the request
 * has succeeded.
 */
#include "probe.h"

#include "tftp/tftp.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_scan.h"
#include "zkx/event_loop/event_loop_waiter.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// The initial values stand for options left out; server, file and name are filled from the
// arguments.
struct PutRequest {
    TFTP::Endpoint server;
    std::wstring file;
    std::wstring name;
    std::uint32_t blockSize = TFTP::kDefaultBlockSize;
    std::uint32_t timeout = TFTP::kDefaultTimeout;
    bool transferSize = true;
    // Counted in blocks. Empty means no abort, while 0 is a real value that aborts before any data
    // is sent.
    std::optional<std::uint32_t> abortAfter;
    bool eventLoop = false;
};

// There is no lower limit here, so callers test for that themselves. The output is written even
// when the result is false.
bool ParseBounded(const std::wstring& text, std::uint32_t maximum, std::uint32_t& value)
{
    // Nine digits reach at most 999999999, which fits 32 bits. Leading zeros count towards the
    // nine.
    if (text.empty() || text.size() > 9)
        return false;
    zk::NumberCursor<wchar_t> cursor{text.data(), text.data() + text.size()};
    const zk::DigitRun run = zk::ReadDigitRun(cursor, 10, maximum);
    value = static_cast<std::uint32_t>(run.value);
    // The cursor must have reached the end, so "12x" is refused although it starts with digits.
    return cursor.at == cursor.end && !run.overflow;
}

// An empty answer means the arguments were fine.
std::wstring ParsePut(const Args& args, PutRequest& request)
{
    if (args.size() < 3)
        return L"tftp-put takes a host, a port and a file";
    if (zk::platform::ParseIpv4Address(args[0], request.server.address) != 0)
        return L"the host is an IPv4 address";
    std::uint32_t port = 0;
    if (!ParseBounded(args[1], 65535, port) || port == 0)
        return L"the port is a number from 1 to 65535";
    request.server.port = static_cast<std::uint16_t>(port);
    request.file = args[2];
    // The name sent to the server defaults to the last part of the path: "out/fw.bin" is offered
    // as "fw.bin" unless --name replaces it.
    request.name = std::filesystem::path(args[2]).filename().wstring();
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::wstring& option = args[i];
        const bool hasValue = i + 1 < args.size();
        std::uint32_t value = 0;
        if (option == L"--no-tsize") {
            request.transferSize = false;
        } else if (option == L"--event-loop") {
            request.eventLoop = true;
        } else if (option == L"--name" && hasValue) {
            request.name = args[++i];
        } else if (option == L"--blksize" && hasValue && ParseBounded(args[++i], TFTP::kMaxBlockSize, value) &&
                   value >= TFTP::kMinBlockSize) {
            request.blockSize = value;
        } else if (option == L"--timeout" && hasValue && ParseBounded(args[++i], TFTP::kMaxTimeout, value) &&
                   value >= 1) {
            request.timeout = value;
        } else if (option == L"--abort-after" && hasValue && ParseBounded(args[++i], TFTP::kMaxBlocks, value)) {
            request.abortAfter = value;
        } else {
            // A bad value gets here after ++i has already moved on to it, but the reference still
            // names the option word, so the message shows the option. A missing value ends here
            // too.
            return L"unknown option or bad value: " + option;
        }
    }
    return {};
}

// The last four kinds share the general answer. With no default label, a compiler that checks enum
// switches can point out a newly added kind.
std::wstring Reason(const TFTP& client)
{
    switch (client.GetFailure()) {
    case TFTP::Failure::kTimeout:
        return L"timeout";
    case TFTP::Failure::kServerError:
        return L"error " + std::to_wstring(client.GetServerErrorCode()) + L" " +
               zk::Utf8ToWide(client.GetServerErrorMessage());
    case TFTP::Failure::kOptionRejected:
        return L"option";
    case TFTP::Failure::kAborted:
        return L"abort";
    case TFTP::Failure::kTooManyBlocks:
        return L"too-many-blocks";
    case TFTP::Failure::kBadName:
        return L"name";
    case TFTP::Failure::kSocket:
        return L"socket";
    case TFTP::Failure::kProtocol:
    case TFTP::Failure::kBusy:
    case TFTP::Failure::kNotSending:
    case TFTP::Failure::kNone:
        break;
    }
    return L"protocol";
}

int Failed(std::size_t bytes, std::wstring reason)
{
    zkprobe::Print(L"failed bytes=" + std::to_wstring(bytes) + L" reason=" + reason);
    return zkprobe::kFailure;
}

// Returns the exit code after printing exactly one result line, whichever way the upload ends.
int Put(TFTP& client, const PutRequest& request, const std::string& file)
{
    client.SetBlockSize(request.blockSize);
    client.SetTimeout(request.timeout);
    // The size travels as an option of the write request, so it has to be set before that request
    // is sent.
    if (request.transferSize)
        client.SetTransferSize(static_cast<std::int64_t>(file.size()));
    if (!client.SendWriteRequest(request.server, request.name))
        return Failed(0, Reason(client));

    std::size_t delivered = 0;
    std::size_t toWrite = file.size();
    // The block size is read after the request because the server may have agreed to another one.
    // With 512-byte blocks and K = 3 the limit is 1536 bytes; a file of 1000 bytes stays at 1000.
    if (request.abortAfter)
        toWrite = std::min<std::size_t>(toWrite, std::size_t{*request.abortAfter} * client.GetBlockSize());
    delivered = client.Write(file.data(), toWrite);
    // If this first part fell short, the transfer failed by itself and the general check further
    // down reports it.
    if (request.abortAfter && delivered == toWrite) {
        if (!request.eventLoop) {
            client.Abort();
            return Failed(delivered, L"abort");
        }
        // The abort comes from a handler while the next block waits, as a
        // window's button would send it.
        wxAppConsole::GetInstance()->CallAfter([&client] { client.Abort(); });
        // Continues behind the bytes already delivered, and the total covers both writes.
        delivered += client.Write(file.data() + delivered, file.size() - delivered);
        return Failed(delivered, Reason(client));
    }
    // Finish is called only when every byte was delivered, because the first test cuts the
    // condition short.
    if (delivered != file.size() || !client.Finish())
        return Failed(delivered, Reason(client));

    std::wstring options;
    // Pairs are joined with commas, as in "blksize=1024,tsize=5000"; with no accepted options the
    // text after "oack=" is empty.
    for (const TFTP::Option& option : client.GetAcceptedOptions())
        options += (options.empty() ? L"" : L",") + zk::Utf8ToWide(option.name + "=" + option.value);
    zkprobe::Print(L"ok bytes=" + std::to_wstring(delivered) + L" blocks=" +
                   std::to_wstring(client.GetBlocksDelivered()) + L" oack=" + options);
    return zkprobe::kSuccess;
}

int TftpPut(const Command& command, const Args& args)
{
    PutRequest request;
    const std::wstring problem = ParsePut(args, request);
    if (!problem.empty())
        return zkprobe::UsageError(command, problem);
    std::ifstream in(std::filesystem::path(request.file), std::ios::binary);
    if (!in) {
        zkprobe::PrintError(L"tftp-put: cannot read " + request.file);
        return zkprobe::kFailure;
    }
    std::error_code sizeError;
    std::string file(std::filesystem::file_size(std::filesystem::path(request.file), sizeError), '\0');
    in.read(file.data(), static_cast<std::streamsize>(file.size()));
    // A read that comes up short puts the stream in a failed state, so a file that shrank after
    // its size was taken is refused. An empty file reads zero bytes and passes.
    if (sizeError || !in) {
        zkprobe::PrintError(L"tftp-put: cannot read " + request.file);
        return zkprobe::kFailure;
    }

    if (!request.eventLoop) {
        TFTP client;
        return Put(client, request, file);
    }
    // Declared before the client and the loop so that the toolkit is shut down after both are
    // gone.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"tftp-put: the toolkit did not start");
        return zkprobe::kFailure;
    }
    // The upload runs from a handler of a running loop, as a window's would.
    TFTP client(std::make_unique<zkx::EventLoopWaiter>());
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    int result = zkprobe::kFailure;
    // Queued before the loop starts, so it runs once the loop turns. Capturing by reference works
    // because this function stays in Run until the handler has asked for the exit.
    wxAppConsole::GetInstance()->CallAfter([&] {
        result = Put(client, request, file);
        loop->ScheduleExit();
    });
    loop->Run();
    return result;
}

Command TftpPutCommand()
{
    Command command{"tftp-put",
                    "HOST PORT FILE [--name NAME] [--blksize N] [--timeout S] [--no-tsize] [--abort-after K] "
                    "[--event-loop]",
                    {}};
    // The lambda keeps its own copy for usage errors, since the local command is gone by the time
    // it runs. The copy is made while run is still empty.
    command.run = [self = command](const Args& args) { return TftpPut(self, args); };
    return command;
}

const zkprobe::Registration tftpPut(TftpPutCommand());

} // namespace
