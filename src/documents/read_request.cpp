#include "documents/read_request.h"

#include "documents/read_write_stand_ins.h"

int AnswerReadRequest(zkx::InverterDocumentCore& document)
{
    if (document.GetState() != zkx::DocumentState::kConnected)
        return kDialogCancelled;
    const int answer = RunReadParameters(document);
    if (answer != kDialogDone && document.GetState() == zkx::DocumentState::kConnected)
        document.StopCommunication(zkx::DocumentState::kDisconnected);
    return answer;
}
