#pragma once

#include "app/model/document_facts.h"

// The documents the menu and tool-bar tests start from; each test changes
// only the facts its case is about.
namespace app::fixtures {

// No document, a library copy free.
inline DocumentFacts NoDocument()
{
    DocumentFacts facts;
    facts.libraryFree_ = true;
    return facts;
}

// A ready document of the class with parameters and nothing else.
inline DocumentFacts Ready(DocumentClass documentClass)
{
    DocumentFacts facts = NoDocument();
    facts.hasDocument_ = true;
    facts.state_ = DocumentFacts::kReadyState;
    facts.class_ = documentClass;
    facts.hasParameters_ = true;
    return facts;
}

// A ready Dravik device on a serial port with the usual tasks.
inline DocumentFacts ConnectedDevice()
{
    DocumentFacts facts = Ready(DocumentClass::kDravikDevice);
    facts.hasDevicePort_ = true;
    facts.connected_ = true;
    facts.hasActualValues_ = true;
    facts.hasErrorHistory_ = true;
    facts.hasControlValues_ = true;
    facts.hasDeviceScope_ = true;
    return facts;
}

} // namespace app::fixtures
