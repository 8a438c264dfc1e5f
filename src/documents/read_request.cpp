#include "documents/read_request.h"

#include "zk/message/message_style.h"

namespace {


} // namespace

int AnswerReadRequest(zkx::InverterDocumentCore& document, const ReadParametersRunner& runRead)
{
    if (document.GetState() != zkx::DocumentState::kConnected)
        return zk::message_id::kCancel;
    const int answer = runRead(document);
    if (answer != zk::message_id::kOk && document.GetState() == zkx::DocumentState::kConnected)
        document.StopCommunication(zkx::DocumentState::kDisconnected);
    return answer;
}
