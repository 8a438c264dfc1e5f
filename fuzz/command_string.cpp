// Command texts reach the main window from every pane. Whatever the text,
// the name is what stands before the last "(", and the arguments joined by
// commas give back the argument text less its trailing commas.
#include "zk/command/command_string.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const zk::CommandString command(text);

    const size_t lastOpen = text.rfind(L'(');
    if (command.GetName() != (lastOpen == std::wstring::npos ? std::wstring() : text.substr(0, lastOpen)))
        std::abort();

    std::wstring argumentText;
    const size_t firstOpen = text.find(L'(');
    if (firstOpen != std::wstring::npos) {
        const std::wstring rest = text.substr(firstOpen + 1);
        const size_t lastClose = rest.rfind(L')');
        if (lastClose != std::wstring::npos)
            argumentText = rest.substr(0, lastClose);
    }
    while (!argumentText.empty() && argumentText.back() == L',')
        argumentText.pop_back();

    std::wstring joined;
    const std::vector<std::wstring> arguments = command.GetArguments();
    for (size_t i = 0; i < arguments.size(); ++i)
        joined += (i ? L"," : L"") + arguments[i];
    if (joined != argumentText || static_cast<int>(arguments.size()) != command.GetArgumentCount())
        std::abort();

    if (command.GetArgumentCount() != 1 && command.GetArgumentAsLong() != -1)
        std::abort();
    return 0;
}
