// The read dispatch: which library call answers a requested id, and the id
// the reply carries.

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_thread_result.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_ids.h"
#include "drives/solvane/link/solvane_parameter_address.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/link/solvane_result.h"

namespace Solvane {

namespace {

// Returns the result code and may also change reply.id: a group whose call fetches a whole area
// answers under that area's id instead of the requested one. The id is replaced before the call,
// so a failed read carries the area's id too.
int32_t ReadInto(SolvaneComThread& thread, SolvaneValueBuffer& reply)
{
    Connection& connection = thread.GetSolvaneConnection();
    // An id outside the range is answered here without a call to the drive.
    if (reply.id < kSolvaneFirstValueId || reply.id > kSolvaneLastValueId)
        return kSolvaneValueNotRead;
    switch (zkx::NativeIdGroup(reply.id)) {
    case zkx::kPseudoIdGroup:
        // The drive id stays in the connection; the group's other ids are
        // the program's own and need no call.
        return reply.id == kDriveIdValue ? connection.ReadDriveId() : 0;
    case zkx::kParameterGroup:
    case zkx::kActualValueGroup: {
        SolvaneParameterAddress address;
        // A drive id the split does not know ends the read before any call, so the reply keeps its
        // zeroed area.
        if (!SplitSolvaneAddress(thread.GetDriveId(), reply.id, address))
            return kUnknownDriveId;
        return connection.ReadSingleParameter(address.a, address.b, address.c, reply.data);
    }
    case zkx::kIdentificationGroup:
        reply.id = kSolvaneInformationId;
        return connection.ReadDriveInfo(reply.data);
    case zkx::kIntegerValueGroup:
        reply.id = kDriveStateId;
        return connection.ReadDriveStatus(reply.data);
    case kSolvaneVariablesGroup:
        reply.id = kSolvaneVariablesId;
        return connection.ReadDriveVariables(reply.data);
    default:
        return kSolvaneValueNotRead;
    }
}

} // namespace

SolvaneReadValueCommand::SolvaneReadValueCommand(zkx::NativeID id)
    : id_(id)
{
}

int32_t SolvaneReadValueCommand::Execute(SolvaneComThread& thread)
{
    SolvaneValueBuffer reply;
    reply.id = id_;
    // The reply is posted whatever the result, so a failed read is answered as well.
    reply.result = ReadInto(thread, reply);
    PostReply(&thread, SolvaneValueWxEvent(reply));
    return reply.result;
}

void SolvaneReadValueCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    // The requested id goes out unchanged, even where Execute would have answered under an area's
    // id. The area stays zeroed, so a receiver has to look at the result first.
    SolvaneValueBuffer reply;
    reply.id = id_;
    reply.result = result;
    PostReply(&thread, SolvaneValueWxEvent(reply));
}

} // namespace Solvane
