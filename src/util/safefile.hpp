// Writing the files a player keeps so that each is whole or not there: never half, never another's.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace util {

// Replaces the file at path by content, whole or not at all: a temporary file of this process's own
// in the same folder is written, synced to the disk and renamed over the target, then the folder is
// synced. An existing target keeps its permission bits; a symbolic link stays one and the file it
// points to is replaced; a read-only target is refused and kept as it is. A failure raises
// util::Exception naming the path and leaves the target as it was.
void replaceFile(const std::string& path, std::string_view content);

// Writes content as a new file in folder under the first of name(0), name(1), ... name(tries - 1)
// that no file has yet, and returns that name. It never replaces a file, even one that another
// process creates under the same name at the same moment. Failures raise util::Exception.
std::string createNewFile(const std::string& folder, const std::function<std::string(int attempt)>& name,
                          int tries, std::string_view content);

}  // namespace util
