// Command texts of any bytes through the main window's dispatch: no crash,
// nothing without a document, and a name outside the table does nothing.
#include "app/model/panel_command.h"
#include "app/model/panel_names.h"
#include "zk/command/command_string.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Dispatches the decoded text twice, without and then with a document, and checks the resulting
// action against a separate lookup of the command's name. The lookup works in one direction: an
// unlisted name must give kNone, but a listed one may give kNone too.
bool InTable(const std::wstring& name)
{
    namespace n = panel_names;
    for (const wchar_t* known :
         {n::kParameterPanel, n::kScopePanel, n::kInternalScopePanel, n::kActualValuesPanel, n::kErrorPanel,
          n::kControlPanel, n::kEmptyPanel, n::kDeveloper, n::kSimulation, n::kDeviceUtilization, n::kMultiPump,
          n::kCockpit, n::kErrorWindow, n::kParameter, n::kSchematic, n::kAddToSideBar, n::kSetSideBarName,
          n::kDeviceConnect}) {
        if (name == known)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Kind = app::PanelCommandAction::Kind;
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    if (app::DispatchPanelCommand(text, false).kind_ != Kind::kNone)
        std::abort();
    const app::PanelCommandAction action = app::DispatchPanelCommand(text, true);
    const bool known = InTable(zk::CommandString(text).GetName());
    if (!known && action.kind_ != Kind::kNone)
        std::abort();
    // A pane or task-only action must carry the whole command text, not just its name, and any
    // other kind must leave taskText_ empty. An empty command text that led to one of these two
    // kinds would therefore fail.
    const bool paneCommand = action.kind_ == Kind::kPane || action.kind_ == Kind::kTaskOnly;
    if (paneCommand != !action.taskText_.empty() || (paneCommand && action.taskText_ != text))
        std::abort();
    if (app::DescribePanelCommandAction(action).empty())
        std::abort();
    return 0;
}
