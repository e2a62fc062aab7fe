#pragma once
// The lists of the display list's event walks (the parents a bubbling event climbs, the nodes a broadcast
// reaches): the first N entries live in the list itself, so that adding or removing a node in a tree of
// ordinary depth takes nothing from the heap; entries past N go to a vector.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T, std::size_t N> class InlineList {
public:
    void push_back(T value) {
        if (size_ < N) {
            near_[size_] = std::move(value);
        } else {
            far_.push_back(std::move(value));
        }
        ++size_;
    }
    void pop_back() {
        --size_;
        if (size_ >= N) {
            far_.pop_back();
        } else {
            near_[size_] = T{};
        }
    }
    T& operator[](std::size_t i) { return i < N ? near_[i] : far_[i - N]; }
    T& back() { return (*this)[size_ - 1]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<T, N> near_{};
    std::vector<T> far_;
    std::size_t size_ = 0;
};

} // namespace platform
