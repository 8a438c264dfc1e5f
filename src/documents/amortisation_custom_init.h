#pragma once

#include "drives/dravik/document/dravik_document_processor.h"

// The payback add-on's preparation of the next simulator document. Until the
// add-on's panels exist it only marks the document with the option
// "AmortisationInitialised", so the add-on finds what it prepared.
class AmortisationCustomInit : public dravik::DravikDocumentProcessor {
public:
    static constexpr const wchar_t* kInitialisedOption = L"AmortisationInitialised";

    void Process(dravik::DravikDocumentCore& document) override;

    // Registers a new one for the next simulator document.
    static void Register();
};
