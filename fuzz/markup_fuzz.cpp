// Fuzz target: the mark-up walk of drawText, measuring and drawing in a real GL window with the real fonts.
// Run with the working directory beside res/ and a display (scripts/fuzz.sh sees to both).
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "quillon/system/variables.hpp"
#include "quillon/textdraw.hpp"
#include "util/exception.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "markup_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(640, 480, 32, SDL_OPENGL) == nullptr) fail(SDL_GetError());
    if (TTF_Init() != 0) fail("TTF_Init");
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Texts that \v can reach: a number, mark-up, and a variable that names itself.
    auto& common = quillon::system::variables.common;
    common[0] = 12345;
    common[1] = u"\\c[f00]赤\\n\\v[0]";
    common[2] = u"\\v[2]";
    common[3] = 2.5;
    common[4] = true;
    return 0;
}

// Bytes 0-3: the frame; byte 4: bit 0 draws; the rest: the text, two bytes per UTF-16 unit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::int32_t frame = 0;
    std::memcpy(&frame, data, sizeof frame);
    const bool draw = (data[4] & 1) != 0;
    std::u16string text((size - 5) / 2, u'\0');
    std::memcpy(text.data(), data + 5, text.size() * sizeof(char16_t));

    glLoadIdentity();
    glTranslated(20, 400, 0);
    glScaled(16, 16, 1);
    try {
        const quillon::TextSize size = quillon::drawText(text, frame, draw);
        if (!(size.width >= 0) || !(size.lines >= 0)) fail("negative or NaN size");
    } catch (const util::Exception&) {
        // A bad argument ends the walk with an exception; the GL state must still be whole.
    }
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    if (depth != 1) fail("modelview stack left unbalanced");
    if (glGetError() != GL_NO_ERROR) fail("GL error");
    return 0;
}
