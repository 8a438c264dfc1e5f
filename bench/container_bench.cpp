// Container write and read of a 4 MB and a 40 MB document (as UTF-16) against
// plain zlib deflate and inflate of the same UTF-16 bytes, in rounds that
// alternate which side goes first, each side doing 40 MB of entry a round:
// the row's time is ours, "ratio" the median over the rounds of ours over
// zlib's, "ratio_min" and "ratio_max" the lowest and the highest (the read's
// goal is 1.2 at most). The reads go to UTF-8, as a document's parser takes
// it, and to UTF-16, as a caller that only reads the text takes it; each
// row shows its peak heap memory as a multiple of the entry. zlib's read
// does the same work a container read does without the container: the
// whole file of the deflated text into memory, the text inflated into fresh
// memory and, beside the UTF-8 read, turned into UTF-8 by a plain loop into
// fresh memory. Files go to /dev/shm when it is there, so the figure is the
// reading's work, not the disk's. The 40 MB row is the tenfold input of the
// 4 MB one and says how it grew from there: "tenfold_time" and
// "tenfold_peak" are its time and peak memory over the 4 MB row's (linear is
// 10, the goal 11 at most), "tenfold_ratio_rise" its ratio less the 4 MB
// row's (goal 0.1 at most, where the time is not within 11); the times come
// from two rows, so a load that changes between them moves that one. The
// allocator hands a 4 MB text memory it has used before and a 40 MB one
// fresh pages every run, which both sides fault in: the reads' time grows
// more than tenfold on both sides alike, and their ratio does not.
#include "allocation_counter.h"
#include "ratio_rounds.h"

#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The document of `megabytes` MB as UTF-16, made once per size.
const wxString& Document(int64_t megabytes)
{
    static std::map<int64_t, wxString> made;
    wxString& text = made[megabytes];
    if (text.empty()) {
        std::wstring xml = L"<Device type=\"Dravik\">\n <parameterlist>\n";
        for (int id = 0; xml.size() < (size_t(megabytes) << 19) - 64; ++id) {
            xml += L"  <parameter id=\"#" + std::to_wstring(0x20000 + id) + L"\">\n   <property-map>\n"
                   L"    <property key=\"value\" type=\"double\" value=\"" + std::to_wstring(id * 0.37) + L"\"/>\n"
                   L"    <property key=\"unit\" type=\"string\" value=\"rpm\"/>\n   </property-map>\n  </parameter>\n";
        }
        text = xml + L" </parameterlist>\n</Device>\n";
    }
    return text;
}

// The same document's bytes as UTF-16 with its mark, made once per size.
const std::string& Utf16Bytes(int64_t megabytes)
{
    static std::map<int64_t, std::string> made;
    std::string& bytes = made[megabytes];
    if (bytes.empty()) {
        bytes.assign("\xFF\xFE", 2);
        for (wchar_t c : Document(megabytes).ToStdWstring()) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    }
    return bytes;
}

wxString PathFor(const char* what)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return wxString::Format("%s/bench_container_%s.%d.inv", folder, what, static_cast<int>(getpid()));
}

const zkx::EncodedFileHeader kHeader("*HD*", "Dravik", 0xE7);

// Fresh memory per run, as a writer has it.
bool Deflate(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    const auto packed = std::make_unique_for_overwrite<Bytef[]>(size);
    return compress2(packed.get(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                     Z_DEFAULT_COMPRESSION) == Z_OK;
}

// The document deflated once into a file of its own, read and inflated into
// fresh memory per run, as a reader has it.
class Inflater {
public:
    explicit Inflater(int64_t megabytes) : path_(PathFor(("zlib" + std::to_string(megabytes)).c_str()))
    {
        const std::string& bytes = Utf16Bytes(megabytes);
        size_ = bytes.size();
        std::string packed(compressBound(bytes.size()), '\0');
        uLongf packedSize = packed.size();
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_DEFAULT_COMPRESSION);
        if (FILE* file = std::fopen(path_.utf8_str(), "wb")) {
            std::fwrite(packed.data(), 1, packedSize, file);
            std::fclose(file);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { std::remove(path_.utf8_str()); }

    // The UTF-16 bytes.
    bool operator()() const
    {
        return Inflate([](const Bytef*, size_t) { return true; });
    }
    // The text after the mark as UTF-8, by a plain loop over its units into
    // fresh memory of room for the most it can take, as the UTF-8 read makes
    // it.
    bool Utf8() const
    {
        return Inflate([](const Bytef* bytes, size_t size) {
            const auto text = std::make_unique_for_overwrite<char[]>(size / 2 * 3);
            char* out = text.get();
            for (size_t i = 2; i + 1 < size; i += 2) {
                char32_t c = bytes[i] | (bytes[i + 1] << 8);
                if (c >= 0xD800 && c < 0xDC00 && i + 3 < size) {
                    c = 0x10000 + ((c - 0xD800) << 10) + ((bytes[i + 2] | (bytes[i + 3] << 8)) - 0xDC00);
                    i += 2;
                }
                if (c < 0x80) {
                    *out++ = static_cast<char>(c);
                } else if (c < 0x800) {
                    *out++ = static_cast<char>(0xC0 | (c >> 6));
                    *out++ = static_cast<char>(0x80 | (c & 0x3F));
                } else if (c < 0x10000) {
                    *out++ = static_cast<char>(0xE0 | (c >> 12));
                    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    *out++ = static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    *out++ = static_cast<char>(0xF0 | (c >> 18));
                    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    *out++ = static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            benchmark::DoNotOptimize(text.get());
            return out != text.get();
        });
    }
    size_t Size() const { return size_; }

private:
    template <typename Then>
    bool Inflate(Then then) const
    {
        FILE* file = std::fopen(path_.utf8_str(), "rb");
        if (file == nullptr)
            return false;
        std::fseek(file, 0, SEEK_END);
        std::string packed(static_cast<size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        const bool read = std::fread(packed.data(), 1, packed.size(), file) == packed.size();
        std::fclose(file);
        uLongf size = size_;
        const auto unpacked = std::make_unique_for_overwrite<Bytef[]>(size);
        return read &&
               uncompress(unpacked.get(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) ==
                   Z_OK &&
               then(unpacked.get(), size);
    }

    wxString path_;
    size_t size_ = 0;
};

using Clock = std::chrono::steady_clock;

// Each side does this much entry a round, so a round of the 4 MB rows is as
// long as one of the 40 MB rows and as little lost in the machine's noise.
constexpr int64_t kRoundMegabytes = 40;

// The 4 MB row's figures, which the 40 MB row grows from.
struct OneFold {
    double seconds = 0.0;
    double peak = 0.0;
    double ratio = 0.0;
};

// Rounds of ours against zlib's; peak runs ours once more, counting its heap.
void MeasureRounds(benchmark::State& state, const std::function<bool()>& ours, const std::function<bool()>& zlib,
                   const std::function<void()>& peak, size_t entrySize, OneFold& oneFold)
{
    const int64_t megabytes = state.range(0);
    const int64_t runs = std::max<int64_t>(1, kRoundMegabytes / megabytes);
    // Seconds per run, negative when a run failed.
    const auto timed = [runs](const std::function<bool()>& side) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < runs; ++i) {
            if (!side())
                return -1.0;
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(runs);
    };
    const auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0) {
            times.measured = timed(ours);
            times.baseline = timed(zlib);
        } else {
            times.baseline = timed(zlib);
            times.measured = timed(ours);
        }
        return times.measured >= 0.0;
    };
    zkbench::RatioRounds result;
    for (auto _ : state) {
        result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a side failed");
            return;
        }
        zkbench::ReportRatioRounds(state, result, 1.0);
    }
    const double peakBytes = static_cast<double>(bench::PeakMemoryOf(peak));
    state.counters["peak_x_entry"] = peakBytes / static_cast<double>(entrySize);
    state.SetBytesProcessed(int64_t(entrySize));

    const double seconds = result.total.measured / result.rounds;
    if (megabytes == 4) {
        oneFold = {seconds, peakBytes, result.ratio};
    } else if (megabytes == 40 && oneFold.seconds > 0.0) {
        state.counters["tenfold_time"] = seconds / oneFold.seconds;
        state.counters["tenfold_peak"] = peakBytes / oneFold.peak;
        state.counters["tenfold_ratio_rise"] = result.ratio - oneFold.ratio;
    }
}

void ContainerWrite(benchmark::State& state)
{
    static OneFold oneFold;
    const wxString path = PathFor("write");
    const wxString& document = Document(state.range(0));
    const std::string& bytes = Utf16Bytes(state.range(0));
    const auto write = [&] { return zkx::WriteEncodedFile(path, kHeader, document).Ok(); };
    MeasureRounds(state, write, [&] { return Deflate(bytes); }, write, bytes.size(), oneFold);
    std::remove(path.utf8_str());
}

// Reads the document through read, against zlib reading it as UTF-8 or as
// UTF-16.
void MeasureRead(benchmark::State& state, const char* what, bool utf8, const std::function<bool(const wxString&)>& read,
                 OneFold& oneFold)
{
    const wxString path = PathFor(what);
    static std::map<int64_t, Inflater> inflaters;
    const Inflater& inflate = inflaters.try_emplace(state.range(0), state.range(0)).first->second;
    if (!zkx::WriteEncodedFile(path, kHeader, Document(state.range(0))).Ok()) {
        state.SkipWithError("the container could not be written");
        return;
    }
    MeasureRounds(
        state, [&] { return read(path); }, [&] { return utf8 ? inflate.Utf8() : inflate(); }, [&] { read(path); },
        inflate.Size(), oneFold);
    std::remove(path.utf8_str());
}

// The read a document makes: the text goes on to the XML parser.
void ContainerRead(benchmark::State& state)
{
    static OneFold oneFold;
    MeasureRead(
        state, "read", true,
        [](const wxString& path) {
            std::string text;
            return zkx::ReadEncodedFileUtf8(path, kHeader, text).Ok();
        },
        oneFold);
}

void ContainerReadUtf16(benchmark::State& state)
{
    static OneFold oneFold;
    MeasureRead(
        state, "read_utf16", false,
        [](const wxString& path) {
            std::u16string text;
            return zkx::ReadEncodedFileUtf16(path, kHeader, text).Ok();
        },
        oneFold);
}

} // namespace

// One run of the rounds is the measurement: its length is set by the ratios'
// agreement, not by a minimum time.
BENCHMARK(ContainerWrite)->Arg(4)->Arg(40)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerRead)->Arg(4)->Arg(40)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerReadUtf16)->Arg(4)->Arg(40)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
