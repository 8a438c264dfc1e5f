// Defaults the sanitizer runtimes read at start-up in every test program, so
// a test run needs no environment of its own. The program under test, when a
// test starts it, gets the same through LSAN_OPTIONS (see
// sanitizer_defaults.h).

#include "support/sanitizer_defaults.h"

extern "C" {

// The GTK stack keeps caches it never frees; those are not ours.
const char* __lsan_default_suppressions()
{
    return zktest::kLeakSuppressions;
}

// A detached toolkit thread takes a lock of the toolkit's after its entry
// has returned, and nothing joins it, so the toolkit destroying that lock at
// exit has no ordering with it. Only the destruction of a lock is let pass:
// a race on any other access still fails the test.
const char* __tsan_default_suppressions()
{
    return "race_top:pthread_mutex_destroy\n";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
