// Container write and read of a 4 MB and a 40 MB document (as UTF-16) against
// plain zlib deflate and inflate of the same UTF-16 bytes, the two one after
// the other in every iteration: the row's time is ours, "ratio" ours over
// zlib's. The reads go to UTF-8, as a document's parser takes it, and
// to UTF-16, as a caller that only reads the text takes it; each shows its
// peak heap memory as a multiple of the entry. Files go to /dev/shm when
// it is there, so the figure is the container's work, not the disk's.
#include "allocation_counter.h"
#include "interleave.h"

#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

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

// The document deflated once, to be inflated into fresh memory per run, as a
// reader has it.
class Inflater {
public:
    explicit Inflater(int64_t megabytes)
    {
        const std::string& bytes = Utf16Bytes(megabytes);
        size_ = bytes.size();
        packed_.resize(compressBound(bytes.size()));
        uLongf packedSize = packed_.size();
        compress2(reinterpret_cast<Bytef*>(packed_.data()), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_DEFAULT_COMPRESSION);
        packed_.resize(packedSize);
    }
    bool operator()() const
    {
        uLongf size = size_;
        const auto unpacked = std::make_unique_for_overwrite<Bytef[]>(size);
        return uncompress(unpacked.get(), &size, reinterpret_cast<const Bytef*>(packed_.data()), packed_.size()) ==
               Z_OK;
    }
    size_t Size() const { return size_; }

private:
    size_t size_ = 0;
    std::string packed_;
};

void ContainerWrite(benchmark::State& state)
{
    const wxString path = PathFor("write");
    const wxString& document = Document(state.range(0));
    const std::string& bytes = Utf16Bytes(state.range(0));
    bench::Interleave(state, [&] { return zkx::WriteEncodedFile(path, kHeader, document).Ok(); },
                      [&] { return Deflate(bytes); });
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Reads the document through read, against inflating it, and shows the
// read's peak heap memory.
void MeasureRead(benchmark::State& state, const char* what, const std::function<bool(const wxString&)>& read)
{
    const wxString path = PathFor(what);
    static std::map<int64_t, Inflater> inflaters;
    const Inflater& inflate = inflaters.try_emplace(state.range(0), state.range(0)).first->second;
    if (!zkx::WriteEncodedFile(path, kHeader, Document(state.range(0))).Ok()) {
        state.SkipWithError("the container could not be written");
        return;
    }
    bench::Interleave(state, [&] { return read(path); }, inflate);
    state.counters["peak_x_entry"] =
        static_cast<double>(bench::PeakMemoryOf([&] { read(path); })) / static_cast<double>(inflate.Size());
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inflate.Size()));
}

// The read a document makes: the text goes on to the XML parser.
void ContainerRead(benchmark::State& state)
{
    MeasureRead(state, "read", [](const wxString& path) {
        std::string text;
        return zkx::ReadEncodedFileUtf8(path, kHeader, text).Ok();
    });
}

void ContainerReadUtf16(benchmark::State& state)
{
    MeasureRead(state, "read_utf16", [](const wxString& path) {
        std::u16string text;
        return zkx::ReadEncodedFileUtf16(path, kHeader, text).Ok();
    });
}

} // namespace

BENCHMARK(ContainerWrite)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerRead)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerReadUtf16)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
