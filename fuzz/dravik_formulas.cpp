// Formulas and request lists come with templates and with overlay files that
// anyone with access to the program's folder may change. Whatever texts they
// hold, compiling them, running every rule and formula and requesting every
// id must neither crash nor run without end: chains that close into a cycle
// are cut.
#include "drives/dravik/document/dravik_document_test_support.h"
#include "fuzz_silent_services.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ids the rules and formulas care about: drive values, parameters with
// rules, control objects, PC-side objects.
constexpr zkx::NativeID kIds[] = {0x60090, 0x60091, 0x600EB, 0x90005, 0x90006, 0x90009, 0x20001, 0x20019,
                                  0x20170, 0x2016F, 0x20147, 0x2008A, 0x700A0, 0x700A1, 0x700C2, 0xD005D,
                                  0xD0001, 0x110401, 0x192710, 0x2A0001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSilentServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::RecordingDocumentShell shell;
    zktest::TestDravikDocument document(shell);
    auto thread = document.UseRecordingThread();
    for (const zkx::NativeID id : kIds)
        document.Put(id, L"value", 1.0);
    // Lines alternate: a formula, then a request list, each for the next id.
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t start = 0;
    for (size_t line = 0; start <= text.size() && line < 2 * std::size(kIds); ++line) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        const zkx::NativeID id = kIds[(line / 2) % std::size(kIds)];
        document.Put(id, line % 2 == 0 ? L"formula" : L"request_ids", text.substr(start, end - start));
        start = end + 1;
    }
    document.SetReady();
    document.Formulas().CompileFormulas();
    for (const zkx::NativeID id : kIds) {
        document.Features().UpdateDependentParameters(id);
        document.Drive().RequestValue(id);
    }
    document.Dependents().CreateControlParameters();
    return 0;
}
