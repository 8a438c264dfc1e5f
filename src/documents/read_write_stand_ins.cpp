/*
 * Queues a document's read requests on its COM thread, stopping at the first refusal, and collects
 * write requests in a list instead of showing a dialog.
 */
#include "documents/read_write_stand_ins.h"

#include "documents/com_thread_helpers.h"

namespace {

constexpr zkx::NativeID kReadComplete = 0x10001;

} // namespace

int RunReadParameters(zkx::InverterDocumentCore& document)
{
    InverterComThread* thread = document.GetComThread();
    if (!thread)
        return kDialogCancelled;
    for (zkx::NativeID id : document.GetReadIds())
        if (!RequestValueNormal(thread, id))
            return kDialogCancelled;
    return RequestValueNormal(thread, kReadComplete) ? kDialogDone : kDialogCancelled;
}

WriteParametersStandIn& GetWriteParametersStandIn()
{
    // Built on the first call and shared by the whole process: collected requests and a changed
    // answer last until a caller resets them.
    static WriteParametersStandIn standIn;
    return standIn;
}

int RunWriteParametersDialog(zkx::InverterDocumentCore&, const zkx::WriteDialogRequest& request)
{
    WriteParametersStandIn& standIn = GetWriteParametersStandIn();
    standIn.requests.push_back(request);
    return standIn.answer;
}
