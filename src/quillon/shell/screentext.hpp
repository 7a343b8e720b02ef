// The lines of text the screens over the scene draw: in logical pixels of the 640 x 480 picture,
// kept inside its margin at any scale and in any language.
#pragma once

#include <string_view>

#include "util/screenspace.hpp"

namespace quillon::shell {

// While it lives: the 640 x 480 screen space, texturing off between the lines as the veils need it;
// GL state as found when it goes.
class ScreenTextSpace {
public:
    ScreenTextSpace();
    ~ScreenTextSpace();
    ScreenTextSpace(const ScreenTextSpace&) = delete;
    ScreenTextSpace& operator=(const ScreenTextSpace&) = delete;

private:
    util::ScreenSpace space_;
    bool texturing_;
};

// One line of text put together in place, so that a frame of a screen allocates nothing; what
// goes beyond its capacity is left out.
class TextLine {
public:
    TextLine& add(std::u16string_view text) {
        for (const char16_t c : text) put(c);
        return *this;
    }
    TextLine& addAscii(const char* text) {
        for (; *text != '\0'; ++text) put(static_cast<char16_t>(static_cast<unsigned char>(*text)));
        return *this;
    }
    TextLine& addNumber(const int n) {
        if (n < 0) put(u'-');
        // The magnitude unsigned: the most negative int has none as an int.
        unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
        char16_t digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (count > 0) put(digits[--count]);
        return *this;
    }
    std::u16string_view view() const { return {text_, static_cast<std::size_t>(length_)}; }
    bool empty() const { return length_ == 0; }

private:
    void put(char16_t c) {
        if (length_ < capacity) text_[length_++] = c;
    }
    static constexpr int capacity = 256;
    char16_t text_[capacity] = {};
    int length_ = 0;
};

// The picture and the margin no line of a screen crosses.
inline constexpr double pictureWidth = 640;
inline constexpr double pictureHeight = 480;
inline constexpr double screenMargin = 8;
inline constexpr double rightEdge = pictureWidth - screenMargin;

// How wide text is at size pixels per line unit.
double lineWidth(std::u16string_view text, double size);

// text as it fits into room pixels at size: whole, or shortened at the end with "…". Valid until
// the next call (one buffer, so that a frame allocates nothing); its mark-up stays whole.
std::u16string_view fitted(std::u16string_view text, double size, double room);

// One line with its baseline at (x, y) (y up from the bottom), size pixels per line unit, shown
// whole at once and ending left of right; drawn while a ScreenTextSpace lives. The
// colour is white again afterwards, whatever the text's mark-up chose.
void screenLine(std::u16string_view text, double x, double y, double size, double right = rightEdge);
// Centred on the picture.
void centredLine(std::u16string_view text, double y, double size);
// Ending at right.
void rightAlignedLine(std::u16string_view text, double right, double y, double size);

}  // namespace quillon::shell
