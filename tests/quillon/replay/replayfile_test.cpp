// The replay file and the recorder: round trips, run lengths, the full buffer, and broken files.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include <functional>
#include <string>
#include <vector>

#include "quillon/replay/recorder.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/window.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace {

using namespace quillon::replay;

// Frames built by hand go through Recorder, encodeReplay, parseReplay and Playback, and what comes
// out is compared with what went in. imageOf covers the way to bytes, parse and playAll the way
// back, so a round trip needs both halves to agree. The tests of broken and cut files start from
// the same good image and change bytes or length. The tests share one table of three inputs, and
// the values of a record follow its order.
constexpr InputSource sources[] = {
    {InputSource::Kind::key, SDLK_w},
    {InputSource::Kind::key, SDLK_ESCAPE},
    {InputSource::Kind::button, SDL_BUTTON_LEFT},
};
// The count has to follow the length of sources; a new source also needs its own value in frame
// and in the sample frames.
constexpr InputTable table = {sources, 3};

// value[i] belongs to sources[i], so the arguments come in table order. The position is narrowed
// to 16 bits, which limits x and y to -32768..32767.
InputRecord frame(ButtonValue w, ButtonValue esc, ButtonValue left, int x, int y) {
    InputRecord r;
    r.value[0] = w;
    r.value[1] = esc;
    r.value[2] = left;
    r.x = static_cast<std::int16_t>(x);
    r.y = static_cast<std::int16_t>(y);
    return r;
}

// The number of frames returned is the number Playback could deliver before next gave false, which
// lets the truncation test compare it with the parser's own count.
std::vector<InputRecord> playAll(const Recording& recording) {
    Playback playback(table, recording);
    std::vector<InputRecord> frames;
    InputRecord r;
    while (playback.next(r)) frames.push_back(r);
    return frames;
}

// The game's bits of the flags word, whatever they mean: version 1 holds the first, version 2 both.
constexpr std::uint16_t gameBit0 = 1;
constexpr std::uint16_t gameBit3 = 8;

ReplayHeader headerWith(const std::uint16_t flags, const std::uint16_t gameFlags) {
    ReplayHeader header;
    header.flags = flags;
    header.gameFlags = gameFlags;
    return header;
}

// The header is completed only after all frames are in, because its frame count comes from the
// recorder. The version stays at the header's default here; the version test sets it itself.
std::vector<std::uint8_t> imageOf(const std::vector<InputRecord>& frames, std::uint16_t flags = 0,
                                  std::uint16_t gameFlags = 0) {
    // 65536 bytes must hold every step of the frames given, since the result of add is not looked
    // at below and a refused frame would simply be absent from the image.
    Recorder recorder(table, 1 << 16);
    recorder.begin();
    for (const InputRecord& f : frames) recorder.add(f);
    ReplayHeader header = headerWith(flags, gameFlags);
    header.logicVersion = 7;
    // The four bytes all differ and the top bit is set, so a swapped byte or a narrowed value
    // would show up in the round trip.
    header.seed = 0xdeadbeef;
    header.frameCount = recorder.frames();
    return encodeReplay(header, recorder.steps());
}

Recording parse(const std::vector<std::uint8_t>& image) { return parseReplay(image.data(), image.size(), table); }

// Each frame differs from the one before it in a value or in the position, so none of the six
// merely lengthens a run. The third changes only x, from 10 to 11, while the left button stays
// pressedNow, and the fourth turns that press into held.
const std::vector<InputRecord> someFrames = {
    frame(ButtonValue::up, ButtonValue::up, ButtonValue::up, 10, 20),
    frame(ButtonValue::held, ButtonValue::up, ButtonValue::pressedNow, 10, 20),
    frame(ButtonValue::held, ButtonValue::up, ButtonValue::pressedNow, 11, 20),  // clicked again while down
    frame(ButtonValue::held, ButtonValue::up, ButtonValue::held, 639, 479),
    frame(ButtonValue::up, ButtonValue::pressedNow, ButtonValue::up, 639, 479),
    frame(ButtonValue::up, ButtonValue::up, ButtonValue::up, 639, 479),
};

TEST(ReplayFile, RoundTripKeepsHeaderAndEveryFrame) {
    const Recording r = parse(imageOf(someFrames, ReplayHeader::incomplete, gameBit0));
    EXPECT_EQ(r.header.logicVersion, 7u);
    EXPECT_EQ(r.header.seed, 0xdeadbeefu);
    EXPECT_EQ(r.header.flags, ReplayHeader::incomplete);
    EXPECT_EQ(r.header.gameFlags, gameBit0) << "the game's bits come back as its own word";
    EXPECT_EQ(r.header.frameCount, someFrames.size());
    // The incomplete flag belongs to the recording and truncated to the bytes that were read, so
    // the first can be set while the second is clear.
    EXPECT_FALSE(r.truncated);
    EXPECT_EQ(playAll(r), someFrames);
}

TEST(ReplayFile, AFileTakesTheOldestVersionThatHoldsItsFlags) {
    struct Case {
        std::uint16_t flags;
        std::uint16_t gameFlags;
        std::uint16_t version;
    };
    // The first two cases stay at version 1 although the second sets two replay flags and a game
    // bit. Only gameBit3 asks for version 2, alone or together with gameBit0.
    const Case cases[] = {
        {0, 0, 1},
        {ReplayHeader::incomplete | ReplayHeader::continuesPrevious, gameBit0, 1},
        {0, gameBit3, 2},
        {0, gameBit3 | gameBit0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(versionFor(headerWith(c.flags, c.gameFlags)), c.version) << c.flags << " " << c.gameFlags;
        Recording r = parse(imageOf(someFrames, c.flags, c.gameFlags));
        // The version must be chosen from the flags before encoding; the second parse then shows
        // that a file written at that version still holds all its flags and frames.
        r.header.version = versionFor(r.header);
        r = parse(encodeReplay(r.header, r.steps));
        EXPECT_EQ(r.header.version, c.version);
        EXPECT_EQ(r.header.flags, c.flags);
        EXPECT_EQ(r.header.gameFlags, c.gameFlags);
        EXPECT_EQ(playAll(r), someFrames);
    }
}

TEST(ReplayFile, LongStillStretchesSplitIntoStepsOfAtMost65535Frames) {
    // 70000 frames are more than a 16-bit count can hold: the stretch becomes 65535 frames and
    // then 4465. The frame added after it ends the run with a change.
    std::vector<InputRecord> frames(70000, frame(ButtonValue::held, ButtonValue::up, ButtonValue::up, 5, 5));
    frames.push_back(frame(ButtonValue::up, ButtonValue::up, ButtonValue::up, 5, 5));
    const std::vector<std::uint8_t> image = imageOf(frames);
    // Two steps of one frame count each for the still stretch, one for the release.
    EXPECT_LT(image.size(), headerSize + 3 * maxStepBytes + checksumSize);
    EXPECT_EQ(playAll(parse(image)), frames);
}

TEST(Recorder, DropLastFrameTakesBackOneFrameWhetherItExtendedAStepOrBeganOne) {
    Recorder recorder(table, 4096);
    recorder.begin();
    for (const InputRecord& f : someFrames) recorder.add(f);
    recorder.add(someFrames.back());  // extends the last step
    recorder.dropLastFrame();
    // The count must still be six after this call. Taking back a second frame would leave five and
    // lose the last of someFrames.
    recorder.dropLastFrame();  // only one frame can be taken back
    EXPECT_EQ(recorder.frames(), someFrames.size());
    Recording r;
    // The recording is put together by hand from the recorder's steps, so this test depends on
    // neither the encoder nor the parser.
    r.header.frameCount = recorder.frames();
    r.steps = recorder.steps();
    EXPECT_EQ(playAll(r), someFrames);

    recorder.add(frame(ButtonValue::held, ButtonValue::held, ButtonValue::held, 1, 1));  // begins a step
    recorder.dropLastFrame();
    // After the drop the recorder has to compare with the frame before the dropped one. If it
    // still compared with the dropped frame, this add would write changes against a state that
    // playback never reaches.
    recorder.add(someFrames.back());
    // Only the steps are renewed. The header still says six frames while seven are expected back,
    // so playback follows the steps and not that count.
    r.steps = recorder.steps();
    std::vector<InputRecord> expected = someFrames;
    expected.push_back(someFrames.back());
    EXPECT_EQ(playAll(r), expected);
    EXPECT_EQ(recorder.last(), someFrames.back());
}

TEST(Recorder, AFullBufferStopsTheRecordingOnceAndMarksItIncomplete) {
    // Room for two steps of the largest size. The position moves in each frame below, so the run
    // cannot be stored as one long step and the ten frames overflow the buffer.
    Recorder recorder(table, 2 * maxStepBytes);
    recorder.begin();
    std::vector<bool> kept;
    for (int i = 0; i < 10; ++i) kept.push_back(recorder.add(frame(ButtonValue::up, ButtonValue::up, ButtonValue::up, i, i)));
    EXPECT_TRUE(recorder.incomplete());
    // add gives false only for the frame that finds the buffer full; the calls after it give true
    // although the recording has stopped. A caller can therefore warn on false without keeping a
    // flag, but must ask incomplete() to know the state.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), false), 1) << "one warning, not one per frame";
    EXPECT_LE(recorder.steps().size(), 2 * maxStepBytes);
    const std::uint32_t frames = recorder.frames();
    EXPECT_GE(frames, 1u);
    // A new game starts with room again.
    recorder.begin();
    EXPECT_FALSE(recorder.incomplete());
    EXPECT_TRUE(recorder.add(someFrames[0]));
}

TEST(InputRecord, ApplyReadsBackAsCapturedAndLeavesOtherKeysAlone) {
    // Keyboard and mouse state is global, so whatever earlier tests left there is cleared first.
    for (auto& key : util::Keyboard::keys) key = {false, 0};
    for (auto& button : util::Mouse::buttons) button = {false, 100};
    // F5 is not in the table. It is set down with a count that reads as pressed this frame, and it
    // must still read so after the twelve calls of applyInput in the loop.
    util::Keyboard::keys[SDLK_F5] = {true, 1};
    // Records hold the position in unscaled pixels and the mouse holds it in window pixels. At
    // scale 2 an x of 639 is applied as 1278 and captured as 639 again.
    for (const int scale : {1, 2}) {
        quillon::windowScale = scale;
        for (const InputRecord& f : someFrames) {
            applyInput(table, f);
            EXPECT_EQ(captureInput(table), f);
        }
    }
    EXPECT_EQ(util::Mouse::x, 639 * 2);
    // The scale is global too and goes back to 1 for the checks below and the tests that follow.
    quillon::windowScale = 1;
    EXPECT_TRUE(util::Keyboard::keys[SDLK_F5].pressedThisFrame());
    // Held after a live "up": down, but not pressed this frame.
    applyInput(table, frame(ButtonValue::up, ButtonValue::up, ButtonValue::up, 0, 0));
    applyInput(table, frame(ButtonValue::held, ButtonValue::held, ButtonValue::held, 0, 0));
    // Mouse buttons are indexed from 0 while SDL counts them from 1, so SDL_BUTTON_LEFT is entry
    // 0.
    EXPECT_TRUE(util::Mouse::buttons[0].pressed);
    EXPECT_FALSE(util::Mouse::buttons[0].pressedThisFrame());
}

// Every broken file is refused with one line that says what is wrong.
struct Broken {
    const char* name;
    // Edits a copy of the good image in place and may also change its length.
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    // A part of the expected message, not the whole of it.
    const char* message;
};

// Writes the low byte first, as the file stores its 16-bit numbers: 0x80 becomes 80 00. Both at
// and at + 1 must lie inside b, as nothing here checks them.
void setU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(ReplayFile, BrokenFilesAreRefusedWithOneLineSayingWhy) {
    // The first step of someFrames: count byte, then changes of code and value.
    constexpr std::size_t firstCode = headerSize + 1;
    // Most cases leave the checksum as it was and still expect their own message, so the parser
    // has to judge header and steps before the checksum. The flipped input bit leaves a value the
    // parser accepts, and only the checksum reveals it. A step is a count byte, four bytes for
    // each change and a 16-bit number of frames; with two changes that number sits at headerSize +
    // 9. Bytes 16 to 19 hold the frame count, so 0xffff at 18 fills its upper half.
    const Broken table_[] = {
        {"empty", [](auto& b) { b.clear(); }, "wrong magic number"},
        {"other magic", [](auto& b) { b[0] = 'X'; }, "wrong magic number"},
        {"header cut", [](auto& b) { b.resize(12); }, "truncated inside the header"},
        {"newer format", [](auto& b) { setU16(b, 4, 3); }, "replay format version 3 is newer than this program's (2)"},
        {"format 0", [](auto& b) { setU16(b, 4, 0); }, "version 0"},
        {"unknown flag", [](auto& b) { setU16(b, 6, 0x80); }, "unknown flags 128"},
        {"a game flag of version 2 in version 1", [](auto& b) { setU16(b, 4, 1); setU16(b, 6, gameBit3); },
         "unknown flags 8 in the header of a version 1 recording"},
        {"absurd frame count", [](auto& b) { setU16(b, 18, 0xffff); }, "absurd frame count"},
        {"steps beyond the frame count", [](auto& b) { setU16(b, 16, 1); setU16(b, 18, 0); setU16(b, headerSize + 1 + 4u * b[headerSize], 2); }, "more frames than the header's 1"},
        {"bad checksum", [](auto& b) { b.back() ^= 1; }, "bad checksum"},
        {"flipped input bit", [](auto& b) { b[headerSize + 3] ^= 0x40; }, "bad checksum"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "goes on 1 bytes past its checksum"},
        {"key outside the table", [](auto& b) { setU16(b, firstCode, SDLK_F5); }, "input code 286 is not a recorded key or button"},
        {"button outside the table", [](auto& b) { setU16(b, firstCode, buttonCode + 2); }, "input code 4098"},
        {"key value 3", [](auto& b) { b[headerSize] = 1; setU16(b, firstCode, SDLK_w); setU16(b, firstCode + 2, 3); }, "value 3 of input code 119"},
        {"step of no frames", [](auto& b) { setU16(b, headerSize + 1 + 4u * b[headerSize], 0); }, "a step of 0 frames"},
    };
    const std::vector<std::uint8_t> good = imageOf(someFrames);
    for (const Broken& c : table_) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image = good;
        c.spoil(image);
        try {
            parse(image);
            // ADD_FAILURE lets the loop go on, so one accepted file does not hide the results of
            // the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const ReplayFileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(ReplayFile, ATruncatedFileKeepsItsWholeFramesAndSaysSo) {
    const std::vector<std::uint8_t> good = imageOf(someFrames);
    // Every cut from the bare header up to one missing byte is tried. A cut inside the header is
    // refused with an exception instead, as the broken-file cases show.
    for (std::size_t size = headerSize; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        const Recording r = parseReplay(good.data(), size, table);
        // This holds even where only part of the checksum is gone and all the steps are there.
        EXPECT_TRUE(r.truncated);
        const std::vector<InputRecord> played = playAll(r);
        EXPECT_EQ(played.size(), r.wholeFrames);
        // std::equal below reads as many elements of someFrames as were played, so a longer result
        // has to end the test before it runs past the end.
        ASSERT_LE(played.size(), someFrames.size());
        EXPECT_TRUE(std::equal(played.begin(), played.end(), someFrames.begin()));
    }
    // Only the checksum missing: every frame is there.
    EXPECT_EQ(parseReplay(good.data(), good.size() - 1, table).wholeFrames, someFrames.size());
}

}  // namespace
