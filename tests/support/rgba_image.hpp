// Pictures as plain RGBA pixels for comparing screenshots: PNG load and save, crops and comparisons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testsupport {

struct Rgba8 { std::uint8_t r, g, b, a; };

// Rows top to bottom, as in a screenshot or a PNG file.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    const Rgba8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

RgbaImage loadPng(const std::filesystem::path& path);
void savePng(const RgbaImage& image, const std::filesystem::path& path);

RgbaImage crop(const RgbaImage& image, int x, int y, int width, int height);
// Each 2 x 2 block becomes one pixel, the mean of the four.
RgbaImage halve(const RgbaImage& image);

// Largest difference of the colour channels of two pixels.
int channelDistance(Rgba8 a, Rgba8 b);

// Colour distance within which two renderings of one picture count as the same pixel.
constexpr int tolerance = 40;

// Of the fully opaque pixels of picture, the fraction whose colour the screen shows within tolerance
// when the picture's top-left corner lies at screen pixel (x, y); pixels off the screen count as misses.
double opaqueMatch(const RgbaImage& screen, int x, int y, const RgbaImage& picture, int tolerance);

// Pixels of the rectangle whose colours differ by more than tolerance between two pictures of one size.
int differingPixels(const RgbaImage& a, const RgbaImage& b, int x, int y, int width, int height,
                    int tolerance);

}  // namespace testsupport
