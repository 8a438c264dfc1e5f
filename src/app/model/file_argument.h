#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// A file argument of the command line, as start-up opens it.
struct FileArgument {
    enum class Kind { kPort, kFile };
    Kind kind_ = Kind::kFile;
    // The port string of a kind-2 serial port ("serial.ziv:COM3"), or the path.
    std::wstring target_;
};

// "com" in any case, then an optional "+" or "-", then decimal digits or
// nothing: a serial port whose name is the text unchanged (com3 stays com3).
bool NamesSerialPort(std::wstring_view text);

// The port or the path a file argument opens; none for an empty one, which
// start-up skips.
std::optional<FileArgument> ClassifyFileArgument(std::wstring_view text);

// A path that names an existing file, whole (from the root), so the recent
// files still find it from another folder; anything else unchanged.
std::wstring WholePathOfExistingFile(const std::wstring& path);

} // namespace app
