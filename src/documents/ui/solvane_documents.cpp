#include "documents/ui/solvane_documents.h"

#include "zk/log/run_log.h"
#include "zk/restext/res_text.h"

wxIMPLEMENT_DYNAMIC_CLASS(SolvaneDocument, InverterDocument);
wxIMPLEMENT_DYNAMIC_CLASS(SolvaneDeviceDocument, SolvaneDocument);

namespace {

zkx::ResTextError CannotOpenSolvane(L"Application", L"error.solvane.open",
                                     L"Solvane drives and files cannot be opened in this version: '$1'");

class SolvaneStandInCore : public zkx::InverterDocumentCore {
public:
    explicit SolvaneStandInCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }

    bool IsSolvane() const override { return true; }
    // Nothing is ever open, so nothing is written.
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return -1;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
};

} // namespace

SolvaneDocument::SolvaneDocument()
    : InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<SolvaneStandInCore>(shell); })
{
}

bool SolvaneDocument::OnOpenDocument(const wxString& path)
{
    zk::LogError(CannotOpenSolvane.Format1(path.ToStdWstring()));
    return false;
}
