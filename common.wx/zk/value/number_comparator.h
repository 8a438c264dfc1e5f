#pragma once

#include <cstdint>
#include <memory>

namespace zk {

// Compares one number of any type with numbers of any other type: integers
// exactly, as soon as a double takes part within the double epsilons, a
// float with a float or an integer within the float epsilons. The tolerance
// comes from the argument (the reference).
class NumberComparator {
public:
    virtual ~NumberComparator() = default;

    // Sign of the held number minus the argument, or kNotComparable for a NaN.
    virtual int CompareTo(float reference) const = 0;
    virtual int CompareTo(double reference) const = 0;
    virtual int CompareTo(uint64_t reference) const = 0;
    virtual int CompareTo(int64_t reference) const = 0;
};

class DoubleComparator final : public NumberComparator {
public:
    explicit DoubleComparator(double value) : value_(value) {}
    int CompareTo(float reference) const override;
    int CompareTo(double reference) const override;
    int CompareTo(uint64_t reference) const override;
    int CompareTo(int64_t reference) const override;

private:
    double value_;
};

class FloatComparator final : public NumberComparator {
public:
    explicit FloatComparator(float value) : value_(value) {}
    int CompareTo(float reference) const override;
    int CompareTo(double reference) const override;
    int CompareTo(uint64_t reference) const override;
    int CompareTo(int64_t reference) const override;

private:
    float value_;
};

class Int64Comparator final : public NumberComparator {
public:
    explicit Int64Comparator(int64_t value) : value_(value) {}
    int CompareTo(float reference) const override;
    int CompareTo(double reference) const override;
    int CompareTo(uint64_t reference) const override;
    int CompareTo(int64_t reference) const override;

private:
    int64_t value_;
};

class UInt64Comparator final : public NumberComparator {
public:
    explicit UInt64Comparator(uint64_t value) : value_(value) {}
    int CompareTo(float reference) const override;
    int CompareTo(double reference) const override;
    int CompareTo(uint64_t reference) const override;
    int CompareTo(int64_t reference) const override;

private:
    uint64_t value_;
};

std::unique_ptr<NumberComparator> CreateDoubleComparator(double value);
std::unique_ptr<NumberComparator> CreateFloatComparator(float value);
std::unique_ptr<NumberComparator> CreateInt64Comparator(int64_t value);
std::unique_ptr<NumberComparator> CreateUInt64Comparator(uint64_t value);

} // namespace zk
