// Sound effects and music on the real mixer with the dummy audio driver.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include "quillon/resourceloader.hpp"
#include "support/sdl_fixture.hpp"
#include "support/resource_files.hpp"
#include "support/scratch_folder.hpp"

namespace {

// Plays generated WAV files from a scratch resource tree and asks SDL_mixer what is sounding.
// Effects each take a channel of their own, while music has a single stream that a new piece takes
// over. Channels and music are global to the mixer, so both are halted after each test.
class SoundTest : public testsupport::AudioTest {
protected:
    void SetUp() override {
        testsupport::writeWav(tree.resFile("se/long.wav"), 3000);
        testsupport::writeWav(tree.resFile("bgm/a.wav"), 3000);
        testsupport::writeWav(tree.resFile("bgm/b.wav"), 3000);
    }
    void TearDown() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    testsupport::ScratchFolder tree = testsupport::resourceTree();
};

TEST_F(SoundTest, EachPlayTakesAFreeChannelAndAFullMixerDropsTheSound) {
    const quillon::Sound sound{quillon::loadSound(u"long.wav")};
    sound.play();
    sound.play();
    EXPECT_EQ(Mix_Playing(-1), 2) << "the same sound twice overlaps on two channels";
    const int channels = Mix_AllocateChannels(-1);
    // Two channels are already busy, so this fills the rest and asks for three more; with 8
    // channels, six plays succeed and three are dropped.
    for (int i = 2; i < channels + 3; ++i) sound.play();
    EXPECT_EQ(Mix_Playing(-1), channels);
    quillon::Sound{}.play();
}

TEST_F(SoundTest, MusicLoopsReplacesAndStops) {
    const quillon::Music a{quillon::loadMusic(u"a.wav")};
    const quillon::Music b{quillon::loadMusic(u"b.wav")};
    a.stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    a.play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    b.play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Stopping acts on the mixer's one music stream and not on a piece: even an empty Music
    // silences b.
    quillon::Music{}.stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
