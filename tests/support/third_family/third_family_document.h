#pragma once

#include "shell/inverter_document.h"
#include "support/third_family/third_family.h"

// The toolkit document of a third-family drive: the shell around its core,
// made by a document template like either family's.
class ThirdFamilyDocument : public InverterDocument {
public:
    ThirdFamilyDocument();

    third_family::ThirdFamilyCore& ThirdCore() const;
    bool OnOpenDocument(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(ThirdFamilyDocument);
};
