/*
 * Registers a command that generates a parameter list in the chosen encoding, saves it in one
 * atomic write and prints its length.
 */
#include "probe.h"

#include "support/template_parameter_list.h"
#include "zk/platform/atomic_file.h"
#include "zk/value/number_parse.h"

#include <cerrno>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// A real parameter list of at least the given size, for measuring readers on it.
int WriteTemplateList(const Command& command, const Args& args)
{
    if (args.size() != 4 || (args[1] != L"utf8" && args[1] != L"utf16"))
        return zkprobe::UsageError(command, L"takes an output file, utf8 or utf16, a size and a resources folder");
    const zk::UInt64ParseResult size = zk::ParseUInt64Text(args[2], 10, 0);
    // Text after the digits, as in "10k", leaves the parse incomplete and is refused. The largest
    // size taken is 1073741824, which also fits a 32-bit size_t in the cast below.
    if (size.error || !size.complete || size.value > (uint64_t{1} << 30))
        return zkprobe::UsageError(command, L"the size is a number of bytes up to 1 GiB");
    const std::string bytes = zktest::WriteTemplateParameterList(
        args[3], args[1] == L"utf8" ? zktest::ListEncoding::kUtf8 : zktest::ListEncoding::kUtf16,
        static_cast<size_t>(size.value));
    if (zk::WriteFileAtomically(args[0], bytes) != zk::AtomicWriteResult::kWritten) {
        // errno is passed on directly after the failed write, before another call can change it.
        zkprobe::PrintSaveError(args[0], errno);
        return zkprobe::kFailure;
    }
    // The actual length, which can exceed the size asked for.
    zkprobe::Print(L"bytes=" + std::to_wstring(bytes.size()));
    return zkprobe::kSuccess;
}

const zkprobe::Registration templateList(zkprobe::MakeCommand(
    "dravik-template-list", "OUT utf8|utf16 BYTES RESOURCES", WriteTemplateList));

} // namespace
