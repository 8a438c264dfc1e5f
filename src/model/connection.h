#pragma once

#include "model/device_port.h"

#include <string_view>

namespace zkx {

// The link to one drive, which each drive family implements. It belongs to
// one communication thread, the only one that calls it, so it has no lock.
// Results are 0 for success; other values belong to the family's library.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual ~Connection() = default;

    virtual int Open() = 0;
    // Opens and logs in.
    virtual int Connect() = 0;
    virtual int Close() = 0;
    virtual int Poll() = 0;

    // Takes the port, then connects to it.
    int ConnectTo(DevicePort port);
    // Called before every transfer, so a link the family closed on a loss
    // comes back lazily: an open link answers 0 at once; a reconnect that
    // succeeds marks the state as changed.
    virtual int TryConnect();
    // Any thread: the percent of the family library's running long operation
    // (a list read, a reset), as the communication thread last saw it.
    virtual int GetProgress() const { return 0; }
    // Whether the port prints as exactly this string.
    bool UsesPort(std::wstring_view portString) const;

    const DevicePort& GetPort() const { return port_; }
    bool IsOpen() const { return open_; }
    bool IsStateChanged() const { return stateChanged_; }
    bool IsIdentifyAfterLogin() const { return identifyAfterLogin_; }
    void SetStateChanged(bool changed) { stateChanged_ = changed; }
    void SetIdentifyAfterLogin(bool identify) { identifyAfterLogin_ = identify; }

protected:
    void SetOpen(bool open) { open_ = open; }

private:
    DevicePort port_;
    bool open_ = false;
    bool stateChanged_ = false;
    bool identifyAfterLogin_ = true;
};

} // namespace zkx
