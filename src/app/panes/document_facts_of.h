#pragma once

#include "app/model/document_facts.h"

class InverterDocument;

// What the menus and the tool bar ask of a document, asked once; the
// document may be null. The class tests are the toolkit's, so motor,
// download and oscilloscope files are no Dravik device documents.
app::DocumentFacts MakeDocumentFacts(const InverterDocument* document);
