// The settings file is the user's to edit, and anything may stand in it.
// Each value the program reads from it at start or on a connect, read
// from any text: no crash, a number outside its setting's range is no
// value at all (never one cut to 32 bits), and what is taken is what the
// file says.
//   [Ports] and [DriveLink]: the link's settings; /LastRun/App/AccessLevel;
//   /RecentFiles: Number and Entry1...; /LastRun/Wnd/frame: XPosition,
//   YPosition, Width, Height as the window restore reads them.

#include "drives/dravik/link/ziv_link_settings.h"
#include "fuzz_fail.h"
#include "zk/app/window_geometry.h"
#include "zk/platform/serial_port.h"
#include "zkx/recent/recent_list.h"
#include "zkx/settings/access_level_setting.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The stored number of a key, as the store's own long read gives it.
std::optional<long> StoredLong(const wxConfigBase& config, const wxString& key)
{
    long value = 0;
    return config.Read(key, &value) ? std::optional<long>(value) : std::nullopt;
}

std::optional<int> StoredInRange(const wxConfigBase& config, const wxString& key, long low, long high)
{
    const std::optional<long> value = StoredLong(config, key);
    return value && *value >= low && *value <= high ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

void CheckLinkSettings(wxConfigBase& config)
{
    const ZIV::ZivLinkSettings link = ZIV::ReadZivLinkSettings(config);
    const std::optional<int> port = StoredInRange(config, "/DriveLink/TcpServicePort", 1, 65535);
    FuzzCheck(link.tcpServicePort == port.value_or(80), "TCP service port: the stored one in range, else 80");
    // No device folder: the map holds the entries alone, an empty one none.
    const zk::SerialPortMap ports(link.portEntries, L"/nonexistent");
    for (const auto& [number, path] : link.portEntries) {
        FuzzCheck(number > 0, "a port entry has a port number");
        FuzzCheck(ports.DevicePath(number) == path, "a port entry maps its number");
    }
}

void CheckAccessLevel(wxConfigBase& config)
{
    wxConfigBase* previous = wxConfigBase::Set(&config);
    const std::optional<int> level = zkx::ReadStoredAccessLevel();
    wxConfigBase::Set(previous);
    const std::optional<int> stored = StoredInRange(config, "/LastRun/App/AccessLevel", INT_MIN, INT_MAX);
    FuzzCheck(level == stored, "access level: the stored int, else none");
}

void CheckRecentFiles(wxConfigBase& config)
{
    const zkx::RecentList recent("/RecentFiles", &config);
    const long maximum = recent.GetMaximum();
    FuzzCheck(maximum < 0 || recent.GetEntries().size() <= static_cast<unsigned long>(maximum),
              "no more recent files than the stored number");
    for (std::size_t i = 0; i < recent.GetEntries().size(); ++i) {
        FuzzCheck(config.Read(wxString::Format("/RecentFiles/Entry%zu", i + 1), wxString()) == recent.GetEntries()[i],
                  "the recent files in their stored order");
    }
}

void CheckWindowGeometry(wxConfigBase& config)
{
    const wxString group = "/LastRun/Wnd/frame/";
    const auto x = StoredInRange(config, group + "XPosition", INT_MIN, INT_MAX);
    const auto y = StoredInRange(config, group + "YPosition", INT_MIN, INT_MAX);
    const auto width = StoredInRange(config, group + "Width", INT_MIN, INT_MAX);
    const auto height = StoredInRange(config, group + "Height", INT_MIN, INT_MAX);
    if (!x || !y || !width || !height)
        return;
    const zk::Rect stored{*x, *y, *width, *height};
    const zk::Rect areas[] = {{0, 0, 1920, 1080}, {1920, -200, 2560, 1440}, {INT_MIN / 2, 0, INT_MAX, 100}};
    if (zk::IsStoredGeometryUsable(stored, 200, 100, areas))
        FuzzCheck(stored.width >= 200 && stored.height >= 100, "a usable geometry has the minimum size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxLogNull quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wxStringInputStream stream(wxString::FromUTF8(text.data(), text.size()));
    wxFileConfig config(stream);
    CheckLinkSettings(config);
    CheckAccessLevel(config);
    CheckRecentFiles(config);
    CheckWindowGeometry(config);
    return 0;
}
