#pragma once

namespace zkx {

// Which drive's parameters a vector holds: the transfers and the writes
// choose their way by it. A vector of no family answers false throughout.
class ParameterVectorKind {
public:
    virtual ~ParameterVectorKind() = default;

    virtual bool IsDriveSupportVector() const { return false; }
    virtual bool IsZivVector() const { return false; }
    virtual bool IsSolvaneStandardVector() const { return false; }
    virtual bool IsSolvaneEVector() const { return false; }
};

} // namespace zkx
