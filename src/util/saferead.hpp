// Reading the files a player keeps: only a regular file (or a link to one), never blocking, never
// more than its format can hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "util/exception.hpp"

namespace util {

// A file refused before or while it was read; the message names the file and says why.
class UnreadableFile : public Exception {
public:
    using Exception::Exception;
};

// What a kind of file is called in a refusal, and the most its format holds.
struct FileKind {
    std::size_t cap;        // bytes
    const char* name;       // "a replay file": "<path>: a FIFO, not a replay file"
    const char* holder;     // "a recording": "<path>: N bytes, more than a recording holds (at most cap)"
};

// The whole content of the file at path, or nothing when there is no file there. Anything else that
// keeps it from being read whole raises UnreadableFile ("<path>: <why>"): a folder, a FIFO, a device
// or a socket (looked at before it is opened, and opened without waiting for a writer), more than
// kind.cap bytes (also a file that grows past it while it is read), no permission, a read error.
std::optional<std::string> readPlayerFile(const std::string& path, const FileKind& kind);

}  // namespace util
