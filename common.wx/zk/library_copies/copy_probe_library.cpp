// A probe library for the library copy tests: each loaded
// instance counts its own calls.

namespace {

int calls = 0;

} // namespace

extern "C" __attribute__((visibility("default"))) int copy_probe_count_call()
{
    return ++calls;
}
