// The replay file: header, the input changes frame by frame, checksum; reading checks every byte.
//
// Little-endian throughout:
//   offset 0   4 bytes  magic "FKRP"
//          4   u16      format version (1 or 2)
//          6   u16      flags: bit 1 incomplete (the game went on after the recording ran full), bit 2
//                       the first frame is the one whose update ended the previous game and began
//                       this one; bits 0 and 3 the game's own (ReplayHeader::gameFlags), which
//                       format version 1 holds in bit 0 only
//          8   u32      game-logic version of the program that recorded it
//         12   u32      seed of the program-wide generator for this game
//         16   u32      frame count
//         20   steps    until they cover the frame count, each:
//                         u8 n, then n changes (u16 code, i16 value), then u16 frames (1 or more):
//                         the input changed as listed and then stayed so for that many frames
//        end   u32      CRC-32 of every byte before it
// Codes: a key symbol (below 0x1000), 0x1000 + a mouse button number, 0x2000 mouse x, 0x2001 mouse y.
// Key and button values: 0 up, 1 held, 2 pressed this frame; mouse values in 640 x 480 pixels.
// A file is written with the oldest version that holds its flags (versionFor), so that a game that
// sets no flag of version 2 makes the same file as a version 1 program did, which older programs read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quillon/input/inputrecord.hpp"
#include "util/exception.hpp"

namespace quillon::replay {

// A recording is a sequence of the frame's input records.
using input::ButtonValue;
using input::InputRecord;
using input::InputSource;
using input::InputTable;

inline constexpr char magic[4] = {'F', 'K', 'R', 'P'};
inline constexpr std::uint16_t formatVersion = 2;
inline constexpr std::size_t headerSize = 20;
inline constexpr std::size_t checksumSize = 4;
// Four hours at 60 frames per second; a header claiming more is not a recording.
inline constexpr std::uint32_t maxFrames = 4 * 60 * 60 * 60;
inline constexpr std::uint16_t maxStepFrames = 0xffff;
// One step holding a change of every source and both axes.
inline constexpr std::size_t maxStepBytes = 1 + (InputTable::capacity + 2) * 4 + 2;
// The steps of one recording fill at most this much (the recorder's room); a larger file is no
// recording and is refused before it is read.
inline constexpr std::size_t maxStepsSize = 8u << 20;
inline constexpr std::size_t maxFileSize = headerSize + maxStepsSize + checksumSize;

inline constexpr std::uint16_t buttonCode = 0x1000;
inline constexpr std::uint16_t mouseXCode = 0x2000;
inline constexpr std::uint16_t mouseYCode = 0x2001;

// A file that is not a usable recording; the message is one line naming what is wrong.
class ReplayFileError : public util::Exception {
public:
    using util::Exception::Exception;
};

struct ReplayHeader {
    // The recording's own flags; the others of the word are the game's, carried in gameFlags.
    enum Flag : std::uint16_t { incomplete = 2, continuesPrevious = 4 };
    static constexpr std::uint16_t ownFlags = incomplete | continuesPrevious;
    // The bits of the word the game may use in each format version, whatever they mean to it.
    static constexpr std::uint16_t gameFlagsOfVersion1 = 1;
    static constexpr std::uint16_t gameFlagsOfVersion2 = 1 | 8;
    std::uint16_t version = formatVersion;
    std::uint16_t flags = 0;      // of Flag
    std::uint16_t gameFlags = 0;  // the game's word, never read here
    std::uint32_t logicVersion = 0;
    std::uint32_t seed = 0;
    std::uint32_t frameCount = 0;
};

struct Recording {
    ReplayHeader header;
    std::vector<std::uint8_t> steps;  // the steps of the whole frames only
    std::uint32_t wholeFrames = 0;    // frames the steps cover: frameCount unless truncated
    bool truncated = false;
};

// The oldest format version whose header holds the header's flags and game flags.
std::uint16_t versionFor(const ReplayHeader& header);

// Appends the step that changes `before` into `after` and holds it for one frame.
void appendStep(std::vector<std::uint8_t>& steps, const InputTable& table, const InputRecord& before,
                const InputRecord& after);

// Checks a whole file image against the table; a truncated file keeps its whole frames and says so
// in `truncated`. Everything else that is wrong raises ReplayFileError.
Recording parseReplay(const std::uint8_t* data, std::size_t size, const InputTable& table);
// The file at path, read and checked. Anything but a regular file (a folder, a FIFO, a device) and a
// file over maxFileSize are refused without reading them, and a FIFO without waiting for a writer.
// Every refusal is a ReplayFileError of one line that begins with the path.
Recording readReplay(const std::string& path, const InputTable& table);

// The file image of a recording (header, steps, checksum).
std::vector<std::uint8_t> encodeReplay(const ReplayHeader& header, const std::vector<std::uint8_t>& steps);

// Walks the steps of a checked recording, one frame at a time.
class StepCursor {
public:
    StepCursor(const InputTable& table, const std::vector<std::uint8_t>& steps) : table_(table), steps_(steps) {}
    // The next frame's input into record (which holds the previous frame's); false after the last.
    bool next(InputRecord& record);

private:
    const InputTable& table_;
    const std::vector<std::uint8_t>& steps_;
    std::size_t offset_ = 0;
    std::uint32_t framesLeft_ = 0;
};

}  // namespace quillon::replay
