#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace zkx {

// What other parts of the program keep for one document (a window's
// remembered choices, an add-on's state), one object of each type, made on
// first use and destroyed with the document, last made first. The document
// knows none of their types, so a subsystem adds its state without
// growing the document. GUI thread only.
class AttachedObjects {
public:
    AttachedObjects() = default;
    AttachedObjects(const AttachedObjects&) = delete;
    AttachedObjects& operator=(const AttachedObjects&) = delete;
    ~AttachedObjects()
    {
        while (!objects_.empty())
            objects_.pop_back();
    }

    // The document's T, default-made when it has none yet.
    template <class T>
    T& Get()
    {
        if (T* found = Find<T>())
            return *found;
        auto holder = std::make_unique<Holder<T>>();
        T& made = holder->value;
        objects_.emplace_back(&kTypeKey<T>, std::move(holder));
        return made;
    }
    // The document's T, or null when nothing made one.
    template <class T>
    T* Find() const
    {
        for (const auto& [key, holder] : objects_) {
            if (key == &kTypeKey<T>)
                return &static_cast<Holder<T>*>(holder.get())->value;
        }
        return nullptr;
    }

private:
    struct AnyHolder {
        virtual ~AnyHolder() = default;
    };
    template <class T>
    struct Holder final : AnyHolder {
        T value{};
    };
    // One address per type names it without run-time type information.
    template <class T>
    static constexpr char kTypeKey = 0;

    std::vector<std::pair<const void*, std::unique_ptr<AnyHolder>>> objects_;
};

} // namespace zkx
