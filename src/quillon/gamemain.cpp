// The application frame: start-up order, the frame loop and its steps, shutdown.
#include "quillon/gamemain.hpp"

#include <GL/gl.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>

#include "quillon/cursor.hpp"
#include "quillon/fonts.hpp"
#include "quillon/language.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/overlay.hpp"
#include "quillon/resourcefolder.hpp"
#include "quillon/startupchecks.hpp"
#include "quillon/system/actor.hpp"
#include "quillon/system/actordraw.hpp"
#include "quillon/system/actorupdate.hpp"
#include "quillon/system/variables.hpp"
#include "quillon/window.hpp"
#include "quillon/windowname.hpp"
#include "util/camera.hpp"
#include "util/exception.hpp"
#include "util/fps.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"
#include "util/text.hpp"
#include "util/ttf.hpp"

namespace quillon {

bool running = true;
bool GameMain::frameHeld_ = false;

namespace {
void drawOneActor(system::Actor& actor) { system::drawActorInWalk(actor); }
}  // namespace

// The scene's steps are the engine's own; the game's and the shell's are connected by the program's
// entry.
LoopHooks loopHooks = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,       system::updateActor,
                       nullptr, drawOneActor, nullptr, drawOverlay, nullptr, nullptr};

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Kept for the whole run: SDL shows it as the window icon.
SDL_Surface* icon = nullptr;

void loadIcon() {
    const std::string path =
        (std::filesystem::path(resourceFolder()) / "texture" / "nyar32.bmp").string();
    SDL_RWops* const file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return;  // no icon file: the default icon, no message
    icon = SDL_LoadBMP_RW(file, 1);
    if (icon == nullptr) return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon, nullptr);
}

}  // namespace

void GameMain::init() {
    checkResourceFolder();
    checkDisplay();
    HeldStderr libraryMessages;
    // The sound device apart: a machine without one plays silent.
    UTIL_ENFORCE_MSG(SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != -1, videoFailure());
    IMG_Init(IMG_INIT_PNG);

    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Swaps don't wait for the retrace: the frame pacer paces the frames.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 0);

    // TRANSLATORS: the window's title, the game's name.
    setWindowName(translateUtf8("ふかみのやかた"));
    loadIcon();  // SDL takes the icon only before the video mode is set
    openWindow();
    openSound();
    libraryMessages.passOn();

    util::FPS::setUp();
    if (TTF_WasInit() == 0) TTF_Init();
    startFont(resourceFolder() + "/font/" + "Migu-1M-bold.ttf", 24);

    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);

    if (loopHooks.setUp != nullptr) loopHooks.setUp();
}

void GameMain::run() {
    loadFonts();
    if (loopHooks.resetGame != nullptr) loopHooks.resetGame();

    while (pollEvents()) {
        util::Keyboard::sample();
        util::Mouse::advanceFrame();
        completeInput();
        update();
        draw();
        if (loopHooks.afterDraw != nullptr) loopHooks.afterDraw();
        glFinish();
        SDL_GL_SwapBuffers();
        util::FPS::step();
    }
    if (loopHooks.endRun != nullptr) loopHooks.endRun();
}

void GameMain::completeInput() {
    // The window's own keys first: whatever reads the mouse this frame finds the window it ends with.
    changeWindowMode();
    Cursor::followMouse();
    frameHeld_ = loopHooks.controls != nullptr && loopHooks.controls();
    // A held frame reaches neither the game nor its recording: a replay stays in step.
    if (!frameHeld_ && loopHooks.frameInput != nullptr) loopHooks.frameInput();
}

void GameMain::changeWindowMode() {
    util::ButtonState* const keys = util::Keyboard::keys;
    const bool altHeld = keys[SDLK_LALT].pressed || keys[SDLK_RALT].pressed;
    const bool altEnter = altHeld && keys[SDLK_RETURN].pressedThisFrame();
    if (altEnter) {
        // The window's: a menu reading Enter this frame must not take it as well.
        keys[SDLK_RETURN].frames = 2;
    }
    if (keys[SDLK_F11].pressedThisFrame() || altEnter) {
        toggleFullscreen();
    } else if (keys[SDLK_F5].pressedThisFrame()) {
        toggleWindowScale();
    }
}

bool GameMain::pollEvents() {
    SDL_Event event;
    // Drained completely, even after a quit: nothing of this frame's input is left for the next.
    while (SDL_PollEvent(&event) != 0) {
        util::Mouse::handleEvent(event);
        util::Keyboard::handleEvent(event);
        if (loopHooks.handleEvent != nullptr) loopHooks.handleEvent(event);
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_VIDEORESIZE:
            screenWidth = event.resize.w;
            screenHeight = event.resize.h;
            break;
        default:
            break;  // the keyboard is read as a state; its events only latch taps
        }
    }
    if (stopRequested != 0) running = false;
    return running;
}

void GameMain::update() {
    // The same 640 x 480 world area at any window size: origin at the centre, y up, near > far so
    // that depth grows toward the eye.
    util::Camera::lensMode = util::Camera::orthographic;
    const double lens[6] = {-320, 320, -240, 240, 10000, 10};
    std::copy(std::begin(lens), std::end(lens), util::Camera::lens);
    util::Camera::eye[0] = 0;
    util::Camera::eye[1] = 0;
    util::Camera::eye[2] = 1000;
    util::Camera::angleMode = util::Camera::absolute;
    util::Camera::target[0] = 0;
    util::Camera::target[1] = 0;
    util::Camera::target[2] = 0;
    util::Camera::up[0] = 0;
    util::Camera::up[1] = 1;
    util::Camera::up[2] = 0;

    // A held frame keeps the window and the camera but runs nothing of the scene or the game.
    if (frameHeld_) return;
    if (loopHooks.updateActor != nullptr) {
        system::variables.actor.forEach([](system::Actor& actor, int) {
            if (!actor.died) loopHooks.updateActor(actor);
            return 0;
        });
    }
    if (loopHooks.updateGame != nullptr) loopHooks.updateGame();
}

void GameMain::draw() {
    const PictureArea picture = pictureArea();
    const bool bordered = picture.width < screenWidth || picture.height < screenHeight;
    if (bordered) {
        // Black borders around the picture; the picture's own clear below stays inside it.
        glViewport(0, 0, screenWidth, screenHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(picture.left, screenHeight - picture.top - picture.height, picture.width, picture.height);
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(picture.left, screenHeight - picture.top - picture.height, picture.width, picture.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.01f);  // fully transparent sprite pixels are discarded
    glEnable(GL_ALPHA_TEST);
    util::Camera::apply();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Matches the camera's near > far; the depth test itself stays off.
    glDepthFunc(GL_GREATER);
    glClearDepth(0.0);
    glClearColor(0.01f, 0.3f, 0.72f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bordered) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);

    // Slot order: higher slots are drawn over lower ones.
    if (loopHooks.drawActor != nullptr) {
        system::variables.actor.forEach([](system::Actor& actor, int) {
            if (!actor.died) {
                glPushMatrix();
                loopHooks.drawActor(actor);
                glPopMatrix();
            }
            return 0;
        });
    }
    system::endActorWalk();
    if (loopHooks.drawOverScene != nullptr) loopHooks.drawOverScene();
    if (loopHooks.drawOverlay != nullptr) loopHooks.drawOverlay();
}

void GameMain::shutdown() {
    if (loopHooks.tearDown != nullptr) loopHooks.tearDown();
    Mix_CloseAudio();
    Mix_Quit();
    util::Text::closeFont();
    TTF_Quit();
    SDL_Quit();
    if (icon != nullptr) {
        SDL_FreeSurface(icon);
        icon = nullptr;
    }
}

void GameMain::requestStop() noexcept { stopRequested = 1; }

}  // namespace quillon
