#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// MD5 message digest (RFC 1321). The firmware upload sends it ahead of the
// file so the drive can check what it received.
class MD5 {
public:
    MD5();
    explicit MD5(std::string_view text);
    MD5(const void* bytes, uint32_t length);

    void Update(const unsigned char* bytes, uint32_t length);
    void Update(const char* bytes, uint32_t length);
    // A second call does nothing.
    MD5& Finalize();
    // 32 lower-case hex digits; empty until finalized.
    std::string HexDigest() const;

private:
    void Init();
    void Transform(const unsigned char* block);

    bool finalized_ = false;
    unsigned char buffer_[64] = {};
    uint32_t count_[2] = {};  // bits added, low word first
    uint32_t state_[4] = {};
    unsigned char digest_[16] = {};
};

std::string MD5Hex(const void* bytes, uint32_t length);
std::string MD5HexOfText(std::string_view text);

} // namespace zk
