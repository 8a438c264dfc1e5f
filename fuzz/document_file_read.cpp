// A document file is read from wherever the user picked it. Once the
// container has been opened, whatever XML it holds must read without a
// crash, and a read that fails must leave the document's state as it was.
#include "model/inverter_document_core.h"
#include "support/silent_document_shell.h"
#include "zk/app/headless_app_services.h"
#include "zkx/container/encoded_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Reports of bad files are expected here: they go nowhere.
class SilentServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

class FuzzDocument : public zkx::InverterDocumentCore {
public:
    explicit FuzzDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

// One file in a private folder, in memory where the system has it: the
// container's save syncs every file it writes.
class ScratchFile {
public:
    ScratchFile()
    {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/fuzz_document_file_read.XXXXXX"
                                                                          : "/tmp/fuzz_document_file_read.XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
    }
    ~ScratchFile()
    {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::wstring Path() const { return (folder_ / "file.par").wstring(); }

private:
    std::filesystem::path folder_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentServices services;
    static const zk::AppServicesInstallation installation(services);
    static const ScratchFile file;
    static const zkx::EncodedFileHeader header("*HD*", "Dravik", 0xE7);
    // The input is the entry's text, one byte per character, as a hostile file may hold anything.
    const std::wstring text(data, data + size);
    if (!zkx::WriteEncodedFile(file.Path(), header, text).Ok())
        std::abort();
    zktest::SilentDocumentShell shell;
    FuzzDocument document(shell);
    document.Files().SetProgramFolder("/nonexistent");
    document.SetState(zkx::DocumentState::kOpening);
    const bool read = document.Files().ReadFile(file.Path(), header);
    if (document.GetState() != (read ? zkx::DocumentState::kReady : zkx::DocumentState::kOpening))
        std::abort();
    if (read && !document.Values().HasProperty(0x5000C, L"value"))
        std::abort();
    return 0;
}
