// A test's own folder under /tmp, bare or laid out as a program's tree.
#include "support/scratch_folder.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() {
    const char* const dir = std::getenv("QUILLON_SOURCE_DIR");
    if (dir == nullptr) throw std::runtime_error("QUILLON_SOURCE_DIR is not set");
    return dir;
}

// Links every entry of from into to, except the excluded paths; folders that contain an excluded
// path are made real and mirrored one level further down.
void mirror(const fs::path& from, const fs::path& to, const std::vector<fs::path>& excluded) {
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path& source = entry.path();
        bool skip = false;
        bool descend = false;
        for (const fs::path& x : excluded) {
            if (x == source) skip = true;
            // source is a proper prefix of x: the excluded path lies inside this folder.
            const auto end = std::mismatch(source.begin(), source.end(), x.begin(), x.end()).first;
            if (end == source.end() && x != source) descend = true;
        }
        if (skip) continue;
        if (descend) {
            mirror(source, to / source.filename(), excluded);
        } else {
            fs::create_symlink(source, to / source.filename());
        }
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix, const Layout layout,
                             const std::vector<std::string>& withoutResources) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(pattern + ": " + std::strerror(errno));
    path_ = pattern;
    if (layout == Layout::bare) return;
    fs::create_directory(run());
    if (layout == Layout::emptyResources) {
        fs::create_directory(res());
        enterRun();
        return;
    }
    const fs::path repository = sourceDir() / "res";
    if (withoutResources.empty()) {
        fs::create_symlink(repository, res());
        return;
    }
    std::vector<fs::path> excluded;
    for (const std::string& r : withoutResources) excluded.push_back(repository / r);
    mirror(repository, res(), excluded);
}

ScratchFolder::~ScratchFolder() {
    // A test that failed half-way may have left it unremovable; nothing to do then.
    std::error_code ignored;
    if (!left_.empty()) fs::current_path(left_, ignored);
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::resFile(const std::string& relative) const {
    const fs::path file = res() / relative;
    fs::create_directories(file.parent_path());
    return file.string();
}

void ScratchFolder::enterRun() {
    if (left_.empty()) left_ = fs::current_path();
    fs::current_path(run());
}

}  // namespace testsupport
