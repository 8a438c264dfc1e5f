/*
 * Stores the pairs in one contiguous array whose first count_ elements are in use, with the oldest
 * at index 0. Append and Prepend allocate on demand through EnsureStorage and shift pairs in
 * place, so readers can index directly. The extremes, means and sorts for x and y share one helper
 * per kind, which gets the coordinate as a pointer to member. count_ never exceeds maxCount_ and
 * is nonzero only while storage exists, so the loops in Offset and Scale need no null check.
 */
#include "zk/series/value_pair_array.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <utility>

namespace zk {

ValuePairArray::ValuePairArray(const ValuePairArray& other)
{
    *this = other;
}

ValuePairArray& ValuePairArray::operator=(const ValuePairArray& other)
{
    // Without this test Clear would free the very pairs that are to be copied.
    if (this == &other)
        return *this;
    Clear();
    maxCount_ = other.maxCount_;
    // The maximum is taken over even when the source has no pairs; if the allocation fails, the
    // copy stays empty with that maximum.
    if (other.pairs_ && maxCount_ > 0 && EnsureStorage()) {
        std::copy_n(other.pairs_.get(), other.count_, pairs_.get());
        count_ = other.count_;
    }
    return *this;
}

void ValuePairArray::Clear()
{
    pairs_.reset();
    count_ = 0;
}

// Clearing first is needed because the old storage was sized for the old maximum.
void ValuePairArray::SetMaxCount(std::uint32_t maxCount)
{
    Clear();
    maxCount_ = maxCount;
}

bool ValuePairArray::EnsureStorage()
{
    // The nothrow form gives null on failure, which callers report as false. The new elements are
    // uninitialized, so only indexes below count_ may be read.
    if (!pairs_ && maxCount_ > 0)
        pairs_.reset(new (std::nothrow) DoubleValuePair[maxCount_]);
    return pairs_ != nullptr && maxCount_ > 0;
}

bool ValuePairArray::Append(double x, double y)
{
    if (!EnsureStorage())
        return false;
    // Moves all but the oldest pair down by one: with a maximum of 3, appending 4 to 1, 2, 3
    // leaves 2, 3, 4. Each append to a full list therefore costs a move of the whole window.
    if (count_ >= maxCount_) {
        std::copy(pairs_.get() + 1, pairs_.get() + maxCount_, pairs_.get());
        count_ = maxCount_ - 1;
    }
    pairs_[count_++] = {x, y};
    return true;
}

bool ValuePairArray::Prepend(double x, double y, bool refuseWhenFull)
{
    if (!EnsureStorage())
        return false;
    if (count_ >= maxCount_) {
        if (refuseWhenFull)
            return false;
        // Giving up the newest pair frees the one slot that the shift below writes into.
        count_ = maxCount_ - 1;
    }
    // Source and target overlap with the target higher, so the copy must run from the back; a
    // forward copy would overwrite pairs before they are read.
    std::copy_backward(pairs_.get(), pairs_.get() + count_, pairs_.get() + count_ + 1);
    pairs_[0] = {x, y};
    ++count_;
    return true;
}

bool ValuePairArray::SetPair(std::uint32_t index, double x, double y)
{
    // On a full list the append slides the window, so the new pair ends up at index - 1.
    if (index == count_)
        return Append(x, y);
    if (index > count_)
        return false;
    pairs_[index] = {x, y};
    return true;
}

bool ValuePairArray::SetX(std::uint32_t index, double x)
{
    if (index >= count_)
        return false;
    pairs_[index].x = x;
    return true;
}

bool ValuePairArray::SetY(std::uint32_t index, double y)
{
    if (index >= count_)
        return false;
    pairs_[index].y = y;
    return true;
}

std::optional<DoubleValuePair> ValuePairArray::GetPair(std::uint32_t index) const
{
    if (!pairs_ || index >= count_)
        return std::nullopt;
    return pairs_[index];
}

// On failure x and y keep the caller's values.
bool ValuePairArray::GetPairValues(std::uint32_t index, double& x, double& y) const
{
    const auto pair = GetPair(index);
    if (!pair)
        return false;
    x = pair->x;
    y = pair->y;
    return true;
}

// A NaN in the first pair stays the result, because every comparison with it is false.
template <typename Better>
double ValuePairArray::Extreme(double defaultValue, double DoubleValuePair::*coordinate, Better better) const
{
    if (!pairs_ || count_ == 0)
        return defaultValue;
    double result = pairs_[0].*coordinate;
    for (std::uint32_t i = 1; i < count_; ++i) {
        if (better(pairs_[i].*coordinate, result))
            result = pairs_[i].*coordinate;
    }
    return result;
}

double ValuePairArray::GetMaxX(double defaultValue) const
{
    return Extreme(defaultValue, &DoubleValuePair::x, std::greater<double>());
}

double ValuePairArray::GetMinX(double defaultValue) const
{
    return Extreme(defaultValue, &DoubleValuePair::x, std::less<double>());
}

double ValuePairArray::GetMaxY(double defaultValue) const
{
    return Extreme(defaultValue, &DoubleValuePair::y, std::greater<double>());
}

double ValuePairArray::GetMinY(double defaultValue) const
{
    return Extreme(defaultValue, &DoubleValuePair::y, std::less<double>());
}

double ValuePairArray::Mean(double defaultValue, std::uint32_t start, std::uint32_t end,
                            double DoubleValuePair::*coordinate) const
{
    if (!pairs_ || count_ == 0)
        return defaultValue;
    // count_ is at least 1 here, so the subtraction cannot wrap. The clipped end is also below
    // UINT32_MAX, which lets the loop's i <= end become false.
    end = std::min(end, count_ - 1);
    // Catches a reversed range and a start beyond the last pair: with 4 pairs, 4 to 99 is clipped
    // to 4 to 3.
    if (end < start)
        return defaultValue;
    double sum = 0.0;
    for (std::uint32_t i = start; i <= end; ++i)
        sum += pairs_[i].*coordinate;
    return sum / (static_cast<double>(end - start) + 1.0);
}

double ValuePairArray::GetMeanX(double defaultValue, std::uint32_t start, std::uint32_t end) const
{
    return Mean(defaultValue, start, end, &DoubleValuePair::x);
}

double ValuePairArray::GetMeanY(double defaultValue, std::uint32_t start, std::uint32_t end) const
{
    return Mean(defaultValue, start, end, &DoubleValuePair::y);
}

bool ValuePairArray::ForEach(DoubleValuePairProcessor& processor) const
{
    if (!pairs_ || count_ == 0)
        return false;
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (!processor.Process(i, count_, pairs_[i]))
            return false;
    }
    return true;
}

void ValuePairArray::Offset(double dx, double dy)
{
    for (std::uint32_t i = 0; i < count_; ++i) {
        pairs_[i].x += dx;
        pairs_[i].y += dy;
    }
}

void ValuePairArray::Scale(double fx, double fy)
{
    for (std::uint32_t i = 0; i < count_; ++i) {
        pairs_[i].x *= fx;
        pairs_[i].y *= fy;
    }
}

void ValuePairArray::SortBy(double DoubleValuePair::*coordinate, bool ascending)
{
    if (!pairs_)
        return;
    // A strict order even with NaN keys, which a plain < is not.
    auto before = [coordinate, ascending](const DoubleValuePair& left, const DoubleValuePair& right) {
        const double a = left.*coordinate;
        const double b = right.*coordinate;
        // The NaN tests come before the direction is looked at, so NaN goes last both ways, and
        // two NaN keys count as equal.
        if (std::isnan(a))
            return false;
        if (std::isnan(b))
            return true;
        return ascending ? a < b : a > b;
    };
    // Being stable, the sort keeps pairs with equal keys in their previous order, in descending
    // sorts too.
    std::stable_sort(pairs_.get(), pairs_.get() + count_, before);
}

void ValuePairArray::SortByX(bool ascending)
{
    SortBy(&DoubleValuePair::x, ascending);
}

void ValuePairArray::SortByY(bool ascending)
{
    SortBy(&DoubleValuePair::y, ascending);
}

void ValuePairArray::Swap(ValuePairArray& other) noexcept
{
    std::swap(pairs_, other.pairs_);
    std::swap(maxCount_, other.maxCount_);
    std::swap(count_, other.count_);
}

// After the swap the other array holds this one's former pairs, which Clear drops; it keeps this
// one's former maximum. Passing the array itself leaves it empty.
void ValuePairArray::TakeFrom(ValuePairArray& other)
{
    Swap(other);
    other.Clear();
}

} // namespace zk
