// Fuzz target: the replay reader on any bytes. A refused file raises ReplayFileError and nothing
// else; an accepted one plays exactly its whole frames, encodes back to the same steps, and a short
// one runs through the game logic as --verify would.
#include <cstdint>
#include <cstdlib>

#include "quillon/replay/recorder.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "app/replays/verify.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillon::replay;
    const InputTable& table = quillon::sortie::controls::recorded;
    Recording recording;
    try {
        recording = parseReplay(data, size, table);
    } catch (const ReplayFileError&) {
        return 0;
    }
    if (recording.wholeFrames > recording.header.frameCount) std::abort();
    if (!recording.truncated && recording.wholeFrames != recording.header.frameCount) std::abort();

    Playback playback(table, recording);
    InputRecord frame;
    while (playback.next(frame)) {
        for (int i = 0; i < table.count; ++i) {
            if (static_cast<int>(frame.value[i]) > 2) std::abort();
        }
    }
    if (playback.played() != recording.wholeFrames) std::abort();

    ReplayHeader header = recording.header;
    header.frameCount = recording.wholeFrames;
    const std::vector<std::uint8_t> image = encodeReplay(header, recording.steps);
    const Recording again = parseReplay(image.data(), image.size(), table);
    if (again.truncated || again.steps != recording.steps) std::abort();

    if (recording.header.logicVersion == quillon::sortie::logicVersion && recording.wholeFrames <= 600) {
        app::replays::verifyRecording(recording);
    }
    return 0;
}
