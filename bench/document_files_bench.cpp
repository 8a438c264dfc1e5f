// Saving and opening a 600-parameter device file through the document,
// against zip -9 and unzip -p of the same file.xml in the same run (each a
// child process, as a user would run them). Files go to /dev/shm when it is
// there, so the figures are the work, not the disk's.
#include "model/inverter_document_core.h"
#include "model/parameter_list_xml.h"
#include "support/silent_document_shell.h"
#include "zk/app/headless_app_services.h"
#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kParameters = 600;
const zkx::EncodedFileHeader kHeader("*HD*", "Dravik", 0xE7);

class BenchDocument : public zkx::InverterDocumentCore {
public:
    explicit BenchDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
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

// Runs the program with its output thrown away and waits for it.
void Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
}

// The saved device file, its file.xml as the container holds it, and the
// unscrambled archive, made once.
struct Files {
    std::string device = PathFor("device.par");
    std::string entry = PathFor("file.xml");
    std::string archive = PathFor("archive.zip");

    Files()
    {
        zktest::SilentDocumentShell shell;
        BenchDocument document(shell);
        Fill(*document.GetParameters());
        if (!document.WriteParameterFile(std::wstring(device.begin(), device.end()), kHeader))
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
        const size_t head = kHeader.GetContainerTag().length() + kHeader.GetKindMagic().length();
        std::string bytes = ReadBytes(device).substr(head);
        for (char& byte : bytes)
            byte = static_cast<char>(byte ^ kHeader.GetKey());
        std::ofstream(archive, std::ios::binary) << bytes;
    }
    ~Files()
    {
        for (const std::string& path : {device, entry, archive})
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

void SaveDeviceFile(benchmark::State& state)
{
    TheFiles();
    zktest::SilentDocumentShell shell;
    BenchDocument document(shell);
    Fill(*document.GetParameters());
    const std::string path = PathFor("saved.par");
    const std::wstring widePath(path.begin(), path.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.WriteParameterFile(widePath, kHeader));
    std::remove(path.c_str());
}
BENCHMARK(SaveDeviceFile)->Unit(benchmark::kMillisecond);

void ZipBaseline(benchmark::State& state)
{
    const Files& files = TheFiles();
    const std::string path = PathFor("zipped.zip");
    for (auto _ : state) {
        std::remove(path.c_str());
        Run({"zip", "-9", "-q", "-j", path, files.entry});
    }
    std::remove(path.c_str());
}
BENCHMARK(ZipBaseline)->Unit(benchmark::kMillisecond);

void OpenDeviceFile(benchmark::State& state)
{
    const Files& files = TheFiles();
    const std::wstring path(files.device.begin(), files.device.end());
    zktest::SilentDocumentShell shell;
    BenchDocument document(shell);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ReadFile(path, kHeader));
}
BENCHMARK(OpenDeviceFile)->Unit(benchmark::kMillisecond);

void UnzipBaseline(benchmark::State& state)
{
    const Files& files = TheFiles();
    for (auto _ : state)
        Run({"unzip", "-p", files.archive, "file.xml"});
}
BENCHMARK(UnzipBaseline)->Unit(benchmark::kMillisecond);

} // namespace
