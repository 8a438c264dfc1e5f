// MD5 of 64 MB against OpenSSL's MD5 on the same bytes, the two in turn in
// every round.
#include "interleave.h"
#include "zk/md5/md5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace {

// The buffer is filled on the first call and kept in a function static, so both sides hash the
// same memory.
const std::vector<unsigned char>& Input()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> data(64u << 20);
        // A xorshift generator with a fixed seed gives the same bytes in every run. The seed must
        // not be zero, because a zero state would stay zero and fill the buffer with zeros.
        uint32_t x = 2463534242u;
        for (auto& b : data) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = static_cast<unsigned char>(x);
        }
        return data;
    }();
    return bytes;
}

bool Md5Ours(const std::vector<unsigned char>& input)
{
    // The narrowing cast loses nothing: 64u << 20 is 67,108,864, well within 32 bits.
    benchmark::DoNotOptimize(zk::MD5Hex(input.data(), static_cast<uint32_t>(input.size())));
    return true;
}

bool Md5OpenSsl(const std::vector<unsigned char>& input)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool done = EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) == 1;
    benchmark::DoNotOptimize(digest);
    return done;
}

void Md5AgainstOpenSsl(benchmark::State& state)
{
    const auto& input = Input();
    bench::Interleave(state, [&] { return Md5Ours(input); }, [&] { return Md5OpenSsl(input); });
    // The input size is counted once per iteration, not once for each side.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

} // namespace

BENCHMARK(Md5AgainstOpenSsl)->UseManualTime()->Unit(benchmark::kMillisecond);
