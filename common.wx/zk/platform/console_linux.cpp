/*
 * Probes and writes the standard output and error descriptors directly, without stdio's buffers.
 */
#include "zk/platform/console.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zk::platform {

bool StandardStreamsOpen()
{
    return fcntl(STDOUT_FILENO, F_GETFD) != -1 && fcntl(STDERR_FILENO, F_GETFD) != -1;
}

void WriteToConsole(ConsoleStream stream, std::string_view bytes)
{
    const int descriptor = stream == ConsoleStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
    // write may take only part of the bytes, so the loop sends the rest; a call interrupted by a
    // signal is repeated.
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace zk::platform
