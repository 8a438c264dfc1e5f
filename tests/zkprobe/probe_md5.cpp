/*
 * Reads a file whole into memory and prints its MD5 digest as hex text; a file that cannot be read
 * gives an error and the failure code.
 */
#include "probe.h"

#include "zk/md5/md5.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <string>

namespace {

int RunMd5(const zkprobe::Args& args);

const zkprobe::Command kMd5{"md5", "FILE", RunMd5};
const zkprobe::Registration md5Registration(kMd5);

int RunMd5(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kMd5, L"expected one file");
    std::string bytes;
    const zk::FileReadResult read = zk::ReadWholeFile(zk::WideToUtf8(args[0]), bytes);
    if (read != zk::FileReadResult::kRead) {
        zkprobe::PrintError(L"zkprobe: cannot read '" + args[0] + L"': " + zk::FileReadResultText(read));
        return zkprobe::kFailure;
    }
    zk::MD5 md5;
    // Update takes a 32-bit length, so larger files go in pieces of 1 GiB: 2.5 GiB makes three
    // calls, the last with half a piece.
    constexpr size_t kChunk = size_t{1} << 30;
    for (size_t at = 0; at < bytes.size(); at += kChunk)
        md5.Update(bytes.data() + at, static_cast<uint32_t>(std::min(kChunk, bytes.size() - at)));
    zkprobe::Print(zk::Utf8ToWide(md5.Finalize().HexDigest()));
    return zkprobe::kSuccess;
}

} // namespace
