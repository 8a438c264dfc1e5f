/*
 * Plays the receiving side of a TFTP upload on loopback UDP, with one thread that lives from the
 * constructor to the destructor. The thread waits on the listening socket and hands the first
 * write request that names a file to a transfer on a second socket. That transfer acknowledges
 * blocks in order up to the limit, then keeps silent until the stop. The file name, bytes and
 * block count reach the calling threads under one mutex, the stop through an atomic flag.
 */
#include "journeys/commission/cut_tftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zktest {

namespace {

constexpr uint16_t kWriteRequest = 2;
constexpr uint16_t kData = 3;
constexpr uint16_t kAck = 4;
// Also bounds how long the thread takes to notice a stop, as both loops check the flag between
// polls.
constexpr int kPollMs = 50;

uint16_t Word(const std::string& packet, size_t at)
{
    // High byte first: 0x01 0x90 gives 400. Without the unsigned casts a byte from 0x80 up would
    // sign-extend and spoil the upper bits. Callers check the packet's length beforehand.
    return static_cast<uint16_t>(static_cast<unsigned char>(packet[at]) << 8 | static_cast<unsigned char>(packet[at + 1]));
}

std::string Ack(uint16_t block)
{
    // The braces build a string of exactly four bytes, zeros included: block 300 gives 00 04 01
    // 2C.
    return {'\0', static_cast<char>(kAck), static_cast<char>(block >> 8), static_cast<char>(block & 0xFF)};
}

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The next datagram within the poll time, with its sender; empty when none
// came or the socket failed.
std::string Receive(int socket, sockaddr_in& sender)
{
    pollfd ready{socket, POLLIN, 0};
    if (poll(&ready, 1, kPollMs) != 1)
        return {};
    // Room for a full DATA packet, 4 bytes of header and 512 of data.
    char packet[1024];
    socklen_t size = sizeof sender;
    const ssize_t length = recvfrom(socket, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&sender), &size);
    return length > 0 ? std::string(packet, static_cast<size_t>(length)) : std::string();
}

} // namespace

CutTftpServer::CutTftpServer(uint16_t port, int blocks) : blocks_(blocks)
{
    // Close-on-exec: a program started meanwhile would keep the port bound
    // after the server stopped, and the server that follows could not take it.
    requests_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (requests_ >= 0 && bind(requests_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(requests_);
        // Marks the server as not listening, so no thread is started and the destructor has
        // nothing to close.
        requests_ = -1;
    }
    if (requests_ >= 0)
        thread_ = std::thread([this] { Serve(); });
}

CutTftpServer::~CutTftpServer()
{
    // Flag, join, close, in this order: the thread polls the socket until it has ended.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (requests_ >= 0)
        close(requests_);
}

std::string CutTftpServer::FileName() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return fileName_;
}

std::string CutTftpServer::Received() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int CutTftpServer::AcknowledgedBlocks() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return acknowledged_;
}

void CutTftpServer::Serve()
{
    while (!stop_) {
        sockaddr_in client{};
        const std::string request = Receive(requests_, client);
        // A stored file name means the one transfer was taken; later requests are ignored.
        if (request.size() > 2 && Word(request, 0) == kWriteRequest && FileName().empty())
            Transfer(request, &client, sizeof client);
    }
}

void CutTftpServer::Transfer(const std::string& request, const void* client, unsigned clientSize)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Skips the two opcode bytes and ends at the name's zero byte, which leaves out the mode
        // behind it.
        fileName_ = request.c_str() + 2;
    }
    // A port of its own for the transfer, as a TFTP server answers from.
    const int transfer = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in own = Loopback(0);
    if (transfer < 0 || bind(transfer, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) {
        if (transfer >= 0)
            close(transfer);
        return;
    }
    const auto send = [&](uint16_t block) {
        const std::string ack = Ack(block);
        sendto(transfer, ack.data(), ack.size(), 0, static_cast<const sockaddr*>(client), clientSize);
    };
    // Block 0 accepts the write request; the data then starts at block 1.
    send(0);
    uint16_t expected = 1;
    while (!stop_) {
        sockaddr_in sender{};
        const std::string packet = Receive(transfer, sender);
        // Short packets, other opcodes and blocks out of turn are dropped unanswered, so received_
        // holds each block once and in order.
        if (packet.size() < 4 || Word(packet, 0) != kData || Word(packet, 2) != expected)
            continue;
        // Past the cut nothing is answered: the client's resends go unheard.
        if (expected > blocks_)
            continue;
        {
            // Stored before the acknowledgement goes out: once the client sees it, the getters
            // already include the block.
            const std::lock_guard<std::mutex> lock(mutex_);
            received_ += packet.substr(4);
            acknowledged_ = expected;
        }
        send(expected++);
    }
    // Not closed at the cut, since a closed port would answer resends with an ICMP error instead
    // of silence.
    close(transfer);
}

} // namespace zktest
