// The actor reset: every field to its default except the slot's id, and a text buffer ready for reuse.
#include <gtest/gtest.h>

#include "quillon/system/actor.hpp"

namespace quillon::system {
namespace {

// Dirties an actor and checks what reset leaves behind. The id survives because it belongs to the
// slot and not to its content; the other fields checked return to their defaults. The second test
// follows the address of the text's storage to show that reset keeps a usable buffer across reuse.
TEST(ActorReset, KeepsIdAndRestoresEveryDefault) {
    Actor a;
    a.id = 42;
    a.type = Actor::Type::text;
    a.frame = 99;
    a.died = true;
    a.value = u"a text longer than sixteen code units";
    a.pic = {4, 2, 7};
    a.twitch[0] = 3; a.twitch[1] = 5; a.twitch[2] = 2; a.twitch[3] = 1;
    a.position = {1, 2, 3};
    a.scale = {4, 5, 6};
    a.roll = {7, 8, 9};
    a.color = {0.1, 0.2, 0.3, 0.4};
    a.visible = false;
    a.centerpoint = BasePoint::rightTop;
    a.onHUD = true;
    a.window = true;
    a.mousepicked = 12;

    reset(a);

    EXPECT_EQ(a.id, 42);
    EXPECT_EQ(a.type, Actor::Type::picture);
    EXPECT_EQ(a.frame, 0);
    EXPECT_FALSE(a.died);
    EXPECT_TRUE(a.value.empty());
    EXPECT_EQ(a.pic.x, 1); EXPECT_EQ(a.pic.y, 1); EXPECT_EQ(a.pic.num, 0);
    // Frames per cell defaults to 1, unlike its three neighbours.
    EXPECT_EQ(a.twitch[0], 0); EXPECT_EQ(a.twitch[1], 1); EXPECT_EQ(a.twitch[2], 0); EXPECT_EQ(a.twitch[3], 0);
    EXPECT_EQ(a.position.x, 0); EXPECT_EQ(a.position.y, 0); EXPECT_EQ(a.position.z, 0);
    EXPECT_EQ(a.scale.x, 20); EXPECT_EQ(a.scale.y, 20); EXPECT_EQ(a.scale.z, 20);
    EXPECT_EQ(a.roll.x, 0); EXPECT_EQ(a.roll.y, 0); EXPECT_EQ(a.roll.z, 0);
    EXPECT_EQ(a.color.r, 1); EXPECT_EQ(a.color.g, 1); EXPECT_EQ(a.color.b, 1); EXPECT_EQ(a.color.a, 1);
    EXPECT_TRUE(a.visible);
    EXPECT_EQ(a.centerpoint, BasePoint::leftBottom);
    EXPECT_FALSE(a.onHUD);
    EXPECT_FALSE(a.window);
    EXPECT_EQ(a.mousepicked, 0);
}

TEST(ActorReset, SixteenUnitTextFitsWithoutGrowing) {
    Actor a;
    reset(a);
    // Asserted, since with a smaller capacity the pointer comparison below would mean nothing.
    ASSERT_GE(a.value.capacity(), 16u);
    const char16_t* const buffer = a.value.data();
    // Exactly 16 units, the largest text the reserved space promises to hold; an unchanged address
    // shows that no new buffer was taken.
    a.value = u"0123456789abcdef";
    EXPECT_EQ(a.value.data(), buffer);

    // A second reset reuses the buffer instead of taking a new one.
    reset(a);
    EXPECT_EQ(a.value.data(), buffer);
    EXPECT_TRUE(a.value.empty());
}

}  // namespace
}  // namespace quillon::system
