// A port string parsed, printed and parsed again gives the same port, and
// printing that port gives the same string.

#include "model/device_port.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const zkx::DevicePort port(text);
    const std::wstring printed = port.ToString();
    const zkx::DevicePort again(printed);
    if (!(again == port) || again.ToString() != printed) {
        std::fprintf(stderr, "port string does not read back\n");
        std::abort();
    }
    (void)port.GetBaudRate(38400);
    (void)port.GetAddress();
    (void)port.GetComPortNumber();
    return 0;
}
