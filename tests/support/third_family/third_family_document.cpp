#include "support/third_family/third_family_document.h"

wxIMPLEMENT_DYNAMIC_CLASS(ThirdFamilyDocument, InverterDocument);

ThirdFamilyDocument::ThirdFamilyDocument()
    : InverterDocument(
          [](zkx::DocumentShell& shell) { return std::make_unique<third_family::ThirdFamilyCore>(shell); })
{
}

third_family::ThirdFamilyCore& ThirdFamilyDocument::ThirdCore() const
{
    return static_cast<third_family::ThirdFamilyCore&>(Core());
}

bool ThirdFamilyDocument::OnOpenDocument(const wxString& path)
{
    return ThirdCore().OpenDevicePath(path.ToStdWstring());
}
