/*
 * Stores one width per column in a settings group named after the list, and sets the widths again
 * from there. Both directions build the group and the keys with the same helpers, so they must
 * change together. Lists that share a name share their widths.
 */
#include "zkx/widgets/list_column_widths.h"

#include "zkx/app_ui/window_settings.h"
#include "zkx/settings/int_setting.h"

#include <wx/confbase.h>
#include <wx/listctrl.h>

#include <climits>
#include <optional>

namespace zkx {

namespace {

wxConfigBase* ListSettings(const wxListCtrl* list)
{
    wxString name = list->GetName();
    if (name.empty() || name == wxListCtrlNameStr)
        name = list->GetClassInfo()->GetClassName();
    return SettingsAtGroup("/LastRun/List", name);
}

wxString ColumnKey(int column)
{
    return wxString::Format("Column%d", column);
}

} // namespace

void SaveListColumnWidths(wxListCtrl* list)
{
    wxConfigBase* settings = ListSettings(list);
    if (!settings)
        return;
    for (int i = 0; i < list->GetColumnCount(); ++i)
        settings->Write(ColumnKey(i), list->GetColumnWidth(i));
    // A file-based store holds written values in memory until it is flushed.
    settings->Flush();
}

void RestoreListColumnWidths(wxListCtrl* list)
{
    wxConfigBase* settings = ListSettings(list);
    if (!settings)
        return;
    for (int i = 0; i < list->GetColumnCount(); ++i) {
        // The bounds are those of int itself, so they exclude no width an int can hold.
        if (const std::optional<int> width = ReadIntSetting(*settings, ColumnKey(i), INT_MIN, INT_MAX))
            list->SetColumnWidth(i, *width);
    }
}

} // namespace zkx
