#pragma once

// Chart data that can change while it is shown: each change reaches every
// observer once, in registration order.

#include <algorithm>
#include <vector>

namespace charts {

template <typename T>
class ChartValueObserver {
public:
    virtual void OnValueChanged(const T& value) = 0;

protected:
    ~ChartValueObserver() = default;
};

template <typename T>
class ChartObservableValue {
public:
    const T& GetValue() const { return value_; }

    void AddObserver(ChartValueObserver<T>* observer) { observers_.push_back(observer); }
    // A destroyed observer must leave, or the next change would call it.
    void RemoveObserver(ChartValueObserver<T>* observer) { std::erase(observers_, observer); }
    size_t ObserverCount() const { return observers_.size(); }

protected:
    T& MutableValue() { return value_; }

    void NotifyObservers()
    {
        // An observer may leave while it is being told.
        const std::vector<ChartValueObserver<T>*> observers = observers_;
        for (ChartValueObserver<T>* observer : observers)
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
                observer->OnValueChanged(value_);
    }

private:
    T value_;
    std::vector<ChartValueObserver<T>*> observers_;
};

} // namespace charts
