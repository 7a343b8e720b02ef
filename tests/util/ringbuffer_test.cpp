// RingBuffer: newest-first order and the wrap of the write index after 1000 entries.
#include "util/ringbuffer.hpp"

#include <gtest/gtest.h>

#include "util/exception.hpp"

namespace {

TEST(RingBuffer, PushMovesTheIndexDownAndWrapsAfterAThousand) {
    util::RingBuffer ring;
    EXPECT_EQ(ring.newest(1), 0u);  // never written
    ring.push(1);
    EXPECT_EQ(ring.index(), 999u);  // from 0 the index wraps to 999 before storing
    for (std::uint32_t v = 2; v <= 1001; ++v) ring.push(v);
    EXPECT_EQ(ring.index(), 999u);
    EXPECT_EQ(ring.newest(1), 1001u);
    EXPECT_EQ(ring.newest(60), 942u);
    EXPECT_EQ(ring.newest(1000), 2u);  // 1 was overwritten by 1001
    EXPECT_THROW(ring.newest(0), util::Exception);
    EXPECT_THROW(ring.newest(1001), util::Exception);
}

}  // namespace
