/*
 * Checks digests against known values and against each other: the one-call functions, an object
 * finalized twice, and input fed in pieces, for which the one-call result is the reference.
 */
#include "zk/md5/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zk {
namespace {

TEST(MD5Test, DigestsOfTheStandardTestSuite)
{
    // The 62-byte input needs 58 bytes of padding and so a second block for the count. The 80-byte
    // one fills a block and leaves 16 bytes over.
    const struct {
        std::string input;
        std::string digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MD5Hex(c.input.data(), static_cast<uint32_t>(c.input.size())), c.digest)
            << '"' << c.input << '"';
        EXPECT_EQ(MD5HexOfText(c.input), c.digest);
    }
}

TEST(MD5Test, DigestIsEmptyUntilFinalizedAndFinalizingTwiceChangesNothing)
{
    MD5 md5;
    EXPECT_EQ(md5.HexDigest(), "");
    md5.Finalize();
    EXPECT_EQ(md5.HexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
    md5.Finalize();
    EXPECT_EQ(md5.HexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5Test, PiecewiseUpdatesGiveTheOneShotDigestAcrossBlockBoundaries)
{
    std::string data;
    // The factor 37 is odd, so the byte values repeat only after 256 bytes and neighbouring blocks
    // differ.
    for (int i = 0; i < 300; ++i)
        data.push_back(static_cast<char>(i * 37 + 11));
    for (uint32_t length : {55u, 56u, 63u, 64u, 65u, 127u, 128u, 129u, 300u}) {
        const std::string whole = MD5Hex(data.data(), length);
        for (uint32_t split : {1u, 7u, 63u, 64u, 65u}) {
            MD5 md5;
            // The last piece is cut to what is left: 55 bytes in pieces of 7 are seven pieces of 7
            // and one of 6.
            for (uint32_t at = 0; at < length; at += split)
                md5.Update(data.data() + at, std::min(split, length - at));
            EXPECT_EQ(md5.Finalize().HexDigest(), whole) << length << " in pieces of " << split;
        }
    }
}

} // namespace
} // namespace zk
