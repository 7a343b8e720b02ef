// The settings file: defaults without it, what reading keeps and reports, and when and how it is written.
#include "quillon/shell/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using quillon::shell::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quillon-settings-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "settings.txt";
    }
    void TearDown() override {
        fs::remove_all(folder_);
    }
    void write(const std::string& text) const { std::ofstream(path_) << text; }
    std::string read() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Loads the file and gives what it reported on stderr.
    std::string load() const {
        testing::internal::CaptureStderr();
        Settings::load(path_.string());
        return testing::internal::GetCapturedStderr();
    }
    static ino_t inode(const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    fs::path folder_;
    fs::path path_;
};

TEST_F(SettingsTest, AMissingFileMeansTheDefaultsSilentlyAndIsNotCreatedByReading) {
    EXPECT_EQ(load(), "");
    EXPECT_FALSE(Settings::flag("mute", false));
    EXPECT_TRUE(Settings::flag("mute", true));
    EXPECT_EQ(Settings::find("mute"), nullptr);
    EXPECT_FALSE(fs::exists(path_));
    Settings::set("mute", "on");
    EXPECT_EQ(read(), "mute = on\n");
}

TEST_F(SettingsTest, UnreadableLinesAreReportedOnceEachAndEverythingIsKeptOnWrite) {
    const std::string original =
        "# my settings\n"
        "\n"
        "  mute=off  \n"
        "colour scheme: dark\n"
        "future_option = 3\n"
        "= nothing\n"
        "autofire = maybe\n";
    write(original);
    const std::string warnings = load();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_NE(warnings.find(":4: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(":6: "), std::string::npos) << warnings;
    EXPECT_FALSE(Settings::flag("mute", true));
    ASSERT_NE(Settings::find("future_option"), nullptr);
    EXPECT_EQ(*Settings::find("future_option"), "3");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Settings::flag("autofire", false));  // neither on nor off: the default, said once
    EXPECT_NE(testing::internal::GetCapturedStderr().find("autofire = maybe"), std::string::npos);

    Settings::set("mute", "on");
    Settings::set("autofire", "on");
    EXPECT_EQ(read(),
              "# my settings\n"
              "\n"
              "mute = on\n"
              "colour scheme: dark\n"
              "future_option = 3\n"
              "= nothing\n"
              "autofire = on\n");
}

TEST_F(SettingsTest, WrittenOnlyWhenAChoiceChangesByRenamingANewFileOverTheOld) {
    write("mute = on\n");
    load();
    const ino_t before = inode(path_);
    Settings::set("mute", "on");
    EXPECT_EQ(inode(path_), before) << "an unchanged choice leaves the file alone";
    Settings::set("mute", "off");
    EXPECT_NE(inode(path_), before) << "a new file, renamed over the old one";
    EXPECT_EQ(read(), "mute = off\n");
    EXPECT_FALSE(fs::exists(folder_ / "settings.txt.new"));
}

TEST_F(SettingsTest, AFileThatCanNotBeWrittenIsReportedOnceAndTheChoiceStillHolds) {
    const fs::path nowhere = folder_ / "no-such-folder" / "settings.txt";
    testing::internal::CaptureStderr();
    Settings::load(nowhere.string());
    Settings::set("mute", "on");
    Settings::set("mute", "off");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("could not be written"), std::string::npos) << warnings;
    EXPECT_FALSE(Settings::flag("mute", true));
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
