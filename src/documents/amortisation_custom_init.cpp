#include "documents/amortisation_custom_init.h"

#include "drives/dravik/document/dravik_document_core.h"

#include <memory>

void AmortisationCustomInit::Process(dravik::DravikDocumentCore& document)
{
    document.SetOption(kInitialisedOption, zk::VariantValue(true));
}

void AmortisationCustomInit::Register()
{
    dravik::RegisterDocumentProcessor(std::make_unique<AmortisationCustomInit>());
}
