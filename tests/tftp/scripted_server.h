#pragma once

// A TFTP server played by the test inside the client's own waits: the
// client's Waiter runs the next scripted step, which reads what the client
// sent and answers from one of the server's sockets. Time-outs cost no time,
// since a step simply reports the deadline.

#include "tftp/tftp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tftptest {

using Bytes = TFTP::Bytes;

Bytes Packet(std::uint16_t opcode, std::uint16_t word, std::string_view tail = {});
Bytes Ack(std::uint16_t block);
Bytes OptionAck(const std::vector<std::pair<std::string, std::string>>& options);
Bytes ErrorPacket(std::uint16_t code, std::string_view message);
// Readable text of a packet for failure messages: "ERROR 4 Opcode not recognized".
std::string Describe(const Bytes& packet);

class ScriptedServer;
using Step = std::function<zk::DescriptorWaiter::Outcome(ScriptedServer&)>;

// The sockets a step may answer from.
enum class From { kTransfer, kListen, kStranger, kOtherHost };

class ScriptedServer {
public:
    ScriptedServer();

    // The client to test; it waits through this server's script.
    TFTP& Client() { return *client_; }
    TFTP::Endpoint Address() const;

    void Then(Step step) { steps_.push_back(std::move(step)); }
    void ThenRepeat(int count, const Step& step);

    // Inside a step: the next datagram the client sent to any server socket;
    // an impatient call answers at once, empty when none is there.
    Bytes Expect(bool patient = true);
    void Send(const Bytes& packet, From from = From::kTransfer);
    // What the client sent, in order, with the socket that received it.
    struct Received {
        From to;
        Bytes packet;
    };
    // Reads what is still on its way first.
    const std::vector<Received>& Log();
    // The deadline of every wait the client made.
    const std::vector<zk::DescriptorWaiter::Clock::time_point>& Deadlines() const { return deadlines_; }
    std::size_t StepsLeft() const { return steps_.size() - next_; }

private:
    class Waiter;
    zk::platform::UdpSocket& Socket(From from);
    zk::DescriptorWaiter::Outcome RunStep(int descriptor, zk::DescriptorWaiter::Clock::time_point deadline);

    zk::platform::UdpSocket listen_;
    zk::platform::UdpSocket transfer_;
    zk::platform::UdpSocket stranger_;
    zk::platform::UdpSocket otherHost_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<Received> log_;
    std::vector<zk::DescriptorWaiter::Clock::time_point> deadlines_;
    std::unique_ptr<TFTP> client_;
};

// Common steps.
Step AnswerWith(Bytes packet, From from = From::kTransfer);
Step Silence();  // the client's datagram is read and dropped; the wait runs out
Step Nothing();  // no new datagram from the client is expected; the wait runs out

} // namespace tftptest
