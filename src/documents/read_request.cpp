#include "documents/read_request.h"

namespace {

constexpr int kReadDone = 5100;
constexpr int kReadCancelled = 5101;

} // namespace

int AnswerReadRequest(zkx::InverterDocumentCore& document, const ReadParametersRunner& runRead)
{
    if (document.GetState() != zkx::DocumentState::kConnected)
        return kReadCancelled;
    const int answer = runRead(document);
    if (answer != kReadDone && document.GetState() == zkx::DocumentState::kConnected)
        document.StopCommunication(zkx::DocumentState::kDisconnected);
    return answer;
}
