/*
 * Answers how a held number orders against a float, double or 64-bit integer by picking one of two
 * routes for each pair of types. Pairs of integers go to the exact comparisons; every other pair
 * is widened to double and compared within a tolerance. The held value is passed first throughout,
 * which fixes the sign of the result. The factories choose the class, and with it the set of
 * routes.
 */
#include "zk/value/number_comparator.h"

#include "zk/value/int64_bits.h"
#include "zk/value/tolerance.h"

namespace zk {
namespace {

int WithDoubleEpsilons(double value, double reference)
{
    return CompareWithEpsilons(DoubleEpsilons(), value, reference);
}

int WithFloatEpsilons(double value, double reference)
{
    return CompareWithEpsilons(FloatEpsilons(), value, reference);
}

} // namespace

int DoubleComparator::CompareTo(float reference) const { return WithDoubleEpsilons(value_, reference); }
int DoubleComparator::CompareTo(double reference) const { return WithDoubleEpsilons(value_, reference); }
int DoubleComparator::CompareTo(uint64_t reference) const
{
    // A double holds 53 significant bits, so a larger integer may be rounded here: 2^53 + 1
    // becomes 2^53 before the tolerance applies.
    return WithDoubleEpsilons(value_, static_cast<double>(reference));
}
int DoubleComparator::CompareTo(int64_t reference) const
{
    return WithDoubleEpsilons(value_, static_cast<double>(reference));
}

int FloatComparator::CompareTo(float reference) const { return WithFloatEpsilons(value_, reference); }
// The one FloatComparator overload with the double tolerance: a held 0.1f widens to about 1.5e-9
// above 0.1, and that gap is measured by the double epsilons.
int FloatComparator::CompareTo(double reference) const { return WithDoubleEpsilons(value_, reference); }
int FloatComparator::CompareTo(uint64_t reference) const
{
    return WithFloatEpsilons(value_, static_cast<double>(reference));
}
int FloatComparator::CompareTo(int64_t reference) const
{
    return WithFloatEpsilons(value_, static_cast<double>(reference));
}

int Int64Comparator::CompareTo(float reference) const
{
    return WithFloatEpsilons(static_cast<double>(value_), reference);
}
int Int64Comparator::CompareTo(double reference) const
{
    return WithDoubleEpsilons(static_cast<double>(value_), reference);
}
// Kept in integers, because a cast would make a held -1 the largest uint64 and going through
// double would lose low bits.
int Int64Comparator::CompareTo(uint64_t reference) const { return CompareInt64UInt64(value_, reference); }
int Int64Comparator::CompareTo(int64_t reference) const { return CompareInt64(value_, reference); }

int UInt64Comparator::CompareTo(float reference) const
{
    return WithFloatEpsilons(static_cast<double>(value_), reference);
}
int UInt64Comparator::CompareTo(double reference) const
{
    return WithDoubleEpsilons(static_cast<double>(value_), reference);
}
int UInt64Comparator::CompareTo(uint64_t reference) const { return CompareUInt64(value_, reference); }
int UInt64Comparator::CompareTo(int64_t reference) const { return CompareUInt64Int64(value_, reference); }

// The caller owns the result and can delete it through the base pointer, since the base destructor
// is virtual.
std::unique_ptr<NumberComparator> CreateDoubleComparator(double value)
{
    return std::make_unique<DoubleComparator>(value);
}

// A double passed here is narrowed to float before it is stored.
std::unique_ptr<NumberComparator> CreateFloatComparator(float value)
{
    return std::make_unique<FloatComparator>(value);
}

std::unique_ptr<NumberComparator> CreateInt64Comparator(int64_t value)
{
    return std::make_unique<Int64Comparator>(value);
}

std::unique_ptr<NumberComparator> CreateUInt64Comparator(uint64_t value)
{
    return std::make_unique<UInt64Comparator>(value);
}

} // namespace zk
