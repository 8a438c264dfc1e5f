// Stored side-bar settings through the restore: the first line is the
// drive's device name, the rest the settings file. Whatever they hold, the
// side bar ends with at most 1000 distinct, non-zero ids, and the name
// cannot lead its keys into another settings group.

#include "app/model/side_bar_rules.h"
#include "app/model/side_bar_settings.h"
#include "drives/solvane/link/solvane_ids.h"
#include "zk/text_encoding/utf8.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxLogNull quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::wstring deviceName = zk::Utf8ToWide(input.substr(0, lineEnd));
    const std::string_view settings = lineEnd < input.size() ? input.substr(lineEnd + 1) : std::string_view();

    const std::wstring prefix = app::SideBarSettingsPrefix(false, deviceName);
    if (prefix.find_first_of(L"/\\") != std::wstring::npos || (!prefix.empty() && prefix.front() == L'.'))
        Fail("the device name reaches another group");

    wxStringInputStream stream(wxString::FromUTF8(settings.data(), settings.size()));
    const wxFileConfig config(stream);
    const app::ConfigSideBarSource source(config, "/LastRun/Wnd/SideBar");
    for (const bool relocated : {false, true}) {
        const std::vector<zkx::NativeID> planned =
            app::PlanSideBarRestore(source, prefix, Solvane::kDefaultSideBarIds, L"SideBar");
        if (planned.size() > static_cast<size_t>(app::kMaxSideBarControls))
            Fail("more stored ids read than a side bar holds");
        const std::vector<zkx::NativeID> shown = app::CollectSideBarIds(planned, relocated);
        if (std::count(shown.begin(), shown.end(), 0u) != 0)
            Fail("id 0 is shown");
        if (std::set<zkx::NativeID>(shown.begin(), shown.end()).size() != shown.size())
            Fail("an id is shown twice");
    }
    return 0;
}
