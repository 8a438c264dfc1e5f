/*
 * Prepares a document core by setting a fixed schematic and then reading each named overlay in
 * list order, so a later overlay wins where two set the same property.
 */
#include "documents/amortisation_custom_init.h"

#include "drives/dravik/document/dravik_document_core.h"

#include <utility>

namespace {

constexpr wchar_t kPaybackSchematic[] = L"schematics/amortisation.xml";
constexpr wchar_t kPaybackFolder[] = L"custom1/";

} // namespace

AmortisationCustomInit::AmortisationCustomInit(std::vector<std::wstring> overlays, zk::WindowHandle parent)
    : overlays_(std::move(overlays)), parent_(parent)
{
}

void AmortisationCustomInit::Process(dravik::DravikDocumentCore& document)
{
    document.Files().SetSchematicFile(kPaybackSchematic);
    for (const std::wstring& overlay : overlays_) {
        // An empty name would otherwise request the bare folder "custom1/".
        if (!overlay.empty())
            document.Files().ReadCustomParameters(parent_, kPaybackFolder + overlay);
    }
}
