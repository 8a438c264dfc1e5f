#pragma once

#include "drives/dravik/document/dravik_document_processor.h"
#include "zk/app/app_services.h"

#include <string>
#include <vector>

// The payback add-on's preparation of the simulator document it opens: the
// payback schematic, then its parameter overlays from "custom1" in order.
// It keeps copies of the overlay names, so it never refers to the dialog
// that made it.
class AmortisationCustomInit : public dravik::DravikDocumentProcessor {
public:
    // Overlay names relative to "custom1"; empty ones are passed over. The
    // parent shows overlay errors and must outlive the registration.
    AmortisationCustomInit(std::vector<std::wstring> overlays, zk::WindowHandle parent);

    void Process(dravik::DravikDocumentCore& document) override;

private:
    std::vector<std::wstring> overlays_;
    zk::WindowHandle parent_;
};
