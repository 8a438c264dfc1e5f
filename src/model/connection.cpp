/*
 * Keeps the port and the reconnect rule common to all links, and leaves the connecting itself to
 * the virtual Connect.
 */
#include "model/connection.h"

#include <utility>

namespace zkx {

int Connection::ConnectTo(DevicePort port)
{
    port_ = std::move(port);
    return Connect();
}

int Connection::TryConnect()
{
    // Cleared first, so the flag speaks of this call alone.
    stateChanged_ = false;
    if (open_)
        return 0;
    const int result = Connect();
    if (result == 0)
        stateChanged_ = true;
    return result;
}

bool Connection::UsesPort(std::wstring_view portString) const
{
    return port_.ToString() == portString;
}

} // namespace zkx
