/*
 * Answers questions about a document from the stored facts alone, without asking the document
 * again.
 */
#include "app/model/document_facts.h"

namespace app {

bool DocumentFacts::IsDravikDocument() const
{
    switch (class_) {
    case DocumentClass::kDravikDevice:
    case DocumentClass::kDravikMotor:
    case DocumentClass::kDravikDownload:
    case DocumentClass::kDravikOscilloscope: return true;
    case DocumentClass::kNone:
    case DocumentClass::kSolvaneDevice:
    case DocumentClass::kOther: return false;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

bool DocumentFacts::IsDownloadableFile() const
{
    return class_ == DocumentClass::kDravikMotor || class_ == DocumentClass::kDravikDownload;
}

bool DocumentFacts::HasFeatureFlag(std::size_t byte, std::uint8_t mask) const
{
    // The size test comes first, so a short flag list is never read past its end. With several
    // bits in mask, one set bit is enough.
    return byte < featureFlags_.size() && (featureFlags_[byte] & mask) != 0;
}

} // namespace app
