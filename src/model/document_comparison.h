#pragma once

namespace zkx {

class InverterDocumentCore;
class ParameterObjectVector;

// The compare values of a document's parameters: another document's values
// kept beside each parameter's own, which Compare and the grid's compare
// columns show. Owned by the document core.
class DocumentComparison {
public:
    explicit DocumentComparison(InverterDocumentCore& document) : document_(document) {}
    DocumentComparison(const DocumentComparison&) = delete;
    DocumentComparison& operator=(const DocumentComparison&) = delete;

    bool HasCompareValues() const;
    void ClearCompareValues();
    // Without telling the listeners: a file write tells them once it is written.
    void RemoveCompareValues();
    void SetCompareValues(const ParameterObjectVector& other);

private:
    InverterDocumentCore& document_;
};

} // namespace zkx
