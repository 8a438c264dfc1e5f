// Container write and read of a 4 MB and a 40 MB document (as UTF-16) against
// plain zlib deflate and inflate of the same UTF-16 bytes. Files go to
// /dev/shm when it is there, so the figure is the container's work, not the
// disk's.
#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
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

std::string Utf16Bytes(int64_t megabytes)
{
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : Document(megabytes).ToStdWstring()) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

wxString PathFor(const char* what)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return wxString::Format("%s/bench_container_%s.%d.inv", folder, what, static_cast<int>(getpid()));
}

const zkx::EncodedFileHeader kHeader("*HD*", "Dravik", 0xE7);

void ContainerWrite(benchmark::State& state)
{
    const wxString path = PathFor("write");
    const wxString& document = Document(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(zkx::WriteEncodedFile(path, kHeader, document));
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * Document(state.range(0)).length()));
}

void ZlibDeflate(benchmark::State& state)
{
    const std::string bytes = Utf16Bytes(state.range(0));
    for (auto _ : state) {
        // Fresh memory per run, as a writer has it.
        uLongf size = compressBound(bytes.size());
        const auto packed = std::make_unique_for_overwrite<Bytef[]>(size);
        compress2(packed.get(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ContainerRead(benchmark::State& state)
{
    const wxString path = PathFor("read");
    zkx::WriteEncodedFile(path, kHeader, Document(state.range(0)));
    // The read a document makes: the text goes on to the XML parser.
    for (auto _ : state) {
        std::wstring text;
        benchmark::DoNotOptimize(zkx::ReadEncodedFileText(path, kHeader, text));
    }
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * Document(state.range(0)).length()));
}

void ZlibInflate(benchmark::State& state)
{
    const std::string bytes = Utf16Bytes(state.range(0));
    std::string packed(compressBound(bytes.size()), '\0');
    uLongf packedSize = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), Z_DEFAULT_COMPRESSION);
    for (auto _ : state) {
        // Fresh memory per run, as a reader has it.
        uLongf size = bytes.size();
        const auto unpacked = std::make_unique_for_overwrite<Bytef[]>(size);
        uncompress(unpacked.get(), &size, reinterpret_cast<const Bytef*>(packed.data()), packedSize);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(ContainerWrite)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibDeflate)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerRead)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibInflate)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
