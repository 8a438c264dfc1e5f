#include "app/model/firmware_version_check.h"

#include "model/drive_numbers.h"

#include <cwchar>

namespace app {

std::optional<uint32_t> ParseFirmwareVersion(std::wstring_view text)
{
    // The drive's own version texts may lack the minor part; a version asked
    // for on the command line must name both.
    if (text.find(L'.') == std::wstring_view::npos)
        return std::nullopt;
    return zkx::ParseVersionText(text);
}

std::wstring FormatFirmwareVersion(uint32_t version)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%02u.%02u", version >> 16, version & 0xFFFFu);
    return text;
}

FirmwareVersionDecision DecideFirmwareUpdate(uint32_t fileVersion, uint32_t deviceVersion, bool unattended)
{
    if (deviceVersion == fileVersion)
        return FirmwareVersionDecision::kSkipEqual;
    if (deviceVersion < fileVersion)
        return FirmwareVersionDecision::kFlash;
    return unattended ? FirmwareVersionDecision::kRefuseNewer : FirmwareVersionDecision::kAskOverwrite;
}

} // namespace app
