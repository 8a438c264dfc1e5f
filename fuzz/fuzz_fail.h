#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test: say which and abort, so the
// fuzzer keeps the input.
inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}
