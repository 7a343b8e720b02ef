// A folder of one test's own under /tmp, removed with what it holds when the test ends; laid out as
// a program's tree (run/ beside res/) when the test starts a program or loads resources.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class ScratchFolder {
public:
    enum class Layout {
        bare,            // nothing in it
        programTree,     // run/, and res/ beside it holding the repository's resources through links
        emptyResources,  // run/, entered (enterRun), and an empty res/ beside it for the test to fill
    };

    // /tmp/<prefix>-XXXXXX, made by mkdtemp; throws when it can't be made. With the program tree,
    // withoutResources names paths under res/ (e.g. "font/x.ttf") that are left out.
    explicit ScratchFolder(const std::string& prefix = "quillon-test", Layout layout = Layout::bare,
                           const std::vector<std::string>& withoutResources = {});
    // Back to the working directory that enterRun() left, then removed (links, never what they lead to).
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path run() const { return path_ / "run"; }
    std::filesystem::path res() const { return path_ / "res"; }
    // A file under res/, its folders made.
    std::string resFile(const std::string& relative) const;

    // run/ is the working directory until the folder goes, so that "../res/" finds its resources.
    void enterRun();

private:
    std::filesystem::path path_;
    std::filesystem::path left_;
};

// A tree for a test that loads resources it writes itself: from run/ "../res/" is its res/.
inline ScratchFolder resourceTree() { return ScratchFolder("quillon-res", ScratchFolder::Layout::emptyResources); }

// The tree the real program is started in (GameProcess): its working directory and its resources.
inline ScratchFolder programTree(const std::vector<std::string>& withoutResources = {}) {
    return ScratchFolder("fukami-e2e", ScratchFolder::Layout::programTree, withoutResources);
}

}  // namespace testsupport
