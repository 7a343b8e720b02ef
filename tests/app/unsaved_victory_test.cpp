// A cleared game whose record can't be written: the victory stands, its end screen shows, its
// recording is kept, one warning line says why, and the file on the disk stays as it was.
#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/replays/replaysession.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::system::variables;
namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As a full disk does: writes past a few bytes fail (and don't raise SIGXFSZ) while it lives.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class UnsavedVictory : public testsupport::GameTest {
protected:
    void TearDown() override {
        fs::remove_all("replays");
        fs::remove_all("elsewhere");
        std::remove("save.txt");
        GameTest::TearDown();
    }
    // One frame as the loop runs it: input, the replay step, the update.
    void frame() {
        input.nextFrame();
        app::replays::replayStep(game);
        updateGame(game);
    }
};

TEST_F(UnsavedVictory, TheEndScreenShowsTheRecordingIsKeptAndOneLineSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* cause;   // in the warning
        const char* record;  // save.txt afterwards, as before
        bool fullDisk;
    };
    const auto readOnly = [](const char* content) {
        return [content] {
            std::ofstream("save.txt") << content;
            fs::permissions("save.txt", fs::perms(0444));
        };
    };
    const Case cases[] = {
        {"read-only record of an earlier clear", readOnly("gameclear"), "read-only", "gameclear", false},
        {"read-only empty file", readOnly(""), "read-only", "", false},
        {"full disk, no record yet", nullptr, "File too large", "<missing>", true},
        {"full disk, a record already there",
         [] { std::ofstream("save.txt") << "gameclear"; }, "File too large", "gameclear", true},
        {"link into a folder that is gone", [] { fs::create_symlink("elsewhere/save.txt", "save.txt"); },
         "No such file or directory", "<missing>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("replays");
        std::remove("save.txt");
        if (c.before) c.before();
        resetGame(game);
        app::replays::recordGames("replays");
        for (int i = 0; i < 30; ++i) frame();

        game.floor = 10;
        variables.common[CommonSlot::monstersLeft] = std::int32_t{0};
        // Caught in memory: a file would be as full as the disk.
        std::ostringstream captured;
        std::streambuf* const stderrBuffer = std::cerr.rdbuf(captured.rdbuf());
        {
            const std::unique_ptr<FullDisk> full = c.fullDisk ? std::make_unique<FullDisk>() : nullptr;
            EXPECT_NO_THROW(frame());
        }
        std::cerr.rdbuf(stderrBuffer);
        const std::string warnings = captured.str();
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        EXPECT_EQ(warnings.rfind("fukami: warning: the cleared game is not on record: cannot write save.txt: ", 0), 0u)
            << warnings;
        EXPECT_NE(warnings.find(c.cause), std::string::npos) << warnings;
        EXPECT_TRUE(variables.actor[slot::endPicture].visible);
        EXPECT_EQ(variables.actor[slot::endPicture].value, u"gameclear.png");
        EXPECT_EQ(contentOf("save.txt"), c.record);

        // The end screen's Esc begins the next game, and the cleared one is kept.
        for (int i = 0; i < 10; ++i) frame();
        input.tapKey(SDLK_ESCAPE);
        frame();
        frame();
        int kept = 0;
        for (const auto& entry : fs::directory_iterator("replays")) {
            if (entry.path().filename().string().find("-B10F-0.rep") != std::string::npos) ++kept;
        }
        EXPECT_EQ(kept, 1);
        EXPECT_TRUE(fs::exists("replays/last.rep"));
    }
}

}  // namespace
