/*
 * Drops the port argument unread; ShowModal puts the file name into an error report and returns
 * wxID_CANCEL whatever follows from it.
 */
#include "app/firmware_update_dialog.h"

#include "app/batch_job_texts.h"
#include "zk/app/app_services.h"

#include <wx/defs.h>

FirmwareUpdateDialog::FirmwareUpdateDialog(wxWindow* parent, const wxString& /*portString*/, const wxString& file)
    : parent_(parent), file_(file)
{
}

int FirmwareUpdateDialog::ShowModal()
{
    zk::ReportError(parent_, zkx::texts::batch_jobs::FirmwareNotInBuild.Format1(file_.ToStdWstring()));
    return wxID_CANCEL;
}
