// RGBA pictures for screenshot comparisons; PNG files through libpng's simplified interface.
#include "support/rgba_image.hpp"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

RgbaImage loadPng(const std::filesystem::path& path) {
    // libpng's simplified API needs the struct zeroed and its version set before the first call. A
    // failed call leaves its reason in png.message, which the exception carries.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
    // The format is set between the two read calls: the first fills in the size, the second
    // converts whatever the file holds to this layout. Its four bytes in r, g, b, a order match
    // Rgba8, so the pixel vector serves directly as the buffer.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 means rows without padding, which RgbaImage::at() relies on.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
    return image;
}

void savePng(const RgbaImage& image, const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // Screenshots are opaque: three channels keep the files small.
    png.format = PNG_FORMAT_RGB;
    // Alpha is dropped here, so a picture with transparent pixels comes back opaque from loadPng.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const Rgba8& p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
}

RgbaImage crop(const RgbaImage& image, const int x, const int y, const int width, const int height) {
    // The rows below are copied by iterator without further checks, so the rectangle must lie
    // wholly inside the picture.
    if (x < 0 || y < 0 || x + width > image.width || y + height > image.height) {
        throw std::out_of_range("crop outside the picture");
    }
    RgbaImage part;
    part.width = width;
    part.height = height;
    part.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        // Index of the row's first wanted pixel: in a picture 640 wide, row 2 and x 5 give 2 * 640
        // + 5 = 1285.
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width + x;
        part.pixels.insert(part.pixels.end(), start, start + width);
    }
    return part;
}

RgbaImage halve(const RgbaImage& image) {
    RgbaImage half;
    // Integer division drops an odd last column or row: a width of 5 gives 2, and column 4 is
    // never read.
    half.width = image.width / 2;
    half.height = image.height / 2;
    half.pixels.reserve(static_cast<std::size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const Rgba8 q[4] = {image.at(2 * x, 2 * y), image.at(2 * x + 1, 2 * y),
                                image.at(2 * x, 2 * y + 1), image.at(2 * x + 1, 2 * y + 1)};
            // The sum is computed as int, so it can't overflow a byte, and adding 2 rounds to
            // nearest: 0, 0, 1, 1 gives (2 + 2) / 4 = 1.
            const auto mean = [&q](std::uint8_t Rgba8::*channel) {
                return static_cast<std::uint8_t>(
                    (q[0].*channel + q[1].*channel + q[2].*channel + q[3].*channel + 2) / 4);
            };
            half.pixels.push_back({mean(&Rgba8::r), mean(&Rgba8::g), mean(&Rgba8::b), mean(&Rgba8::a)});
        }
    }
    return half;
}

int channelDistance(const Rgba8 a, const Rgba8 b) {
    // Alpha is ignored. (10, 200, 30) against (15, 180, 30) gives 20.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

double opaqueMatch(const RgbaImage& screen, const int x, const int y, const RgbaImage& picture,
                   const int tolerance) {
    int opaque = 0;
    int matching = 0;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const Rgba8 p = picture.at(px, py);
            // Partly transparent pixels are skipped, since their colour on screen depends on what
            // lies behind them.
            if (p.a != 255) continue;
            ++opaque;
            const int sx = x + px;
            const int sy = y + py;
            if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
            if (channelDistance(screen.at(sx, sy), p) <= tolerance) ++matching;
        }
    }
    // A picture without opaque pixels scores 0, which also avoids dividing by zero.
    return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
}

int differingPixels(const RgbaImage& a, const RgbaImage& b, const int x, const int y,
                    const int width, const int height, const int tolerance) {
    if (a.width != b.width || a.height != b.height) throw std::invalid_argument("sizes differ");
    int count = 0;
    // The rectangle is clipped to the picture: x = -5 with width 10 compares columns 0 to 4, and
    // one wholly outside gives 0.
    for (int row = std::max(y, 0); row < std::min(y + height, a.height); ++row) {
        for (int col = std::max(x, 0); col < std::min(x + width, a.width); ++col) {
            if (channelDistance(a.at(col, row), b.at(col, row)) > tolerance) ++count;
        }
    }
    return count;
}

}  // namespace testsupport
