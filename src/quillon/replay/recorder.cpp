// The recorder's run-length steps and the playback's walk over them.
#include "quillon/replay/recorder.hpp"

#include <algorithm>

namespace quillon::replay {

namespace {

// The frame count follows the step's n changes of 4 bytes each, so with n = 2 it sits 9 bytes past
// the step's start, low byte first.
void setFrames(std::vector<std::uint8_t>& steps, std::size_t step, std::uint16_t frames) {
    const std::size_t at = step + 1 + 4u * steps[step];
    steps[at] = static_cast<std::uint8_t>(frames);
    steps[at + 1] = static_cast<std::uint8_t>(frames >> 8);
}

std::uint16_t framesOf(const std::vector<std::uint8_t>& steps, std::size_t step) {
    const std::size_t at = step + 1 + 4u * steps[step];
    return static_cast<std::uint16_t>(steps[at] | steps[at + 1] << 8);
}

}  // namespace

Recorder::Recorder(const InputTable& table, const std::size_t capacity) : table_(table), capacity_(std::min(capacity, maxStepsSize)) {
    steps_.reserve(capacity_);
}

void Recorder::begin() {
    steps_.clear();
    last_ = InputRecord();
    beforeLast_ = InputRecord();
    lastStep_ = stepBeforeLast_ = 0;
    frames_ = 0;
    incomplete_ = false;
    lastKept_ = false;
}

bool Recorder::add(const InputRecord& record) {
    lastKept_ = false;
    if (incomplete_) return true;
    // The frames_ > 0 test comes first because framesOf would otherwise read from an empty buffer.
    // A step already at 65535 frames can't count further, so the same input then starts a new
    // step.
    const bool extends = frames_ > 0 && record == last_ && framesOf(steps_, lastStep_) < maxStepFrames;
    // Room is asked for the largest possible step, so appendStep never outgrows the reservation.
    // Extending a step needs no room and goes on in a full buffer.
    if (frames_ >= maxFrames || (!extends && steps_.size() + maxStepBytes > capacity_)) {
        incomplete_ = true;
        return false;
    }
    if (extends) {
        setFrames(steps_, lastStep_, static_cast<std::uint16_t>(framesOf(steps_, lastStep_) + 1));
    } else {
        stepBeforeLast_ = lastStep_;
        lastStep_ = steps_.size();
        appendStep(steps_, table_, last_, record);
    }
    beforeLast_ = last_;
    last_ = record;
    ++frames_;
    lastKept_ = true;
    return true;
}

// Undoes one add at most: a single earlier record and step offset are kept, and lastKept_ blocks a
// second call. A step of 3 frames becomes 2; a step of 1 is cut off.
void Recorder::dropLastFrame() {
    if (!lastKept_) return;
    lastKept_ = false;
    --frames_;
    const std::uint16_t frames = framesOf(steps_, lastStep_);
    if (frames > 1) {
        setFrames(steps_, lastStep_, static_cast<std::uint16_t>(frames - 1));
    } else {
        steps_.resize(lastStep_);
        lastStep_ = stepBeforeLast_;
    }
    last_ = beforeLast_;
}

bool Playback::next(InputRecord& record) {
    if (!cursor_.next(current_)) return false;
    ++played_;
    record = current_;
    return true;
}

}  // namespace quillon::replay
