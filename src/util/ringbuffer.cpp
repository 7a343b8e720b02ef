// The frame pacer's history of frame end times.
#include "util/ringbuffer.hpp"

#include "util/exception.hpp"

namespace util {

void RingBuffer::push(const std::uint32_t value) {
    index_ = (index_ == 0 ? capacity : index_) - 1;
    values_[index_] = value;
}

std::uint32_t RingBuffer::newest(const std::size_t k) const {
    UTIL_ENFORCE(k >= 1 && k <= capacity);
    return values_[(index_ + k - 1) % capacity];
}

}  // namespace util
