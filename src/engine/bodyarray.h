#pragma once
// A per-body array: one flat, fixed-size table of plain values indexed
// 0..MaxBodyIndex. Its storage never moves while the table lives, so the loop
// library can work on it in place.
#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {

inline constexpr int MaxBodyIndex = 10000;
inline constexpr int BodySlots = MaxBodyIndex + 1;

template <class T>
class BodyArray {
public:
    BodyArray() : v_(std::make_unique<T[]>(BodySlots)) {}
    BodyArray(const BodyArray& o) : BodyArray() { std::copy(o.v_.get(), o.v_.get() + BodySlots, v_.get()); }
    BodyArray& operator=(const BodyArray& o) {
        if (this != &o) std::copy(o.v_.get(), o.v_.get() + BodySlots, v_.get());
        return *this;
    }
    // Assignment keeps this table's storage in place.
    BodyArray& operator=(BodyArray&& o) noexcept { return *this = static_cast<const BodyArray&>(o); }
    BodyArray(BodyArray&& o) noexcept : v_(std::move(o.v_)) {}

    T& operator[](int i) { return v_[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return v_[static_cast<std::size_t>(i)]; }
    T* data() { return v_.get(); }
    const T* data() const { return v_.get(); }
    static constexpr int size() { return BodySlots; }

private:
    std::unique_ptr<T[]> v_;
};

}  // namespace engine
