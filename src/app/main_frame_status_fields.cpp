#include "app/main_frame_status_fields.h"

#include "app/main_frame.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/status_bar.h"

#include <wx/textctrl.h>

namespace {

const zkx::ResText* AccessLevelName(int level)
{
    namespace names = zkx::texts::access_level;
    switch (level) {
    case zk::kAccessMmi:
        return &names::MMI;
    case zk::kAccessUser:
        return &names::User;
    case zk::kAccessOem:
        return &names::Oem;
    case zk::kAccessApplication:
        return &names::Application;
    case zk::kAccessDeveloper:
        return &names::Developer;
    default:
        return nullptr;
    }
}

} // namespace

void MainFrameStatusFields::ShowAccessLevelField()
{
    auto* statusBar = dynamic_cast<zkx::StatusBar*>(frame_.GetStatusBar());
    if (!statusBar)
        return;
    if (zk::CurrentAppServices().GetMaxAccessLevel() <= zk::kAccessUser) {
        statusBar->RemoveFieldControl(kAccessLevelFieldId);
        return;
    }
    wxTextCtrl* field = statusBar->GetFieldTextCtrl(kAccessLevelFieldId);
    if (!field)
        return;
    field->SetToolTip(wxString(zkx::texts::access_level::Current.GetText()));
    field->SetBackgroundColour(statusBar->GetBackgroundColour());
    BindOnce(field, boundAccessLevelField_, &MainFrameStatusFields::OnAccessLevelFieldDoubleClick);
    const int level = zk::CurrentAppServices().GetAccessLevel();
    if (const zkx::ResText* name = AccessLevelName(level)) {
        field->ChangeValue(wxString(name->GetText()));
        return;
    }
    zk::ReportUnexpectedCase(level, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
    field->ChangeValue(wxString());
}

void MainFrameStatusFields::BindManualField(wxTextCtrl* field)
{
    BindOnce(field, boundManualField_, &MainFrameStatusFields::OnManualFieldDoubleClick);
}

void MainFrameStatusFields::BindOnce(wxTextCtrl* field, wxWeakRef<wxTextCtrl>& bound,
                                     void (MainFrameStatusFields::*handler)(wxMouseEvent&))
{
    // The field outlives many updates; a second binding would open two panes.
    if (!field || bound.get() == field)
        return;
    field->Bind(wxEVT_LEFT_DCLICK, handler, this);
    bound = field;
}

void MainFrameStatusFields::OnManualFieldDoubleClick(wxMouseEvent&)
{
    frame_.CreatePane(app::CommandPane::kControl);
}

void MainFrameStatusFields::OnAccessLevelFieldDoubleClick(wxMouseEvent&)
{
    wxQueueEvent(&frame_, new wxCommandEvent(wxEVT_MENU, app::menu_id::kAccessLevel));
}
