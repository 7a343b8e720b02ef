// A settings file the program refuses to read: one line naming it, the defaults, and a choice made
// meanwhile lasting for the run without being written over the file or said again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "quillon/shell/settings.hpp"
#include "support/hostile_files.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using quillon::shell::Settings;

// Puts one unusable file after another in the place of the settings file, loads it, makes two
// choices and checks the message, the values and the file. The file is compared by type,
// permissions and size, taken with lstat so that a symbolic link is judged itself and not its
// target.
std::string kindOf(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
}

TEST(SettingsRefusedTest, AFileThatIsNoSettingsFileIsSaidOnceAndLeftAsItIs) {
    const testsupport::ScratchFolder folder("settings-refused");
    const fs::path path = folder.path() / "settings.txt";
    for (const testsupport::HostileFile& hostile : testsupport::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        // Root can read a file whatever its permissions, so such a case would not be refused.
        if (!hostile.readableByRoot && geteuid() == 0) continue;
        // The case before may have left something other than a plain file, such as a folder with
        // contents.
        fs::remove_all(path);
        hostile.make(path, std::size_t{4} << 20);
        const std::string before = kindOf(path);
        testing::internal::CaptureStderr();
        Settings::load(path.string());
        const bool muted = Settings::flag("mute", false);
        Settings::set("mute", "on");
        // A second choice gives the program another chance to complain; the count below allows one
        // line in all.
        Settings::set("autofire", "on");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(muted) << "the default";
        EXPECT_TRUE(Settings::flag("mute", false)) << "the choice holds for the run";
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind(path.string() + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(hostile.said), std::string::npos) << said;
        EXPECT_NE(said.find("（初期設定を使います）"), std::string::npos) << "the defaults said to be used: " << said;
        EXPECT_EQ(kindOf(path), before);
    }
    // Settings are shared by the whole process. Loading a path without a file drops the refused
    // one and the choices made here before the next test.
    Settings::load((folder.path() / "none.txt").string());
}

}  // namespace
