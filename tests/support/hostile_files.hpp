// Player files that are no plain files of their kind: a folder, a FIFO, devices, a file over its
// format's size, one that can't be read; each made at a path, with what a refusal of it says.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct HostileFile {
    const char* name;
    // Made at path; a file over the cap is sparse, so that it costs no disk.
    void (*make)(const std::filesystem::path& path, std::size_t cap);
    const char* said;       // in the one line that refuses it
    bool readableByRoot;    // root reads it all the same: the case says nothing run as root
};

const std::vector<HostileFile>& hostileFiles();

}  // namespace testsupport
