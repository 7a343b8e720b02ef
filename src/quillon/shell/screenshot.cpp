// The window's picture read back from OpenGL and written through SDL's BMP writer.
#include "quillon/shell/screenshot.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "quillon/window.hpp"
#include "util/exception.hpp"

namespace quillon::shell {

// Copies the picture area of the back buffer into memory, turns its rows the right way up in an
// SDL surface and saves that as a BMP.
void saveScreenshot(const std::string& path) {
    // The picture without the fullscreen borders.
    const PictureArea area = pictureArea();
    const int width = area.width;
    const int height = area.height;
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    // Rows must follow each other without gaps, as the buffer is sized: at GL's default alignment
    // of 4, a width of 641 would take 1924 bytes a row instead of 1923.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts y from the bottom: a screen height of 1080, top 0 and height 960 start reading at
    // 120.
    glReadPixels(area.left, screenHeight - area.top - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());

    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000ff, 0x00ff00, 0xff0000, 0), SDL_FreeSurface);
    UTIL_ENFORCE_MSG(picture != nullptr, std::string("screenshot: ") + SDL_GetError());
    // OpenGL's rows run bottom to top.
    for (int y = 0; y < height; ++y) {
        // The surface may pad its rows, so the target steps by pitch, the source by width * 3.
        std::memcpy(static_cast<unsigned char*>(picture->pixels) + static_cast<std::size_t>(y) * picture->pitch,
                    rows.data() + static_cast<std::size_t>(height - 1 - y) * width * 3,
                    static_cast<std::size_t>(width) * 3);
    }
    UTIL_ENFORCE_MSG(SDL_SaveBMP(picture.get(), path.c_str()) == 0,
                     "screenshot: " + util::namingFile(SDL_GetError(), path));
}

}  // namespace quillon::shell
