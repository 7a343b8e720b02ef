// Which texels are hard (alpha 0 or 255): rectangles, the repeat wrap at the texture's edges, and
// spans larger than the texture.
#include "util/hardtexels.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 128 x 4 RGBA texture, every texel fully transparent until a test says otherwise.
struct Sheet {
    static constexpr int width = 128, height = 4;
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(width * height * 4, 0);

    void alpha(int x, int y, std::uint8_t a) { rgba[(y * width + x) * 4 + 3] = a; }
    util::HardTexels texels() const { return util::HardTexels(rgba.data(), width * 4, width, height); }
};

TEST(HardTexels, RectanglesAroundOneSoftTexel) {
    Sheet sheet;
    for (int y = 0; y < Sheet::height; ++y)
        for (int x = Sheet::width / 2; x < Sheet::width; ++x) sheet.alpha(x, y, 255);
    EXPECT_TRUE(sheet.texels().everywhere());
    sheet.alpha(70, 2, 128);  // past the first 64-bit word of its row
    const util::HardTexels texels = sheet.texels();
    EXPECT_FALSE(texels.everywhere());
    const struct { int x0, y0, x1, y1; bool hard; } cases[] = {
        {0, 0, 69, 3, true},     {71, 0, 127, 3, true},  {0, 0, 127, 1, true},  {0, 3, 127, 3, true},
        {70, 2, 70, 2, false},   {60, 0, 70, 3, false},  {70, 0, 80, 3, false}, {0, 0, 127, 3, false},
        {63, 2, 64, 2, true},    {64, 2, 127, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texels.within(c.x0, c.y0, c.x1, c.y1), c.hard)
            << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

// -1 is the last column or row, as repeat-wrapped sampling takes it; a span wider than the texture
// covers all of it.
TEST(HardTexels, IndicesWrapAroundTheTexture) {
    Sheet sheet;
    sheet.alpha(127, 0, 1);
    const util::HardTexels texels = sheet.texels();
    const struct { int x0, y0, x1, y1; bool hard; } cases[] = {
        {0, 0, 15, 3, true},      {-1, 0, 15, 3, false},     {-1, 1, 15, 3, true},  {-1, -1, 15, 0, false},
        {120, -4, 130, -4, false}, {128, 0, 200, 3, true},    {-300, 1, 300, 1, true},
        {-300, 0, 300, 0, false},  {5, 2, 4, 3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texels.within(c.x0, c.y0, c.x1, c.y1), c.hard)
            << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

}  // namespace
