// Saving and opening a 600-parameter device file through the document,
// against zlib alone on the same entry in the same run: deflating file.xml
// at the level the container writes with, with its CRC, into a file, and
// reading the archive and inflating it again. Each row runs both sides in
// every iteration; its time is ours, "ratio" ours over zlib's. Files go to
// /dev/shm when it is there, so the figures are the work, not the disk's.
#include "interleave.h"
#include "zip_deflate.h"

#include "model/inverter_document_core.h"
#include "model/parameter_list_xml.h"
#include "support/silent_document_shell.h"
#include "zk/app/headless_app_services.h"
#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kParameters = 600;
const zkx::EncodedFileHeader kHeader("*HD*", "Dravik", 0xE7);

class BenchDocument : public zkx::InverterDocumentCore {
public:
    explicit BenchDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

// A device's parameters with the properties a drive's description gives them.
void Fill(zkx::InverterParameterObjectVector& vector)
{
    constexpr auto mode = zk::PropertySetMode::kCreateOrStore;
    for (int index = 1; index <= kParameters; ++index) {
        const zkx::NativeID id = zkx::MakeNativeId(2, static_cast<uint16_t>(index));
        vector.CreateAndSet(id, L"value", index * 0.37, mode, nullptr);
        vector.CreateAndSet(id, L"value_2", index * 0.37, mode, nullptr);
        vector.CreateAndSet(id, L"label", L"Parameter " + std::to_wstring(index), mode, nullptr);
        vector.CreateAndSet(id, L"unit", L"rpm", mode, nullptr);
        vector.CreateAndSet(id, L"limit_lo", -1000.0, mode, nullptr);
        vector.CreateAndSet(id, L"limit_hi", 1000.0, mode, nullptr);
        vector.CreateAndSet(id, L"filter_group", index % 40, mode, nullptr);
        vector.CreateAndSet(id, L"group_index", index % 17, mode, nullptr);
        vector.CreateAndSet(id, L"pwl_rd", 2, mode, nullptr);
        vector.CreateAndSet(id, L"pwl_wr", 3, mode, nullptr);
        vector.CreateAndSet(id, L"prec", 2, mode, nullptr);
    }
}

std::string Folder()
{
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

std::string PathFor(const char* what)
{
    return Folder() + "/bench_document_files_" + what + "." + std::to_string(getpid());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The saved device file and its file.xml as the container holds it, made
// once.
struct Files {
    std::string device = PathFor("device.par");
    std::string entry = PathFor("file.xml");

    Files()
    {
        zktest::SilentDocumentShell shell;
        BenchDocument document(shell);
        Fill(*document.GetParameters());
        if (!document.Files().WriteParameterFile(std::wstring(device.begin(), device.end()), kHeader))
            std::abort();
        std::wstring text;
        if (!zkx::ReadEncodedFileText(device, kHeader, text).Ok())
            std::abort();
        std::string utf16("\xFF\xFE", 2);
        for (const wchar_t c : text) {
            utf16 += static_cast<char>(c & 0xFF);
            utf16 += static_cast<char>(c >> 8 & 0xFF);
        }
        std::ofstream(entry, std::ios::binary) << utf16;
    }
    ~Files()
    {
        for (const std::string& path : {device, entry})
            std::remove(path.c_str());
    }
};

const Files& TheFiles()
{
    static zk::HeadlessAppServices services;
    static const zk::AppServicesInstallation installation(services);
    static const Files files;
    return files;
}

// Raw deflate of the entry at the container's level, with its CRC, written
// to path.
bool DeflateToFile(const std::string& entry, const std::string& path)
{
    const bench::DeflatedEntry deflated = bench::DeflateZipEntry(entry, Z_DEFAULT_COMPRESSION);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(deflated.bytes.get()), static_cast<std::streamsize>(deflated.size));
    return deflated.done && static_cast<bool>(out);
}

// Reads the deflated file and inflates it into an entry of the known size,
// with its CRC.
bool InflateFromFile(const std::string& path, size_t entrySize)
{
    const std::string packed = ReadBytes(path);
    const auto entry = std::make_unique_for_overwrite<Bytef[]>(entrySize);
    z_stream stream{};
    if (packed.empty() || inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = entry.get();
    stream.avail_out = static_cast<uInt>(entrySize);
    const bool done = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == entrySize;
    inflateEnd(&stream);
    benchmark::DoNotOptimize(crc32_z(0, entry.get(), entrySize));
    return done;
}

void SaveDeviceFile(benchmark::State& state)
{
    const Files& files = TheFiles();
    const std::string entry = ReadBytes(files.entry);
    zktest::SilentDocumentShell shell;
    BenchDocument document(shell);
    Fill(*document.GetParameters());
    const std::string path = PathFor("saved.par");
    const std::wstring widePath(path.begin(), path.end());
    const std::string deflated = PathFor("deflated");
    bench::Interleave(state, [&] { return document.Files().WriteParameterFile(widePath, kHeader); },
               [&] { return DeflateToFile(entry, deflated); });
    std::remove(path.c_str());
    std::remove(deflated.c_str());
}
BENCHMARK(SaveDeviceFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void OpenDeviceFile(benchmark::State& state)
{
    const Files& files = TheFiles();
    const std::wstring path(files.device.begin(), files.device.end());
    const size_t entrySize = ReadBytes(files.entry).size();
    const std::string deflated = PathFor("to_inflate");
    if (!DeflateToFile(ReadBytes(files.entry), deflated)) {
        state.SkipWithError("zlib could not deflate the entry");
        return;
    }
    zktest::SilentDocumentShell shell;
    BenchDocument document(shell);
    bench::Interleave(state, [&] { return document.Files().ReadFile(path, kHeader); },
               [&] { return InflateFromFile(deflated, entrySize); });
    std::remove(deflated.c_str());
}
BENCHMARK(OpenDeviceFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
