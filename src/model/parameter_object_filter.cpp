/*
 * Decides, object by object, whether a parameter object passes a test on its id or on two of its
 * properties, and joins such tests into larger ones. The combinators keep their sub-filters in
 * OwnedFilterClone, so Accept runs down a tree of private clones and the caller may destroy its
 * own filters once a constructor returns. Cloning a combinator copies it, and copying its members
 * clones the tree below.
 */
#include "model/parameter_object_filter.h"

#include "model/native_id_list.h"
#include "model/parameter_object.h"

#include <utility>

namespace zkx {

bool ParameterObjectFilter::Accept(const ParameterObject&) const
{
    return true;
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilter::Clone() const
{
    return std::make_unique<ParameterObjectFilter>();
}

OwnedFilterClone::OwnedFilterClone(const ParameterObjectFilter* filter)
    : filter_(filter == nullptr ? nullptr : filter->Clone())
{
}

OwnedFilterClone::OwnedFilterClone(const OwnedFilterClone& other) : OwnedFilterClone(other.filter_.get()) {}

OwnedFilterClone& OwnedFilterClone::operator=(const OwnedFilterClone& other)
{
    // The new clone is made before the old filter is released, so this test only saves
    // self-assignment a needless clone.
    if (&other != this)
        filter_ = other.filter_ == nullptr ? nullptr : other.filter_->Clone();
    return *this;
}

bool OwnedFilterClone::Accept(const ParameterObject& object) const
{
    // Accepting on null leaves an AND with one null side to the other side's answer, and makes an
    // OR with a null side accept everything.
    return filter_ == nullptr || filter_->Accept(object);
}

ParameterObjectFilterAND::ParameterObjectFilterAND(const ParameterObjectFilter* first,
                                                   const ParameterObjectFilter* second)
    : first_(first), second_(second)
{
}

bool ParameterObjectFilterAND::Accept(const ParameterObject& object) const
{
    // Both calls stand apart from the && so that the second sub-filter is asked even when the
    // first refuses; a filter that counts its calls sees each object.
    const bool first = first_.Accept(object);
    const bool second = second_.Accept(object);
    return first && second;
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilterAND::Clone() const
{
    return std::make_unique<ParameterObjectFilterAND>(*this);
}

ParameterObjectFilterOR::ParameterObjectFilterOR(const ParameterObjectFilter* first,
                                                 const ParameterObjectFilter* second)
    : first_(first), second_(second)
{
}

bool ParameterObjectFilterOR::Accept(const ParameterObject& object) const
{
    // Unlike AND, the second sub-filter is asked only when the first refuses.
    return first_.Accept(object) || second_.Accept(object);
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilterOR::Clone() const
{
    return std::make_unique<ParameterObjectFilterOR>(*this);
}

ParameterObjectFilterNOT::ParameterObjectFilterNOT(const ParameterObjectFilter* inner) : inner_(inner) {}

bool ParameterObjectFilterNOT::Accept(const ParameterObject& object) const
{
    return !inner_.IsNull() && !inner_.Accept(object);
}

std::unique_ptr<ParameterObjectFilter> ParameterObjectFilterNOT::Clone() const
{
    return std::make_unique<ParameterObjectFilterNOT>(*this);
}

bool DravikZIVParameterFilter::Accept(const ParameterObject& object) const
{
    return NativeIdGroup(object.GetId()) == kParameterGroup;
}

std::unique_ptr<ParameterObjectFilter> DravikZIVParameterFilter::Clone() const
{
    return std::make_unique<DravikZIVParameterFilter>();
}

NativeIDListFilter::NativeIDListFilter(const std::vector<NativeID>& ids)
{
    AddUniqueIds(ids_, ids);
}

bool NativeIDListFilter::Accept(const ParameterObject& object) const
{
    return FindId(ids_, object.GetId());
}

std::unique_ptr<ParameterObjectFilter> NativeIDListFilter::Clone() const
{
    return std::make_unique<NativeIDListFilter>(*this);
}

DifferentPropertyValuesFilter::DifferentPropertyValuesFilter(std::wstring firstKey, std::wstring secondKey,
                                                             double relTolerance, double absTolerance)
    : firstKey_(std::move(firstKey)), secondKey_(std::move(secondKey)), relTolerance_(relTolerance),
      absTolerance_(absTolerance)
{
}

bool DifferentPropertyValuesFilter::Accept(const ParameterObject& object) const
{
    // The absolute tolerance goes first here but last in the constructor; both are doubles, so the
    // compiler would not notice a swap. The same key given twice equals itself, so such a filter
    // accepts nothing.
    return !object.ArePropertiesEqual(firstKey_, secondKey_, absTolerance_, relTolerance_);
}

std::unique_ptr<ParameterObjectFilter> DifferentPropertyValuesFilter::Clone() const
{
    return std::make_unique<DifferentPropertyValuesFilter>(*this);
}

} // namespace zkx
