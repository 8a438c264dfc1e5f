// The TFTP client's packet handling on arbitrary datagrams in every state a
// client can be in, and the option-list splitter on the same bytes. The
// first byte picks the state, the second the sender; the datagram is the
// rest, copied to a block of exactly its size so a read past it shows.

#include "tftp/tftp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = TFTP::Bytes;
using Outcome = zk::DescriptorWaiter::Outcome;

constexpr std::uint32_t kLoopback = 0x7F000001;

// Answers the client's waits from a script without spending time: each wait
// gets the next answer, or runs the hook, and the wait after the script ends
// the client's attempt at once.
class ScriptWaiter : public zk::DescriptorWaiter {
public:
    ScriptWaiter(zk::platform::UdpSocket& server, std::vector<Bytes> answers)
        : server_(server), answers_(std::move(answers))
    {
    }

    std::function<void()> hook;
    std::uint16_t clientPort = 0;

    Outcome Wait(int descriptor, Clock::time_point) override
    {
        if (next_ < answers_.size()) {
            const Bytes& answer = answers_[next_++];
            server_.SendTo({kLoopback, clientPort}, answer.data(), answer.size());
            return zk::platform::WaitReadable(descriptor, 1000) == zk::platform::Readiness::kReadable
                       ? Outcome::kReadable
                       : Outcome::kFailed;
        }
        if (hook) {
            const std::function<void()> run = std::move(hook);
            hook = nullptr;
            run();
        }
        return Outcome::kInterrupted;
    }

private:
    zk::platform::UdpSocket& server_;
    std::vector<Bytes> answers_;
    std::size_t next_ = 0;
};

Bytes Ack(std::uint16_t block)
{
    return {0, 4, static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)};
}

Bytes OptionAck()
{
    const char list[] = "\0\6blksize\0" "1024\0tsize\0" "3000";
    return Bytes(list, list + sizeof list);
}

enum State { kIdle, kRequesting, kAfterAck, kAfterOptionAck, kLaterBlock, kComplete, kStopped, kStateCount };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto state = static_cast<State>(data[0] % kStateCount);
    const std::uint8_t sender = data[1];
    const Bytes datagram(data + 2, data + size);

    TFTP::Options options;
    TFTP::ParseOptions(datagram.data(), datagram.size(), options);

    static zk::platform::UdpSocket server;
    if (!server.IsOpen() && server.Open({kLoopback, 0}) != 0)
        return 0;
    std::uint16_t serverPort = 0;
    server.LocalPort(serverPort);
    // What the last run's client sent is of no interest.
    std::uint8_t drain[70000];
    std::size_t drained = 0;
    TFTP::Endpoint ignored;
    while (server.ReceiveFrom(drain, sizeof drain, drained, ignored) == 0) {
    }

    std::vector<Bytes> answers;
    switch (state) {
    case kAfterAck:
    case kComplete:
    case kStopped:
        answers = {Ack(0)};
        break;
    case kAfterOptionAck:
        answers = {OptionAck()};
        break;
    case kLaterBlock:
        answers = {Ack(0), Ack(1), Ack(2)};
        break;
    case kIdle:
    case kRequesting:
    case kStateCount:
        break;
    }
    if (state == kComplete)
        answers.push_back(Ack(1));

    auto waiterOwned = std::make_unique<ScriptWaiter>(server, answers);
    ScriptWaiter& waiter = *waiterOwned;
    TFTP client(std::move(waiterOwned));
    waiter.clientPort = client.GetLocalPort();
    const TFTP::Endpoint from = sender % 3 == 0   ? TFTP::Endpoint{kLoopback, serverPort}
                                : sender % 3 == 1 ? TFTP::Endpoint{kLoopback, static_cast<std::uint16_t>(serverPort + 1)}
                                                  : TFTP::Endpoint{kLoopback + 1, serverPort};
    const auto handle = [&] { client.HandlePacket(datagram.data(), datagram.size(), from); };

    if (state == kRequesting)
        waiter.hook = handle;
    if (state != kIdle) {
        client.SetBlockSize(1024);
        client.SetTransferSize(3000);
        client.SendWriteRequest({kLoopback, serverPort}, L"F.BIN");
    }
    const std::uint8_t block[2048] = {};
    if (state == kLaterBlock)
        client.Write(block, 1024);
    if (state == kComplete)
        client.Write(block, 100);
    if (state == kStopped)
        client.Write(block, 600);
    if (state != kRequesting)
        handle();
    return 0;
}
