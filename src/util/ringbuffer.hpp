// Fixed history of the last 1000 unsigned 32-bit values, newest first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace util {

class RingBuffer {
public:
    static constexpr std::size_t capacity = 1000;

    // Moves the write index down by one (0 wraps to 999) and stores the value there.
    void push(std::uint32_t value);

    // The k-th newest value, k from 1; entries never written read as 0.
    std::uint32_t newest(std::size_t k) const;

    std::size_t index() const { return index_; }

private:
    std::uint32_t values_[capacity] = {};
    std::size_t index_ = 0;
};

}  // namespace util
