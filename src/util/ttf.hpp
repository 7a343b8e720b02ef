// The TrueType layer's exception and the program-wide shared font handle.
#pragma once

#include <SDL/SDL_ttf.h>

#include <string>

#include "util/exception.hpp"

namespace util {

// Message: the given prefix, ":", then SDL's error text (with the font file's path after it when
// the text doesn't name the file).
class TTFException : public Exception {
public:
    TTFException(const std::string& prefix, const char* file, int line);
    TTFException(const std::string& prefix, const std::string& fontPath, const char* file, int line);
};

// Holds one shared SDL_ttf font, opened at start-up and closed at shutdown; nothing draws with it.
class Text {
public:
    static void setFont(const std::string& utf8Path, int pointSize);
    static void closeFont();
    static TTF_Font* font() { return font_; }

private:
    static TTF_Font* font_;
};

}  // namespace util
