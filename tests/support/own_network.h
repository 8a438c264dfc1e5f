#pragma once

#include <string>

namespace zktest {

// Moves the calling process, and what it starts afterwards, into a network
// of its own with the loopback up, so that a TFTP server on port 69 and a
// drive's service port are the test's alone. Needs root and the user tftp
// that tftpd-hpa brings; answers why not when it cannot, else empty.
std::string EnterOwnNetwork();

} // namespace zktest
