#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace zk {

struct DoubleValuePair {
    double x;
    double y;
};

// Receives the pairs of a ValuePairArray one by one; false stops the walk.
class DoubleValuePairProcessor {
public:
    virtual ~DoubleValuePairProcessor() = default;
    virtual bool Process(std::uint32_t index, std::uint32_t count, const DoubleValuePair& pair) = 0;
};

// A bounded list of (x, y) pairs, oldest first. Appending to a full list
// drops the oldest pair, so a curve shows a sliding window of the latest
// points. The storage is allocated for the full maximum count on the first
// append; a failed allocation leaves the list without storage and refuses.
class ValuePairArray {
public:
    static constexpr std::uint32_t kDefaultMaxCount = 256;

    ValuePairArray() = default;
    ValuePairArray(const ValuePairArray& other);
    ValuePairArray& operator=(const ValuePairArray& other);

    void Clear();
    // Empties the list; the new maximum applies from the next append.
    void SetMaxCount(std::uint32_t maxCount);
    std::uint32_t GetMaxCount() const { return maxCount_; }
    std::uint32_t GetCount() const { return count_; }

    bool Append(double x, double y);
    // Pushes every pair up by one; a full list drops its newest pair unless
    // refuseWhenFull is set, which refuses instead.
    bool Prepend(double x, double y, bool refuseWhenFull);
    // Index equal to the count appends; below it replaces.
    bool SetPair(std::uint32_t index, double x, double y);
    bool SetX(std::uint32_t index, double x);
    bool SetY(std::uint32_t index, double y);

    std::optional<DoubleValuePair> GetPair(std::uint32_t index) const;
    bool GetPairValues(std::uint32_t index, double& x, double& y) const;

    // Extremes keep the first pair's coordinate and take only strictly
    // larger (smaller) ones, so a NaN after the first is ignored.
    double GetMaxX(double defaultValue) const;
    double GetMinX(double defaultValue) const;
    double GetMaxY(double defaultValue) const;
    double GetMinY(double defaultValue) const;
    // Mean over indices start to end, end clipped to the last pair; the
    // default when nothing lies in the range.
    double GetMeanX(double defaultValue, std::uint32_t start, std::uint32_t end) const;
    double GetMeanY(double defaultValue, std::uint32_t start, std::uint32_t end) const;

    // False without pairs or when the processor stops the walk.
    bool ForEach(DoubleValuePairProcessor& processor) const;

    void Offset(double dx, double dy);
    void Scale(double fx, double fy);
    // NaN keys go last in either direction.
    void SortByX(bool ascending);
    void SortByY(bool ascending);

    void Swap(ValuePairArray& other) noexcept;
    // Takes the other's pairs and leaves it empty.
    void TakeFrom(ValuePairArray& other);

private:
    bool EnsureStorage();
    template <typename Better>
    double Extreme(double defaultValue, double DoubleValuePair::*coordinate, Better better) const;
    double Mean(double defaultValue, std::uint32_t start, std::uint32_t end,
                double DoubleValuePair::*coordinate) const;
    void SortBy(double DoubleValuePair::*coordinate, bool ascending);

    std::unique_ptr<DoubleValuePair[]> pairs_;
    std::uint32_t maxCount_ = kDefaultMaxCount;
    std::uint32_t count_ = 0;
};

} // namespace zk
