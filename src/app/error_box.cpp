/*
 * Routes a command's error text through zk::ShowMessageBox, converted to a wide string.
 */
#include "app/error_box.h"

#include "zk/app/app_services.h"
#include "zk/message/message_style.h"

void ShowErrorBox(wxWindow* parent, const wxString& message)
{
    zk::ShowMessageBox(parent, message.ToStdWstring(), nullptr, zk::message_style::kError);
}
