#pragma once

#include "zk/net/descriptor_waiter.h"
#include "zk/platform/udp_socket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The writing side of TFTP (RFC 1350) with option negotiation (RFC 2347)
// and the options blksize, timeout and tsize (RFC 2348, 2349). One client
// makes one transfer: SendWriteRequest, Write the file in one or more calls,
// then Finish, which succeeds only when the server has acknowledged the
// short block that ends the file. Every request and block is sent at most
// six times, each sending followed by a wait of the time-out.
//
// The client runs on the thread that calls it. Its waits go through a
// Waiter; an event-loop waiter runs the caller's handlers during a wait, and
// a handler may call Abort then, but must not destroy the client.
class TFTP {
public:
    using Waiter = zk::DescriptorWaiter;
    using Endpoint = zk::platform::Ipv4Endpoint;

    enum Mode { TFTP_OCTET = 0, TFTP_NETASCII = 1 };

    enum class Opcode : std::uint16_t {
        kReadRequest = 1,
        kWriteRequest = 2,
        kData = 3,
        kAck = 4,
        kError = 5,
        kOptionAck = 6,
    };

    // Why the last request, write or finish did not succeed.
    enum class Failure {
        kNone,
        kSocket,          // the socket could not be opened or used
        kBusy,            // a transfer runs or ran, or a wait is in progress
        kNotSending,      // no transfer accepts data
        kBadName,         // the file name is empty or not printable ASCII
        kTooManyBlocks,   // the file needs block numbers beyond 65535
        kTimeout,         // six sendings went unanswered
        kServerError,     // the server answered with an ERROR packet
        kOptionRejected,  // the server's OACK did not fit what was asked
        kProtocol,        // the server sent something that ended the transfer
        kAborted,         // Abort ran during the wait
    };

    // What one received datagram turned out to be.
    enum class Reception {
        kNothing,         // no datagram was waiting
        kAccepted,        // ACK of the current block, or the answer to the request
        kStale,           // an ACK or OACK of an earlier block: ignored
        kStranger,        // from another transfer id: answered with ERROR 5
        kServerError,     // an ERROR from the peer: the transfer ended
        kRejected,        // answered with ERROR 4 or 8: the transfer ended
        kUnexpectedAck,   // an ACK of a block not yet sent
    };

    struct Option {
        std::string name;
        std::string value;
        bool operator==(const Option&) const = default;
    };
    using Options = std::vector<Option>;
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uint32_t kDefaultBlockSize = 512;
    static constexpr std::uint32_t kMinBlockSize = 8;
    static constexpr std::uint32_t kMaxBlockSize = 65464;
    static constexpr std::uint32_t kDefaultTimeout = 1;
    static constexpr std::uint32_t kMaxTimeout = 255;
    static constexpr int kSendings = 6;
    static constexpr std::uint32_t kMaxBlocks = 65535;

    TFTP();
    explicit TFTP(std::unique_ptr<Waiter> waiter);
    ~TFTP();
    TFTP(const TFTP&) = delete;
    TFTP& operator=(const TFTP&) = delete;

    // False when the socket could not be opened; every transfer then fails.
    bool IsOk() const { return socket_.IsOpen(); }
    std::uint16_t GetLocalPort() const;

    std::uint32_t GetBlockSize() const { return blockSize_; }
    std::uint32_t GetTimeout() const { return timeout_; }
    std::int64_t GetTransferSize() const { return transferSize_; }
    Mode GetMode() const { return mode_; }
    // Each setter refuses, answering false and keeping the value, while a
    // transfer runs or when the value is out of range.
    bool SetBlockSize(std::uint32_t size);
    bool SetTimeout(std::uint32_t seconds);
    // -1 leaves the tsize option out of the request.
    bool SetTransferSize(std::int64_t size);
    bool SetMode(Mode mode);
    // Back to block size 512, octet, no tsize, time-out 1 and no transfer.
    void Reset();

    // True when the server accepted the request with an ACK 0 or a fitting OACK.
    bool SendWriteRequest(const Endpoint& server, std::wstring_view fileName);
    // Sends the bytes as DATA blocks; answers how many were acknowledged. A
    // block shorter than the block size ends the file.
    std::size_t Write(const void* data, std::size_t length);
    // Ends the file with an empty block when the last block was full or none
    // was sent; true once a short block has been acknowledged.
    bool Finish();
    // Ends a running transfer, telling the server with ERROR 0, and resets.
    bool Abort();

    bool IsSending() const { return state_ == State::kSending; }
    bool IsComplete() const { return state_ == State::kComplete; }
    Failure GetFailure() const { return failure_; }
    // The server's ERROR packet, when the failure is kServerError.
    std::uint16_t GetServerErrorCode() const { return serverErrorCode_; }
    const std::string& GetServerErrorMessage() const { return serverErrorMessage_; }
    // The options of the server's OACK; empty after an ACK 0.
    const Options& GetAcceptedOptions() const { return acceptedOptions_; }
    // DATA blocks acknowledged so far, the empty last block included.
    std::uint32_t GetBlocksDelivered() const;

    // Handles one datagram from the sender as a received one is handled:
    // checked, answered where the protocol asks for it, and taken into the
    // transfer's state. For datagrams that arrive by other ways.
    Reception HandlePacket(const std::uint8_t* packet, std::size_t size, const Endpoint& from);

    // The WRQ (or RRQ) bytes for the current settings: the options blksize,
    // timeout and tsize in that order, each only when it differs from the
    // default.
    Bytes BuildRequest(Opcode opcode, std::string_view fileName) const;
    // Splits an option list at its zero bytes into name and value pairs;
    // false when a string is not terminated or a name has no value.
    static bool ParseOptions(const std::uint8_t* data, std::size_t size, Options& options);
    static Bytes BuildData(std::uint16_t block, const void* data, std::size_t size);
    static Bytes BuildError(std::uint16_t code, std::string_view message);

private:
    enum class State {
        kIdle,        // a write request may start
        kRequesting,  // the request waits for its first answer
        kSending,     // blocks can be written
        kComplete,    // the short last block was acknowledged
        kStopped,     // ended by an error packet the client sent
    };

    // Sends the packet until it is accepted, at most six times.
    bool SendUntilAccepted(const Endpoint& to, const Bytes& packet);
    bool SendDataBlock(const std::uint8_t* data, std::size_t size);
    Reception ReceivePacket();
    Reception HandleAck(std::uint16_t block);
    Reception HandleOptionAck(const std::uint8_t* list, std::size_t size);
    Reception HandleError(const std::uint8_t* packet, std::size_t size);
    // Checks the OACK against what was asked and takes its values.
    bool AcceptOptions(const Options& options);
    // Takes the defaults for options the server did not confirm.
    void StartSending();
    Reception Reject(const Endpoint& to, std::uint16_t code, std::string_view message);
    void Send(const Endpoint& to, const Bytes& packet);
    bool Fail(Failure failure);
    bool FileFitsBlockNumbers() const;

    zk::platform::UdpSocket socket_;
    std::unique_ptr<Waiter> waiter_;
    Bytes receiveBuffer_;

    std::uint32_t blockSize_ = kDefaultBlockSize;
    std::uint32_t timeout_ = kDefaultTimeout;
    std::int64_t transferSize_ = -1;
    Mode mode_ = TFTP_OCTET;

    // What the request asked for, for checking the OACK.
    std::uint32_t askedBlockSize_ = kDefaultBlockSize;
    std::uint32_t askedTimeout_ = kDefaultTimeout;
    bool askedTransferSize_ = false;

    State state_ = State::kIdle;
    Endpoint server_;
    Endpoint peer_;
    std::uint32_t counter_ = 0;
    bool lastBlockFull_ = true;
    bool waiting_ = false;
    bool aborted_ = false;

    Failure failure_ = Failure::kNone;
    std::uint16_t serverErrorCode_ = 0;
    std::string serverErrorMessage_;
    Options acceptedOptions_;
};
