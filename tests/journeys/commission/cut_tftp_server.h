#pragma once

// A TFTP server that takes one written file and stops answering after a
// number of its blocks, as a server or a link that fails mid-file does: the
// cut comes at the same block however fast the client sends, since a TFTP
// client sends each block only after the previous one was acknowledged.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace zktest {

class CutTftpServer {
public:
    // Listens on 127.0.0.1:port; acknowledges the write request and then
    // the first `blocks` DATA blocks, options ignored (512-byte blocks).
    CutTftpServer(uint16_t port, int blocks);
    ~CutTftpServer();
    CutTftpServer(const CutTftpServer&) = delete;
    CutTftpServer& operator=(const CutTftpServer&) = delete;

    bool IsListening() const { return requests_ >= 0; }
    // The file name of the write request; empty before one came.
    std::string FileName() const;
    // The bytes of the acknowledged blocks, in order.
    std::string Received() const;
    int AcknowledgedBlocks() const;

private:
    void Serve();
    // Answers the write request of a client, then its blocks, until the cut.
    void Transfer(const std::string& request, const void* client, unsigned clientSize);

    const int blocks_;
    int requests_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string fileName_;
    std::string received_;
    int acknowledged_ = 0;
    std::thread thread_;
};

} // namespace zktest
