/*
 * Wraps the third family's core in a toolkit document: the base gets a factory for the core, and
 * reply events reaching the document go on to that core.
 */
#include "support/third_family/third_family_document.h"

wxIMPLEMENT_DYNAMIC_CLASS(ThirdFamilyDocument, InverterDocument);

ThirdFamilyDocument::ThirdFamilyDocument()
    : InverterDocument(
          [](zkx::DocumentShell& shell) { return std::make_unique<third_family::ThirdFamilyCore>(shell); })
{
    // The document is the default reply target of its link.
    Bind(third_family::THIRD_EVT_VALUE, [this](third_family::ThirdReplyEvent& event) {
        ThirdCore().OnValueReply(event.GetValue());
    });
    Bind(third_family::THIRD_EVT_WRITTEN, [this](third_family::ThirdReplyEvent& event) {
        ThirdCore().OnWriteReply(event.GetValue());
    });
}

third_family::ThirdFamilyCore& ThirdFamilyDocument::ThirdCore() const
{
    // The unchecked cast holds because the constructor's factory makes this core type.
    return static_cast<third_family::ThirdFamilyCore&>(Core());
}

bool ThirdFamilyDocument::OnOpenDocument(const wxString& path)
{
    // The path is a port string such as serial.auto:COM1, not a file.
    return ThirdCore().OpenDevicePath(path.ToStdWstring());
}
