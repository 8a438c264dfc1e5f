/*
 * Plays a TFTP server over loopback sockets, in the same thread as the client under test. Whenever
 * the client waits for an answer, its waiter calls back into the server, which notes the deadline
 * and runs the next step. That step normally reads the client's datagram, sends a reply and
 * reports how the wait ended. Steps must therefore be queued before the client call that uses
 * them. The packet builders make the replies, and Describe turns datagrams into text that tests
 * can compare.
 */
#include "tftp/scripted_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tftptest {

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kOtherLoopback = 0x7F000002;

// High byte first, as TFTP sends its numbers: 0x0104 becomes the bytes 1, 4.
void AppendWord(Bytes& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word));
}

} // namespace

Bytes Packet(std::uint16_t opcode, std::uint16_t word, std::string_view tail)
{
    Bytes packet;
    AppendWord(packet, opcode);
    AppendWord(packet, word);
    packet.insert(packet.end(), tail.begin(), tail.end());
    return packet;
}

Bytes Ack(std::uint16_t block)
{
    return Packet(4, block);
}

// An empty list leaves just the bytes 0, 6: an answer that grants no option.
Bytes OptionAck(const std::vector<std::pair<std::string, std::string>>& options)
{
    Bytes packet{0, 6};
    for (const auto& [name, value] : options) {
        packet.insert(packet.end(), name.begin(), name.end());
        packet.push_back(0);
        packet.insert(packet.end(), value.begin(), value.end());
        packet.push_back(0);
    }
    return packet;
}

Bytes ErrorPacket(std::uint16_t code, std::string_view message)
{
    Bytes packet = Packet(5, code, message);
    packet.push_back(0);
    return packet;
}

// Picks the name by the low opcode byte, or "?" when the high byte is not 0, so the bytes 1, 4, 0,
// 1 give "? 1". In write requests and OACKs every zero byte becomes a blank, which is why such a
// text ends in one: "WRQ F.BIN octet ".
std::string Describe(const Bytes& packet)
{
    static const char* const names[] = {"?", "RRQ", "WRQ", "DATA", "ACK", "ERROR", "OACK"};
    const unsigned opcode = packet.size() >= 2 ? packet[1] : 0;
    std::string text = opcode < 7 && packet.size() >= 2 && packet[0] == 0 ? names[opcode] : "?";
    if (opcode >= 3 && opcode <= 5 && packet.size() >= 4)
        text += " " + std::to_string(packet[2] << 8 | packet[3]);
    if (opcode == 3)
        text += " +" + std::to_string(packet.size() - 4);
    if (opcode == 5 && packet.size() > 4)
        text += " " + std::string(reinterpret_cast<const char*>(packet.data() + 4));
    if (opcode == 2 || opcode == 6) {
        text += ' ';
        for (std::size_t at = 2; at < packet.size(); ++at)
            text += packet[at] == 0 ? ' ' : static_cast<char>(packet[at]);
    }
    return text;
}

class ScriptedServer::Waiter : public zk::DescriptorWaiter {
public:
    explicit Waiter(ScriptedServer& server) : server_(server) {}
    Outcome Wait(int descriptor, Clock::time_point deadline) override
    {
        return server_.RunStep(descriptor, deadline);
    }

private:
    ScriptedServer& server_;
};

ScriptedServer::ScriptedServer()
{
    EXPECT_EQ(listen_.Open(), 0);
    EXPECT_EQ(transfer_.Open(), 0);
    EXPECT_EQ(stranger_.Open(), 0);
    EXPECT_EQ(otherHost_.Open({kOtherLoopback, 0}), 0);
    // The client owns the waiter, which refers back to this server. client_ is the last member, so
    // it is destroyed first, while the sockets and the script still exist.
    client_ = std::make_unique<TFTP>(std::make_unique<Waiter>(*this));
    EXPECT_TRUE(client_->IsOk());
}

TFTP::Endpoint ScriptedServer::Address() const
{
    std::uint16_t port = 0;
    listen_.LocalPort(port);
    return {kLoopback, port};
}

void ScriptedServer::ThenRepeat(int count, const Step& step)
{
    for (int i = 0; i < count; ++i)
        Then(step);
}

zk::platform::UdpSocket& ScriptedServer::Socket(From from)
{
    switch (from) {
    case From::kListen:
        return listen_;
    case From::kStranger:
        return stranger_;
    case From::kOtherHost:
        return otherHost_;
    case From::kTransfer:
        break;
    }
    return transfer_;
}

Bytes ScriptedServer::Expect(bool patient)
{
    // The client sent before it waited, so the datagram is on its way already.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(patient ? 5 : 0);
    do {
        for (const From to : {From::kListen, From::kTransfer, From::kStranger, From::kOtherHost}) {
            // Larger than any UDP payload, so no datagram is cut short.
            Bytes buffer(70000);
            std::size_t size = 0;
            TFTP::Endpoint from;
            if (Socket(to).ReceiveFrom(buffer.data(), buffer.size(), size, from) == 0) {
                buffer.resize(size);
                log_.push_back({to, buffer});
                return buffer;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < giveUp);
    if (patient)
        ADD_FAILURE() << "the client sent nothing";
    return {};
}

const std::vector<ScriptedServer::Received>& ScriptedServer::Log()
{
    // Draining first makes the log complete at the moment of the call; datagrams read later are
    // added to the same vector.
    while (!Expect(false).empty()) {
    }
    return log_;
}

void ScriptedServer::Send(const Bytes& packet, From from)
{
    EXPECT_EQ(Socket(from).SendTo({kLoopback, client_->GetLocalPort()}, packet.data(), packet.size()), 0);
}

zk::DescriptorWaiter::Outcome ScriptedServer::RunStep(int descriptor, zk::DescriptorWaiter::Clock::time_point deadline)
{
    deadlines_.push_back(deadline);
    if (next_ >= steps_.size()) {
        // Past the script the server is silent, whatever the client sends.
        while (!Expect(false).empty()) {
        }
        return zk::DescriptorWaiter::Outcome::kDeadline;
    }
    // next_ moves on before the step runs, so StepsLeft no longer counts it. A step must not call
    // Then: growing the vector could move the function that is running.
    const zk::DescriptorWaiter::Outcome outcome = steps_[next_++](*this);
    if (outcome == zk::DescriptorWaiter::Outcome::kReadable) {
        // The client reads as soon as this returns, so the reply has to reach its socket first.
        EXPECT_EQ(zk::platform::WaitReadable(descriptor, 5000), zk::platform::Readiness::kReadable);
    }
    return outcome;
}

Step AnswerWith(Bytes packet, From from)
{
    return [packet = std::move(packet), from](ScriptedServer& server) {
        server.Expect();
        server.Send(packet, from);
        return zk::DescriptorWaiter::Outcome::kReadable;
    };
}

Step Silence()
{
    return [](ScriptedServer& server) {
        // A patient read, so a client that does not resend is reported as a failure.
        server.Expect();
        return zk::DescriptorWaiter::Outcome::kDeadline;
    };
}

Step Nothing()
{
    // Since nothing is read, a datagram sent anyway stays queued for a later Expect or Log.
    return [](ScriptedServer&) { return zk::DescriptorWaiter::Outcome::kDeadline; };
}

} // namespace tftptest
