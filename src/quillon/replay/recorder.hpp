// Records a game's input frame by frame into a buffer reserved once, so that steady play allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quillon/input/inputrecord.hpp"
#include "quillon/replay/replayfile.hpp"

namespace quillon::replay {

class Recorder {
public:
    // Room for hours of play with the mouse moving every frame (about 11 bytes a frame); the frame
    // count is bounded by maxFrames as well. More than maxStepsSize is never taken: the reader would
    // refuse the file.
    static constexpr std::size_t defaultCapacity = maxStepsSize;

    explicit Recorder(const InputTable& table, std::size_t capacity = defaultCapacity);

    // Starts a new game's recording; keeps the reserved room.
    void begin();
    // Adds one frame. When the room or maxFrames is used up the recording stops growing and is
    // incomplete; false is returned once, for the first frame that did not fit.
    bool add(const InputRecord& record);
    // Takes back the last frame added (the frame that left the game), if it was kept.
    void dropLastFrame();

    std::uint32_t frames() const { return frames_; }
    const InputRecord& last() const { return last_; }  // the last frame kept
    bool incomplete() const { return incomplete_; }
    const std::vector<std::uint8_t>& steps() const { return steps_; }

private:
    const InputTable& table_;
    std::size_t capacity_;
    std::vector<std::uint8_t> steps_;
    InputRecord last_;                   // the input of the last frame kept
    InputRecord beforeLast_;             // and of the frame before it, for dropLastFrame
    std::size_t lastStep_ = 0;           // offset of the last step
    std::size_t stepBeforeLast_ = 0;
    std::uint32_t frames_ = 0;
    bool incomplete_ = false;
    bool lastKept_ = false;
};

// Plays a checked recording back: the input of each frame in turn.
class Playback {
public:
    Playback(const InputTable& table, const Recording& recording)
        : recording_(recording), cursor_(table, recording_.steps) {}
    Playback(const Playback&) = delete;  // the cursor walks this object's own copy
    Playback& operator=(const Playback&) = delete;

    // The next frame's input; false once every whole frame was played.
    bool next(InputRecord& record);
    std::uint32_t played() const { return played_; }
    const Recording& recording() const { return recording_; }

private:
    Recording recording_;
    StepCursor cursor_;
    InputRecord current_;
    std::uint32_t played_ = 0;
};

}  // namespace quillon::replay
