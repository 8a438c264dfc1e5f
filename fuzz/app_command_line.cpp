// An argument vector (arguments split at NUL bytes) through the option table
// and the file-argument rule: one of the four ends, and every parameter goes
// to exactly one place, as a port or a path the rule allows.

#include "app/model/command_line.h"
#include "app/model/file_argument.h"
#include "model/device_port.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Does not return, so a check that follows may rely on the tested condition: CheckFileArgument
// dereferences its optional right after one. The abort is what makes the fuzzer record the input
// as a crash.
void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Holds the file-argument rule for one text: empty gives no argument, a path comes back unchanged,
// and any other kind must name a non-TCP Ziv port.
void CheckFileArgument(const std::wstring& text)
{
    const std::optional<app::FileArgument> argument = app::ClassifyFileArgument(text);
    if (text.empty()) {
        if (argument)
            Fail("an empty argument is opened");
        return;
    }
    if (!argument)
        Fail("a non-empty argument is skipped");
    if (argument->kind_ == app::FileArgument::Kind::kFile) {
        if (argument->target_ != text)
            Fail("a path is changed");
        return;
    }
    // The target may differ from the typed text, so it is parsed as a port and the port's name is
    // compared instead.
    const zkx::DevicePort port(argument->target_);
    if (!port.IsZiv() || port.IsTcp() || port.GetName() != text)
        Fail("a serial port does not keep its name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    wxArrayString arguments;
    // Takes the program name's place at index 0, which is why the last loop starts at 1.
    arguments.Add("DRAVIKpc");
    size_t start = 0;
    // The "<=" keeps an empty last argument: "a" followed by NUL gives "a" and "", and empty input
    // gives one empty argument. When no NUL is left, end is the size and start passes it, which
    // ends the loop.
    while (start <= input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        arguments.Add(wxString(zk::Utf8ToWide(input.substr(start, end - start))));
        start = end + 1;
    }

    const app::CommandLineResult result = app::ParseCommandLine(arguments);
    const app::CommandLineOptions& options = result.options_;
    switch (result.end_) {
    case app::CommandLineEnd::kError:
        if (result.usage_.empty())
            Fail("a refused line comes without its usage");
        // Only a refused line stops here; the options of the other ends must pass the checks
        // below.
        return 0;
    case app::CommandLineEnd::kHelp:
        if (result.usage_.empty())
            Fail("help without the usage");
        break;
    case app::CommandLineEnd::kLanguage:
        if (options.language_.empty())
            Fail("the language end without a language");
        break;
    case app::CommandLineEnd::kVersion:
        if (!result.usage_.empty())
            Fail("the version with a usage");
        break;
    case app::CommandLineEnd::kRun:
        if (!options.language_.empty())
            Fail("a language given and the program runs");
        break;
    default:
        Fail("an end outside the five");
    }
    if (!options.fileArguments_.empty() && !options.batchOptions_.download_.empty())
        Fail("parameters in both places");
    // A value that is already a valid port must stay as given; any other gets the prefix, so a
    // bare COM3 that is not valid by itself becomes serial.ziv:COM3.
    const std::wstring expectedInterface = zkx::DevicePort(options.interface_).IsValid()
                                               ? options.interface_
                                               : L"serial.ziv:" + options.interface_;
    if (options.GetBatchInterface() != expectedInterface)
        Fail("the batch interface is not the -i value");
    for (const std::wstring& text : options.fileArguments_)
        CheckFileArgument(text);
    // Runs the rule over the raw arguments too, options and empty ones included, whatever the
    // parser made of them.
    for (size_t i = 1; i < arguments.size(); ++i)
        CheckFileArgument(arguments[i].ToStdWstring());
    return 0;
}
