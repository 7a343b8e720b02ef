// The replay file: step encoding, the checked reader, the file image with its checksum.
#include "quillon/replay/replayfile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillon::replay {

namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 864000 (0x000D2F00) is written as the bytes 00 2F 0D 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Reads two bytes without a bounds check; the caller makes sure they exist.
std::uint16_t getU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t getU32(const std::uint8_t* p) {
    return getU16(p) | static_cast<std::uint32_t>(getU16(p + 2)) << 16;
}

// Buttons are shifted by 0x1000 to keep them apart from key symbols: button 3 becomes 0x1003.
std::uint16_t codeOf(const InputSource& source) {
    return static_cast<std::uint16_t>(source.kind == InputSource::Kind::key ? source.code
                                                                            : buttonCode + source.code);
}

// The table position of a key or button code, -1 for the mouse axes, -2 when it is in no table.
int indexOf(const InputTable& table, std::uint16_t code) {
    if (code == mouseXCode || code == mouseYCode) return -1;
    for (int i = 0; i < table.count; ++i) {
        if (codeOf(table.sources[i]) == code) return i;
    }
    return -2;
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// Applies one change; the code and value have been checked.
void applyChange(const InputTable& table, InputRecord& record, std::uint16_t code, std::int16_t value) {
    if (code == mouseXCode) {
        record.x = value;
    } else if (code == mouseYCode) {
        record.y = value;
    } else {
        // indexOf must give a real position here. Its -2 for an unlisted code would index before
        // the array, which is why parseReplay refuses such codes first.
        record.value[indexOf(table, code)] = static_cast<ButtonValue>(value);
    }
}

// The file and line recorded are those of this helper, so the message alone tells one refusal from
// another.
[[noreturn]] void bad(const std::string& what) { throw ReplayFileError(what, __FILE__, __LINE__); }

// The bits of the flags word a header of that format version may carry.
std::uint16_t flagsOf(const std::uint16_t version) {
    // Gives 7 for version 1 (own bits 2 and 4, game bit 1) and 15 from version 2 on, where the
    // game also has bit 8.
    return ReplayHeader::ownFlags |
           (version < 2 ? ReplayHeader::gameFlagsOfVersion1 : ReplayHeader::gameFlagsOfVersion2);
}

std::uint16_t flagsWord(const ReplayHeader& header) {
    return static_cast<std::uint16_t>(header.flags | header.gameFlags);
}

}  // namespace

void appendStep(std::vector<std::uint8_t>& steps, const InputTable& table, const InputRecord& before,
                const InputRecord& after) {
    // The count isn't known until the changes are written, so a 0 holds its place. It is kept as
    // an index because push_back may move the buffer.
    const std::size_t countAt = steps.size();
    steps.push_back(0);
    std::uint8_t count = 0;
    const auto change = [&](std::uint16_t code, std::int16_t value) {
        putU16(steps, code);
        putU16(steps, static_cast<std::uint16_t>(value));
        ++count;
    };
    // Table order, then x, then y. The count is a single byte, so the table's sources and the two
    // axes together must not exceed 255.
    for (int i = 0; i < table.count; ++i) {
        if (after.value[i] != before.value[i]) change(codeOf(table.sources[i]), static_cast<std::int16_t>(after.value[i]));
    }
    if (after.x != before.x) change(mouseXCode, after.x);
    if (after.y != before.y) change(mouseYCode, after.y);
    steps[countAt] = count;
    // A new step holds for one frame; the recorder raises this number while the input stays the
    // same. One changed key thus makes a step of 1 + 4 + 2 = 7 bytes, and no change at all makes
    // one of 3.
    putU16(steps, 1);
}

// Flags 2 | 1 fit the version 1 mask of 7 and give 1; a game flag of 8 falls outside it and gives
// 2.
std::uint16_t versionFor(const ReplayHeader& header) { return (flagsWord(header) & ~flagsOf(1)) != 0 ? 2 : 1; }

Recording parseReplay(const std::uint8_t* const data, const std::size_t size, const InputTable& table) {
    if (size < sizeof magic || std::memcmp(data, magic, sizeof magic) != 0) bad("not a replay file (wrong magic number)");
    // Must come before the fixed-offset reads below, which check no bounds themselves.
    if (size < headerSize) bad("truncated inside the header (" + std::to_string(size) + " bytes)");
    Recording recording;
    ReplayHeader& header = recording.header;
    header.version = getU16(data + 4);
    const std::uint16_t flags = getU16(data + 6);
    header.flags = flags & ReplayHeader::ownFlags;
    header.gameFlags = flags & ~ReplayHeader::ownFlags;
    header.logicVersion = getU32(data + 8);
    header.seed = getU32(data + 12);
    header.frameCount = getU32(data + 16);
    // Tested ahead of the flags, so that a newer file is reported as newer and not as one with
    // unknown flags.
    if (header.version > formatVersion) {
        bad("replay format version " + std::to_string(header.version) + " is newer than this program's (" +
            std::to_string(formatVersion) + ")");
    }
    if (header.version == 0) bad("replay format version 0 does not exist");
    if ((flags & ~flagsOf(header.version)) != 0) {
        bad("unknown flags " + std::to_string(flags) + " in the header of a version " +
            std::to_string(header.version) + " recording");
    }
    if (header.frameCount > maxFrames) {
        bad("absurd frame count " + std::to_string(header.frameCount) + " (at most " + std::to_string(maxFrames) + ")");
    }

    // Steps until they cover the frame count; a step cut short ends the whole frames.
    std::size_t offset = headerSize;
    std::uint64_t frames = 0;
    while (frames < header.frameCount) {
        const std::size_t start = offset;
        // Both breaks leave offset at the start of the incomplete step, so neither its bytes nor
        // its frames are counted. A step with n = 2 needs 1 + 8 + 2 = 11 bytes.
        if (offset + 1 > size) break;
        const std::uint8_t n = data[offset];
        if (offset + 1 + 4u * n + 2 > size) break;
        offset += 1;
        for (int i = 0; i < n; ++i, offset += 4) {
            const std::uint16_t code = getU16(data + offset);
            const auto value = static_cast<std::int16_t>(getU16(data + offset + 2));
            const int index = indexOf(table, code);
            // A mouse axis gives -1 and passes both tests, as any 16-bit value is accepted for it.
            if (index == -2) bad("input code " + std::to_string(code) + " is not a recorded key or button");
            if (index >= 0 && (value < 0 || value > 2)) {
                bad("value " + std::to_string(value) + " of input code " + std::to_string(code) + " is not 0, 1 or 2");
            }
        }
        const std::uint16_t stepFrames = getU16(data + offset);
        offset += 2;
        // StepCursor counts a step's frames down after loading it, and a 0 there would wrap around
        // to over four billion frames.
        if (stepFrames == 0) bad("a step of 0 frames at byte " + std::to_string(start));
        frames += stepFrames;
        // Steps must end exactly on the header's count: with a count of 10, two steps of 6 frames
        // are refused at the second.
        if (frames > header.frameCount) {
            bad("the steps hold more frames than the header's " + std::to_string(header.frameCount));
        }
        // The step is copied as it stands, and not before all its checks have passed, so
        // StepCursor can walk the result without checking again.
        recording.steps.insert(recording.steps.end(), data + start, data + offset);
    }
    recording.wholeFrames = static_cast<std::uint32_t>(frames);
    // A file can be cut inside its checksum while all its frames are there; it still counts as
    // truncated, with wholeFrames equal to frameCount. The checksum of a truncated file isn't
    // compared. With a frame count of 0 the loop above never runs and the checksum is expected
    // right after the header.
    if (frames < header.frameCount || offset + checksumSize > size) {
        recording.truncated = true;
        return recording;
    }
    if (offset + checksumSize < size) {
        bad("the file goes on " + std::to_string(size - offset - checksumSize) + " bytes past its checksum");
    }
    // Compared last, so damage that breaks the structure gets its more exact message first.
    if (getU32(data + offset) != crcOf(data, offset)) bad("bad checksum");
    return recording;
}

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The refusal of a file that can't be a recording, before a byte of it is read.
void checkFile(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) bad(path + ": " + kindOf(st.st_mode) + ", not a replay file");
    // The cast to unsigned turns a negative size into a huge one, which is refused as well.
    if (static_cast<std::uintmax_t>(st.st_size) > maxFileSize) {
        bad(path + ": " + std::to_string(st.st_size) + " bytes, more than a recording holds (at most " +
            std::to_string(maxFileSize) + ")");
    }
}

// Closes the descriptor on every way out of readReplay, exceptions included. Copying is barred
// because two owners would close it twice. A failed open's -1 is accepted here and left unclosed,
// so the caller tests fd itself.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

}  // namespace

Recording readReplay(const std::string& path, const InputTable& table) {
    // Looked at before it is opened: opening a FIFO waits for a writer, a device may do anything.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) bad("cannot open " + path + ": " + std::strerror(errno));
    checkFile(path, st);
    // O_NONBLOCK keeps this open from waiting if a FIFO has taken the file's place since the first
    // check; O_CLOEXEC keeps the descriptor from programs started by exec.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) bad("cannot open " + path + ": " + std::strerror(errno));
    // Checked again on what was opened, which may have been put there since.
    if (fstat(file.fd, &st) != 0) bad("cannot read " + path + ": " + std::strerror(errno));
    checkFile(path, st);
    // One byte more than the size shows a file that grew meanwhile, up to one byte past the cap.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        // A full buffer must grow before the next read, since a read of 0 bytes returns 0 and
        // would pass for the end of the file. A file of 1000 bytes starts with room for 1001, so
        // the read that finds the end needs no growth. The extra byte also keeps the doubling from
        // starting at 0 for an empty file.
        if (size == bytes.size()) {
            if (size > maxFileSize) bad(path + ": more than a recording holds (at most " + std::to_string(maxFileSize) + " bytes)");
            bytes.resize(std::min(2 * size, maxFileSize + 1));
        }
        const ssize_t n = read(file.fd, bytes.data() + size, bytes.size() - size);
        // A signal interrupted the read before any byte arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) bad("cannot read " + path + ": " + std::strerror(errno));
        if (n == 0) break;
        // A read may return fewer bytes than asked for; the loop goes on until one returns 0.
        size += static_cast<std::size_t>(n);
    }
    try {
        // Passes the bytes actually read, not the buffer's length, which is larger and would look
        // like data after the checksum.
        return parseReplay(bytes.data(), size, table);
    } catch (const ReplayFileError& e) {
        // Puts the path in front, which parseReplay doesn't know, and keeps the file and line of
        // the first exception.
        throw ReplayFileError(path + ": " + e.what(), e.file(), e.line());
    }
}

// Writes the header as given: the caller sets a version that holds the flags and a frameCount
// equal to the steps' total, or parseReplay will refuse the image or take it for truncated.
std::vector<std::uint8_t> encodeReplay(const ReplayHeader& header, const std::vector<std::uint8_t>& steps) {
    std::vector<std::uint8_t> out(std::begin(magic), std::end(magic));
    out.reserve(headerSize + steps.size() + checksumSize);
    putU16(out, header.version);
    putU16(out, flagsWord(header));
    putU32(out, header.logicVersion);
    putU32(out, header.seed);
    putU32(out, header.frameCount);
    out.insert(out.end(), steps.begin(), steps.end());
    // The checksum is computed before putU32 appends it, so it covers the header and steps but not
    // itself.
    putU32(out, crcOf(out.data(), out.size()));
    return out;
}

// Changes are applied on the first frame of a step; its remaining frames leave record untouched.
// The caller must therefore pass the same record each time, starting from the state the first step
// was encoded against.
bool StepCursor::next(InputRecord& record) {
    if (framesLeft_ == 0) {
        if (offset_ >= steps_.size()) return false;
        // Nothing here checks that the step is complete, so the buffer has to hold whole steps, as
        // parseReplay and appendStep leave it.
        const std::uint8_t* p = steps_.data() + offset_;
        const std::uint8_t n = *p++;
        for (int i = 0; i < n; ++i, p += 4) {
            applyChange(table_, record, getU16(p), static_cast<std::int16_t>(getU16(p + 2)));
        }
        framesLeft_ = getU16(p);
        // Moves past the count byte, the changes and the frame count at once, so offset_ rests on
        // the next step while this one is still being played.
        offset_ += 1 + 4u * n + 2;
    }
    --framesLeft_;
    return true;
}

}  // namespace quillon::replay
