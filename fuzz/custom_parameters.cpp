// Custom parameter overlays come from files beside the program that anyone
// with access to the folder may change. Whatever a file holds, merging it
// into a 600-parameter document must not crash, and a merge that fails must
// leave the document exactly as it was.
#include "fuzz_scratch_folder.h"
#include "fuzz_silent_services.h"
#include "model/inverter_document_core.h"
#include "model/parameter_list_xml.h"
#include "support/silent_document_shell.h"

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Fills the document in its constructor with 600 parameters whose values step by 0.5 (index 5
// holds 2.5), so every run starts from the same state and one reference text can serve them all.
class FuzzDocument : public zkx::InverterDocumentCore {
public:
    explicit FuzzDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        for (uint16_t index = 0; index < 600; ++index) {
            const zkx::NativeID id = zkx::MakeNativeId(2, index);
            GetParameters()->CreateAndSet(id, L"value", index * 0.5, zk::PropertySetMode::kCreateOrStore, nullptr);
            GetParameters()->CreateAndSet(id, L"label", L"P", zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        // A modified mark is state a merge could lose without changing a value, so the entry point
        // asks for this one after a refused overlay and after an applied one.
        GetParameters()->SetModified(0x20005, L"value");
    }
};

// Turns the whole parameter list into XML text, so two document states compare as plain strings.
std::wstring Written(const zkx::ParameterObjectVector& vector)
{
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    zkx::WriteParameterList(device, vector);
    return device.ToXmlText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    const FuzzScratchFolder folder("fuzz_custom_parameters");
    {
        // The inner block closes the stream, which flushes the bytes to disk before
        // ReadCustomParameters opens the file.
        std::ofstream file(folder.Path() / "custom.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zktest::SilentDocumentShell shell;
    FuzzDocument document(shell);
    document.Files().SetProgramFolder(folder.Path());
    // Computed once, in the first run and before its merge; later runs reuse it because each
    // builds an identical document. It must stay ahead of the ReadCustomParameters call.
    static const std::wstring before = Written(*document.GetParameters());
    const auto result = document.Files().ReadCustomParameters(nullptr, L"custom.xml");
    if (result != zkx::DocumentFiles::OverlayResult::kApplied &&
        (Written(*document.GetParameters()) != before || !document.Values().IsPropertyModified(0x20005, L"value")))
        std::abort();
    if (result == zkx::DocumentFiles::OverlayResult::kApplied && !document.Values().IsPropertyModified(0x20005, L"value"))
        std::abort();
    return 0;
}
