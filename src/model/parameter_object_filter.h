#pragma once

#include "model/native_id.h"

#include <memory>
#include <string>
#include <vector>

namespace zkx {

class ParameterObject;

// A predicate over parameter objects: which ones a vector collects, renames
// or lists. The base accepts every object. A null filter, where an operation
// takes one, accepts every object too.
class ParameterObjectFilter {
public:
    virtual ~ParameterObjectFilter() = default;
    virtual bool Accept(const ParameterObject& object) const;
    virtual std::unique_ptr<ParameterObjectFilter> Clone() const;
};

// A sub-filter of a combinator: a clone of the filter it was given (or
// none), cloned again when the combinator is copied or assigned, so the
// caller keeps its own filters.
class OwnedFilterClone {
public:
    explicit OwnedFilterClone(const ParameterObjectFilter* filter);
    OwnedFilterClone(const OwnedFilterClone& other);
    OwnedFilterClone& operator=(const OwnedFilterClone& other);

    bool IsNull() const { return filter_ == nullptr; }
    // A null filter accepts.
    bool Accept(const ParameterObject& object) const;

private:
    std::unique_ptr<ParameterObjectFilter> filter_;
};

class ParameterObjectFilterAND : public ParameterObjectFilter {
public:
    ParameterObjectFilterAND(const ParameterObjectFilter* first, const ParameterObjectFilter* second);

    // Asks both sub-filters; a null one counts as accepting.
    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    OwnedFilterClone first_;
    OwnedFilterClone second_;
};

class ParameterObjectFilterOR : public ParameterObjectFilter {
public:
    ParameterObjectFilterOR(const ParameterObjectFilter* first, const ParameterObjectFilter* second);

    // A null sub-filter counts as accepting.
    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    OwnedFilterClone first_;
    OwnedFilterClone second_;
};

class ParameterObjectFilterNOT : public ParameterObjectFilter {
public:
    explicit ParameterObjectFilterNOT(const ParameterObjectFilter* inner);

    // With a null inner filter it accepts nothing.
    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    OwnedFilterClone inner_;
};

// The drive parameters: objects of group 2.
class DravikZIVParameterFilter : public ParameterObjectFilter {
public:
    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;
};

// Objects whose id is listed.
class NativeIDListFilter : public ParameterObjectFilter {
public:
    // Each id once.
    explicit NativeIDListFilter(const std::vector<NativeID>& ids);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    std::vector<NativeID> ids_;
};

// Objects whose two properties differ: a missing one or another kind
// counts as different, doubles within the tolerances as equal.
class DifferentPropertyValuesFilter : public ParameterObjectFilter {
public:
    static constexpr double kDefaultRelTolerance = 1.1920928955078125e-07;  // 2^-23
    static constexpr double kDefaultAbsTolerance = 1.1754943508222875e-38;  // 2^-126

    DifferentPropertyValuesFilter() = default;
    DifferentPropertyValuesFilter(std::wstring firstKey, std::wstring secondKey, double relTolerance,
                                  double absTolerance);

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    std::wstring firstKey_;
    std::wstring secondKey_;
    double relTolerance_ = kDefaultRelTolerance;
    double absTolerance_ = kDefaultAbsTolerance;
};

} // namespace zkx
