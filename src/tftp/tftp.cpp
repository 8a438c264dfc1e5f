/*
 * Writes one file to a TFTP server in lock step: a packet goes out, and the next follows only when
 * the server has acknowledged it. SendWriteRequest opens the transfer, Write cuts the data into
 * blocks and Finish closes a file that ended on a full block. They all wait in SendUntilAccepted,
 * which resends on a timeout and passes replies through HandlePacket. The handlers move state_ and
 * counter_, the number of the block now due. Settings can be changed only while idle.
 */
#include "tftp/tftp.h"

#include "zk/value/number_scan.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Codes carried in a TFTP ERROR packet, from RFC 1350 and, for option negotiation, RFC 2347.
constexpr std::uint16_t kErrorNotDefined = 0;
constexpr std::uint16_t kErrorIllegalOperation = 4;
constexpr std::uint16_t kErrorUnknownTransferId = 5;
constexpr std::uint16_t kErrorOptionNegotiation = 8;

// Reads a big-endian number: bytes 0x02 0x01 give 513. The caller makes sure that both bytes
// exist.
std::uint16_t Word(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Digits only: the wire carries no signs, spaces or prefixes.
bool ParseDecimal(const std::string& text, std::uint64_t& value)
{
    zk::NumberCursor<char> cursor{text.data(), text.data() + text.size()};
    const zk::DigitRun run = zk::ReadDigitRun(cursor, 10, UINT64_MAX);
    // An empty text, an overflow or anything behind the digits fails, as in "512x", and leaves
    // value untouched.
    if (run.count == 0 || run.overflow || cursor.at != cursor.end)
        return false;
    value = run.value;
    return true;
}

bool SameEndpoint(const TFTP::Endpoint& a, const TFTP::Endpoint& b)
{
    return a.address == b.address && a.port == b.port;
}

} // namespace

TFTP::TFTP() : TFTP(std::make_unique<zk::PollWaiter>()) {}

TFTP::TFTP(std::unique_ptr<Waiter> waiter) : waiter_(std::move(waiter))
{
    // SendUntilAccepted calls the waiter without testing it, so a null one is replaced here.
    if (!waiter_)
        waiter_ = std::make_unique<zk::PollWaiter>();
    socket_.Open();
    Reset();
}

TFTP::~TFTP()
{
    Abort();
}

std::uint16_t TFTP::GetLocalPort() const
{
    std::uint16_t port = 0;
    socket_.LocalPort(port);
    return port;
}

bool TFTP::SetBlockSize(std::uint32_t size)
{
    if (state_ != State::kIdle || size < kMinBlockSize || size > kMaxBlockSize)
        return false;
    blockSize_ = size;
    return true;
}

bool TFTP::SetTimeout(std::uint32_t seconds)
{
    if (state_ != State::kIdle || seconds < 1 || seconds > kMaxTimeout)
        return false;
    timeout_ = seconds;
    return true;
}

// -1 stands for an unknown size: it is not offered to the server, and only SendDataBlock then
// enforces the block limit.
bool TFTP::SetTransferSize(std::int64_t size)
{
    if (state_ != State::kIdle || size < -1)
        return false;
    transferSize_ = size;
    return true;
}

bool TFTP::SetMode(Mode mode)
{
    if (state_ != State::kIdle)
        return false;
    mode_ = mode;
    return true;
}

// Leaves failure_ and the server's error text alone, so they can still be read after Abort. It
// does not clear aborted_ either, which a wait in progress has yet to see.
void TFTP::Reset()
{
    blockSize_ = kDefaultBlockSize;
    mode_ = TFTP_OCTET;
    transferSize_ = -1;
    timeout_ = kDefaultTimeout;
    state_ = State::kIdle;
    counter_ = 0;
    lastBlockFull_ = true;
}

std::uint32_t TFTP::GetBlocksDelivered() const
{
    // counter_ is already one past the last acknowledged block: after blocks 1 to 3 it is 4, and
    // the answer is 3.
    return counter_ == 0 ? 0 : counter_ - 1;
}

bool TFTP::Fail(Failure failure)
{
    failure_ = failure;
    return false;
}

// 1024 bytes in blocks of 512 need 1024 / 512 + 1 = 3 blocks, the third empty. An unknown size
// passes.
bool TFTP::FileFitsBlockNumbers() const
{
    // The last block is the short one, empty when the size is a multiple.
    return transferSize_ < 0 || static_cast<std::uint64_t>(transferSize_) / blockSize_ + 1 <= kMaxBlocks;
}

bool TFTP::SendWriteRequest(const Endpoint& server, std::wstring_view fileName)
{
    // waiting_ catches a call made from inside a running wait, which would otherwise share its
    // counter and buffer.
    if (waiting_ || state_ != State::kIdle)
        return Fail(Failure::kBusy);
    if (!IsOk())
        return Fail(Failure::kSocket);
    std::string name;
    for (const wchar_t c : fileName) {
        // Printable ASCII only: the cast below then loses nothing, and no zero byte can end the
        // name early in the request.
        if (c < 0x20 || c > 0x7E)
            return Fail(Failure::kBadName);
        name.push_back(static_cast<char>(c));
    }
    if (name.empty())
        return Fail(Failure::kBadName);
    if (!FileFitsBlockNumbers())
        return Fail(Failure::kTooManyBlocks);

    serverErrorCode_ = 0;
    serverErrorMessage_.clear();
    acceptedOptions_.clear();
    // Kept apart because StartSending overwrites blockSize_, while AcceptOptions must compare the
    // reply with what was asked.
    askedBlockSize_ = blockSize_;
    askedTimeout_ = timeout_;
    askedTransferSize_ = transferSize_ >= 0;
    server_ = server;
    // Provisional: the server answers from a port of its own, which HandlePacket stores here.
    peer_ = server;
    counter_ = 0;
    state_ = State::kRequesting;
    if (SendUntilAccepted(server, BuildRequest(Opcode::kWriteRequest, name)))
        return true;
    // Unanswered or aborted, the request leaves nothing behind at the server.
    if (state_ == State::kRequesting)
        state_ = State::kIdle;
    return false;
}

// Returns the bytes the server has acknowledged. With 512-byte blocks, 1300 bytes go out as 512,
// 512 and 276, and the short block ends the file. A caller that writes in pieces must therefore
// keep each one but the last to a multiple of the block size.
std::size_t TFTP::Write(const void* data, std::size_t length)
{
    if (waiting_ || state_ != State::kSending) {
        Fail(waiting_ ? Failure::kBusy : Failure::kNotSending);
        return 0;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t delivered = 0;
    while (delivered < length && state_ == State::kSending) {
        const std::size_t size = std::min<std::size_t>(length - delivered, blockSize_);
        if (!SendDataBlock(bytes + delivered, size))
            break;
        delivered += size;
    }
    return delivered;
}

// Needed when the data ended on a full block, since only a short one tells the server that the
// file is over; an empty block does that. After a short block it just answers true.
bool TFTP::Finish()
{
    if (state_ == State::kComplete)
        return true;
    if (waiting_)
        return Fail(Failure::kBusy);
    if (state_ != State::kSending)
        return Fail(Failure::kNotSending);
    return SendDataBlock(nullptr, 0) && state_ == State::kComplete;
}

bool TFTP::Abort()
{
    // While requesting, no error is sent, as the port the server will answer from is not known
    // yet.
    if (state_ == State::kSending || state_ == State::kStopped)
        Send(peer_, BuildError(kErrorNotDefined, "Aborted by user"));
    if (state_ == State::kRequesting || state_ == State::kSending) {
        // The flag tells SendUntilAccepted why it was woken; Interrupt alone would not.
        aborted_ = true;
        waiter_->Interrupt();
    }
    // Runs before an interrupted wait returns, so SendDataBlock finds the state idle and does not
    // mark the transfer stopped.
    Reset();
    return true;
}

bool TFTP::SendDataBlock(const std::uint8_t* data, std::size_t size)
{
    // Block numbers never wrap round to start again; past the limit nothing more is sent.
    if (counter_ > kMaxBlocks)
        return Fail(Failure::kTooManyBlocks);
    if (!SendUntilAccepted(peer_, BuildData(static_cast<std::uint16_t>(counter_), data, size))) {
        // Going on after a gap would let a later block end a file that lacks this one.
        if (state_ == State::kSending)
            state_ = State::kStopped;
        return false;
    }
    // A block below the full size is the end of the file for the server, so nothing may follow it.
    lastBlockFull_ = size == blockSize_;
    if (!lastBlockFull_)
        state_ = State::kComplete;
    return true;
}

// Sends the packet up to kSendings times, each with a full timeout_ of waiting. Only a passed
// deadline leads to a resend; an accepted reply, an error or an abort ends the wait at once.
bool TFTP::SendUntilAccepted(const Endpoint& to, const Bytes& packet)
{
    aborted_ = false;
    // Cleared so that a cause found after a rejection is known to come from this wait.
    failure_ = Failure::kNone;
    waiting_ = true;
    // Clears waiting_ on every way out, or the object would stay busy after a failure.
    struct WaitingFlag {
        bool& flag;
        ~WaitingFlag() { flag = false; }
    } waitingFlag{waiting_};

    for (int sending = 1; sending <= kSendings; ++sending) {
        if (socket_.SendTo(to, packet.data(), packet.size()) != 0)
            return Fail(Failure::kSocket);
        const Waiter::Clock::time_point deadline = Waiter::Clock::now() + std::chrono::seconds(timeout_);
        for (;;) {
            const Waiter::Outcome outcome = waiter_->Wait(socket_.Descriptor(), deadline);
            // Tested before the outcome: Abort has already reset the state, so a packet that
            // arrived meanwhile must not be handled.
            if (aborted_)
                return Fail(Failure::kAborted);
            if (outcome == Waiter::Outcome::kDeadline)
                break;
            if (outcome != Waiter::Outcome::kReadable)
                return Fail(Failure::kSocket);
            switch (ReceivePacket()) {
            case Reception::kAccepted:
                return true;
            case Reception::kNothing:
            case Reception::kStale:
            case Reception::kStranger:
                continue;  // the wait keeps its deadline, so nothing here causes a resend
            case Reception::kServerError:
                return Fail(Failure::kServerError);
            case Reception::kRejected:
                // The handlers set failure_ when they know the cause, such as a refused option;
                // otherwise it is a plain protocol failure.
                return Fail(failure_ == Failure::kNone ? Failure::kProtocol : failure_);
            case Reception::kUnexpectedAck:
                return Fail(Failure::kProtocol);
            }
        }
    }
    return Fail(Failure::kTimeout);
}

TFTP::Reception TFTP::ReceivePacket()
{
    // Room for a whole DATA block of the current size, 516 bytes at least.
    receiveBuffer_.resize(4 + std::max(blockSize_, kDefaultBlockSize));
    std::size_t size = 0;
    Endpoint from;
    // A failed receive counts as no packet, and the wait goes on to its deadline.
    if (socket_.ReceiveFrom(receiveBuffer_.data(), receiveBuffer_.size(), size, from) != 0)
        return Reception::kNothing;
    return HandlePacket(receiveBuffer_.data(), size, from);
}

TFTP::Reception TFTP::HandlePacket(const std::uint8_t* packet, std::size_t size, const Endpoint& from)
{
    // Only the server may open the transfer, and only the port it answered
    // from may take part in it afterwards.
    if (state_ == State::kRequesting ? from.address != server_.address : !SameEndpoint(from, peer_)) {
        // The stranger is told off, but the running transfer is not disturbed.
        Send(from, BuildError(kErrorUnknownTransferId, "Unknown transfer ID"));
        return Reception::kStranger;
    }
    if (state_ == State::kRequesting)
        peer_ = from;

    const bool running = state_ == State::kRequesting || state_ == State::kSending;
    // A packet too short for an opcode, or with a first byte other than 0, becomes 0 and ends in
    // the rejection at the bottom. So do the cases that break for a malformed packet.
    const auto opcode = static_cast<Opcode>(size >= 2 && packet[0] == 0 ? packet[1] : 0);
    switch (opcode) {
    case Opcode::kReadRequest:
    case Opcode::kWriteRequest:
        return Reject(from, kErrorIllegalOperation, "Request not expected");
    case Opcode::kData:
        if (size < 4)
            break;
        return Reject(from, kErrorIllegalOperation, "Data not expected");
    case Opcode::kAck:
        if (size < 4)
            break;
        if (!running)
            return Reject(from, kErrorIllegalOperation, "ACK not expected");
        return HandleAck(Word(packet + 2));
    case Opcode::kError:
        // Five bytes are the least: opcode, error code and the zero that closes the message.
        if (size < 5 || packet[size - 1] != 0)
            break;
        return HandleError(packet, size);
    case Opcode::kOptionAck:
        // An empty option list is allowed; any other must end in a zero byte, so that its last
        // string is closed.
        if (size > 2 && packet[size - 1] != 0)
            break;
        if (state_ == State::kSending)
            return Reception::kStale;  // a repeated OACK acknowledges block 0 again
        if (state_ != State::kRequesting)
            return Reject(from, kErrorIllegalOperation, "OACK not expected");
        return HandleOptionAck(packet + 2, size - 2);
    }
    return Reject(from, kErrorIllegalOperation, "Opcode not recognized");
}

TFTP::Reception TFTP::HandleAck(std::uint16_t block)
{
    if (state_ == State::kRequesting) {
        if (block != 0)
            return Reject(peer_, kErrorIllegalOperation, "ACK not expected");
        // A plain ACK declines every option.
        StartSending();
        // Tested again because the block size fell back to 512: a file that fitted with 1024 now
        // needs about twice as many blocks.
        if (FileFitsBlockNumbers())
            return Reception::kAccepted;
        failure_ = Failure::kTooManyBlocks;
        return Reject(peer_, kErrorOptionNegotiation, "Option negotiation failed");
    }
    // With block 3 due, ACK 3 moves on to 4, ACK 2 is a late repeat to ignore, and ACK 5 names a
    // block never sent.
    if (block == counter_) {
        ++counter_;
        return Reception::kAccepted;
    }
    return block < counter_ ? Reception::kStale : Reception::kUnexpectedAck;
}

TFTP::Reception TFTP::HandleOptionAck(const std::uint8_t* list, std::size_t size)
{
    Options options;
    if (!ParseOptions(list, size, options) || !AcceptOptions(options)) {
        failure_ = Failure::kOptionRejected;
        return Reject(peer_, kErrorOptionNegotiation, "Option negotiation failed");
    }
    return Reception::kAccepted;
}

// The server may confirm only what was asked for, and each option once. Having asked for blocks of
// 1024, 600 is accepted and 1025 refused; a timeout must come back unchanged. The values stay in
// locals until the whole list has passed, so a bad option leaves the settings as they were.
bool TFTP::AcceptOptions(const Options& options)
{
    bool seenBlockSize = false;
    bool seenTimeout = false;
    bool seenTransferSize = false;
    // A reply that leaves out blksize has declined it, so the default holds.
    std::uint32_t blockSize = kDefaultBlockSize;
    std::int64_t transferSize = transferSize_;
    for (const Option& option : options) {
        std::uint64_t value = 0;
        if (!ParseDecimal(option.value, value))
            return false;
        const char* name = option.name.c_str();
        if (strcasecmp(name, "blksize") == 0) {
            if (askedBlockSize_ == kDefaultBlockSize || seenBlockSize || value < kMinBlockSize ||
                value > askedBlockSize_)
                return false;
            blockSize = static_cast<std::uint32_t>(value);
            seenBlockSize = true;
        } else if (strcasecmp(name, "timeout") == 0) {
            if (askedTimeout_ == kDefaultTimeout || seenTimeout || value != askedTimeout_)
                return false;
            seenTimeout = true;
        } else if (strcasecmp(name, "tsize") == 0) {
            if (!askedTransferSize_ || seenTransferSize || value > static_cast<std::uint64_t>(INT64_MAX))
                return false;
            transferSize = static_cast<std::int64_t>(value);
            seenTransferSize = true;
        } else {
            return false;
        }
    }
    // Must come before the assignments below, since it sets blockSize_ back to the default.
    StartSending();
    blockSize_ = blockSize;
    transferSize_ = transferSize;
    acceptedOptions_ = options;
    // A smaller block size can push the file over the block limit; HandleOptionAck then rejects
    // the transfer already started here.
    return FileFitsBlockNumbers();
}

void TFTP::StartSending()
{
    // Without the server's word the RFC 1350 block size holds.
    blockSize_ = kDefaultBlockSize;
    state_ = State::kSending;
    // Data starts at block 1; number 0 belongs to the acknowledged request.
    counter_ = 1;
    lastBlockFull_ = true;
}

TFTP::Reception TFTP::HandleError(const std::uint8_t* packet, std::size_t size)
{
    serverErrorCode_ = Word(packet + 2);
    const char* message = reinterpret_cast<const char*>(packet + 4);
    // Stops at the first zero byte and never reads past the packet.
    serverErrorMessage_.assign(message, strnlen(message, size - 4));
    const bool running = state_ == State::kRequesting || state_ == State::kSending;
    // Idle and not stopped: the server has ended the transfer itself, so a new request may follow
    // without a Reset.
    if (running)
        state_ = State::kIdle;
    return running ? Reception::kServerError : Reception::kStale;
}

TFTP::Reception TFTP::Reject(const Endpoint& to, std::uint16_t code, std::string_view message)
{
    Send(to, BuildError(code, message));
    // An error packet ends the transfer for the server, so it ends it here too.
    if (state_ == State::kRequesting || state_ == State::kSending)
        state_ = State::kStopped;
    return Reception::kRejected;
}

// Drops the result, as it carries only error packets that nobody acknowledges. SendUntilAccepted
// uses the socket directly because it must notice a failed send.
void TFTP::Send(const Endpoint& to, const Bytes& packet)
{
    socket_.SendTo(to, packet.data(), packet.size());
}
