// Container write and read of a 4 MB document against plain zlib deflate and
// inflate of the same UTF-16 bytes. Files go to /dev/shm when it is there, so
// the figure is the container's work, not the disk's.
#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const wxString& Document()
{
    static const wxString text = [] {
        std::wstring xml = L"<Device type=\"Dravik\">\n <parameterlist>\n";
        for (int id = 0; xml.size() < (2u << 20) - 64; ++id) {
            xml += L"  <parameter id=\"#" + std::to_wstring(0x20000 + id) + L"\">\n   <property-map>\n"
                   L"    <property key=\"value\" type=\"double\" value=\"" + std::to_wstring(id * 0.37) + L"\"/>\n"
                   L"    <property key=\"unit\" type=\"string\" value=\"rpm\"/>\n   </property-map>\n  </parameter>\n";
        }
        return wxString(xml + L" </parameterlist>\n</Device>\n");
    }();
    return text;
}

std::string Utf16Bytes()
{
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : Document().ToStdWstring()) {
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
    for (auto _ : state)
        benchmark::DoNotOptimize(zkx::WriteEncodedFile(path, kHeader, Document()));
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * Document().length()));
}

void ZlibDeflate(benchmark::State& state)
{
    const std::string bytes = Utf16Bytes();
    std::string packed(compressBound(bytes.size()), '\0');
    for (auto _ : state) {
        uLongf size = packed.size();
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ContainerRead(benchmark::State& state)
{
    const wxString path = PathFor("read");
    zkx::WriteEncodedFile(path, kHeader, Document());
    for (auto _ : state) {
        wxString text;
        benchmark::DoNotOptimize(zkx::ReadEncodedFile(path, kHeader, text));
    }
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * Document().length()));
}

void ZlibInflate(benchmark::State& state)
{
    const std::string bytes = Utf16Bytes();
    std::string packed(compressBound(bytes.size()), '\0');
    uLongf packedSize = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), Z_DEFAULT_COMPRESSION);
    std::string unpacked(bytes.size(), '\0');
    for (auto _ : state) {
        uLongf size = unpacked.size();
        uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   packedSize);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(ContainerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibInflate)->Unit(benchmark::kMillisecond);
