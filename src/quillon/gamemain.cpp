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

#include "quillon/inputsources.hpp"
#include "quillon/mute.hpp"
#include "quillon/overlay.hpp"
#include "quillon/pause.hpp"
#include "quillon/pausescreen.hpp"
#include "quillon/resource.hpp"
#include "quillon/settings.hpp"
#include "quillon/startupchecks.hpp"
#include "quillon/system/actor.hpp"
#include "quillon/system/actordraw.hpp"
#include "quillon/system/actorupdate.hpp"
#include "quillon/system/variables.hpp"
#include "util/camera.hpp"
#include "util/exception.hpp"
#include "util/fps.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"
#include "util/text.hpp"
#include "util/ttf.hpp"

namespace quillon {

int screenWidth = 640;
int screenHeight = 480;
int windowScale = 1;
bool running = true;
util::SDLTTFText* mainFont = nullptr;
util::SDLTTFText* dataFont = nullptr;

namespace {
void drawOneActor(system::Actor& actor) { system::drawActorInWalk(actor); }
}  // namespace

// The scene's steps are the engine's own; the game's are connected by the program's entry.
GameHooks gameHooks = {nullptr, system::updateActor, nullptr, drawOneActor, drawOverlay, nullptr, nullptr, nullptr};

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Kept for the whole run: SDL shows it as the window icon.
SDL_Surface* icon = nullptr;

// The real GPU may lack a 32-bit depth buffer; the depth test is never used, so less will do.
constexpr std::initializer_list<int> depthSizesToTry = {32, 24, 16};

void loadIcon() {
    const std::string path =
        (std::filesystem::path("..") / "res" / "texture" / "nyar32.bmp").string();
    SDL_RWops* const file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return;  // no icon file: the default icon, no message
    icon = SDL_LoadBMP_RW(file, 1);
    if (icon == nullptr) return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon, nullptr);
}

}  // namespace

SDL_Surface* GameMain::openVideoMode(const int width, const int height,
                                     const std::initializer_list<int> depthSizes) {
    for (const int depth : depthSizes) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        if (SDL_Surface* const surface = SDL_SetVideoMode(width, height, 32, SDL_OPENGL)) {
            return surface;
        }
    }
    return nullptr;
}

void GameMain::init() {
    screenWidth = 640;
    screenHeight = 480;
    checkDisplay();
    HeldStderr libraryMessages;
    UTIL_ENFORCE_MSG(SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != -1,
                     videoFailure("Enforcement failed"));
    IMG_Init(IMG_INIT_PNG);

    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Swaps don't wait for the retrace: the frame pacer paces the frames.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 0);

    SDL_WM_SetCaption("ふかみのやかた", nullptr);
    loadIcon();  // SDL takes the icon only before the video mode is set
    UTIL_ENFORCE_MSG(openVideoMode(screenWidth, screenHeight, depthSizesToTry) != nullptr,
                     videoFailure("Enforcement failed"));

    UTIL_ENFORCE_MSG((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, audioFailure("音声の初期化に失敗", Mix_GetError()));
    UTIL_ENFORCE_MSG(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0, audioFailure("音声の初期化に失敗２", Mix_GetError()));
    libraryMessages.passOn();

    util::FPS::setUp();
    if (TTF_WasInit() == 0) TTF_Init();
    util::Text::setFont(std::string("../res/font/") + "Migu-1M-bold.ttf", 24);

    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);

    // The player's choices, beside save.txt; a missing file means the defaults.
    Settings::load();
    Mute::load();
    InputSources::setUp();
}

void GameMain::run() {
    mainFont = &Resource::instance().font(u"main");
    // Rendered now, once, so that showing kana later needs no glyph rendering.
    mainFont->preload(preloadCharacters);
    dataFont = &Resource::instance().font(u"data");
    if (gameHooks.resetGame != nullptr) gameHooks.resetGame();

    while (pollEvents()) {
        util::Keyboard::sample();
        util::Mouse::advanceFrame();
        completeInput();
        update();
        draw();
        if (gameHooks.afterDraw != nullptr) gameHooks.afterDraw();
        glFinish();
        SDL_GL_SwapBuffers();
        util::FPS::step();
    }
    if (gameHooks.endRun != nullptr) gameHooks.endRun();
}

void GameMain::completeInput() {
    // The one step where every source besides the keyboard and mouse writes the input state;
    // everything after it, the game included, reads one record and never asks its source.
    InputSources::apply();
    // The player's controls around the play: M, and P or Esc with the pause screen's keys.
    Mute::step();
    Pause::step();
    // A paused frame reaches neither the game nor its recording: a replay stays in step.
    if (!Pause::holdsFrame() && gameHooks.frameInput != nullptr) gameHooks.frameInput();
}

bool GameMain::pollEvents() {
    SDL_Event event;
    // Drained completely, even after a quit: nothing of this frame's input is left for the next.
    while (SDL_PollEvent(&event) != 0) {
        util::Mouse::handleEvent(event);
        InputSources::handleEvent(event);
        Pause::handleEvent(event);
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_VIDEORESIZE:
            screenWidth = event.resize.w;
            screenHeight = event.resize.h;
            break;
        default:
            break;  // the keyboard is read as a state, not from events
        }
    }
    if (stopRequested != 0) running = false;
    return running;
}

void GameMain::update() {
    if (util::Keyboard::keys[SDLK_F5].pressedThisFrame()) {
        windowScale = windowScale == 1 ? 2 : 1;
        screenWidth = 640 * windowScale;
        screenHeight = 480 * windowScale;
        // SDL leaves the GL viewport alone; draw() sets it from the new size in this same frame.
        UTIL_ENFORCE_MSG(openVideoMode(screenWidth, screenHeight, depthSizesToTry) != nullptr,
                         videoFailure("Enforcement failed"));
    }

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

    // A paused frame keeps the window and the camera but runs nothing of the scene or the game.
    if (Pause::holdsFrame()) return;
    if (gameHooks.updateActor != nullptr) {
        system::variables.actor.forEach([](system::Actor& actor, int) {
            if (!actor.died) gameHooks.updateActor(actor);
            return 0;
        });
    }
    if (gameHooks.updateGame != nullptr) gameHooks.updateGame();
}

void GameMain::draw() {
    glViewport(0, 0, screenWidth, screenHeight);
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
    glDisable(GL_DEPTH_TEST);

    // Slot order: higher slots are drawn over lower ones.
    if (gameHooks.drawActor != nullptr) {
        system::variables.actor.forEach([](system::Actor& actor, int) {
            if (!actor.died) {
                glPushMatrix();
                gameHooks.drawActor(actor);
                glPopMatrix();
            }
            return 0;
        });
    }
    system::endActorWalk();
    drawMuteIcon();
    if (Pause::paused()) drawPauseScreen();
    if (gameHooks.drawOverlay != nullptr) gameHooks.drawOverlay();
}

void GameMain::shutdown() {
    InputSources::shutdown();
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
