/*
 * Runs the list and values steps of a parameter read in order and takes the document offline if
 * its first read fails.
 */
#include "documents/read_request.h"

#include "zk/message/message_style.h"

int ReadDocumentParameters(zkx::InverterDocumentCore& document, const ReadSteps& steps)
{
    // Noted before any step runs, since a step may change the state.
    const bool firstRead = document.GetState() == zkx::DocumentState::kConnected;
    int answer = zk::message_id::kOk;
    if (document.Family().Capabilities().readsParameterList)
        answer = steps.list(document);
    if (answer == zk::message_id::kOk || !firstRead)
        answer = steps.values(document);
    if (answer != zk::message_id::kOk && document.GetState() == zkx::DocumentState::kConnected)
        document.Connection().StopCommunication(zkx::DocumentState::kDisconnected);
    return answer;
}
