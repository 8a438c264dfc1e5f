/*
 * Redirects the descriptor itself to a temporary file while body runs, so output that bypasses the
 * stderr stream is caught too, then restores it and reads the file.
 */
#include "support/standard_error.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <unistd.h>

namespace zktest {

std::string StandardErrorOf(const std::function<void()>& body)
{
    const TempFolder folder("zktest-stderr");
    const auto path = folder.Path() / "stderr.txt";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (saved < 0 || file == nullptr) {
        body();
        return std::string();
    }
    dup2(fileno(file), STDERR_FILENO);
    body();
    // Flushed before the descriptor is restored, or buffered text would miss the file.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(file);
    return ReadBytes(path);
}

} // namespace zktest
