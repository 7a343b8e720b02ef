// The shared font handle and the TrueType layer's failures.
#include "util/ttf.hpp"

namespace util {

// Turns font failures into exceptions and keeps one shared font handle. SDL's error text is read
// while the exception is built, so another SDL call before the throw could replace it.
TTFException::TTFException(const std::string& prefix, const char* file, int line)
    : Exception(prefix + ":" + SDL_GetError(), file, line) {}

TTFException::TTFException(const std::string& prefix, const std::string& fontPath, const char* file, int line)
    : Exception(prefix + ":" + namingFile(SDL_GetError(), fontPath), file, line) {}

TTF_Font* Text::font_ = nullptr;

void Text::setFont(const std::string& utf8Path, int pointSize) {
    // Closed first, so a failed open leaves font() null.
    closeFont();
    font_ = TTF_OpenFont(utf8Path.c_str(), pointSize);
    if (font_ == nullptr) UTIL_THROW(TTFException, "", utf8Path);
}

void Text::closeFont() {
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
        font_ = nullptr;
    }
}

}  // namespace util
