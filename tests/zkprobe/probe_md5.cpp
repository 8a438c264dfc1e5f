#include "probe.h"

#include "zk/md5/md5.h"
#include "zk/text_encoding/utf8.h"

#include <fstream>
#include <vector>

namespace {

int RunMd5(const zkprobe::Args& args);

const zkprobe::Command kMd5{"md5", "FILE", RunMd5};
const zkprobe::Registration registration(kMd5);

int RunMd5(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kMd5, L"expected one file");
    std::ifstream file(zk::WideToUtf8(args[0]), std::ios::binary);
    if (!file) {
        zkprobe::PrintError(L"zkprobe: cannot open '" + args[0] + L"'");
        return zkprobe::kFailure;
    }
    zk::MD5 md5;
    std::vector<char> chunk(1 << 16);
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0)
        md5.Update(chunk.data(), static_cast<uint32_t>(file.gcount()));
    if (file.bad()) {
        zkprobe::PrintError(L"zkprobe: cannot read '" + args[0] + L"'");
        return zkprobe::kFailure;
    }
    zkprobe::Print(zk::Utf8ToWide(md5.Finalize().HexDigest()));
    return zkprobe::kSuccess;
}

} // namespace
