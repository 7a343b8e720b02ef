// The window mode in settings.txt: read before the window opens, written when it changes. No window
// here: setWindowMode only chooses the mode the window would open in.
#include "quillon/shell/windowsetting.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "quillon/shell/settings.hpp"
#include "quillon/window.hpp"
#include "support/built_catalogues.hpp"
#include "support/scratch_folder.hpp"

namespace {

using quillon::WindowMode;
using quillon::shell::Settings;

class WindowSettingTest : public ::testing::Test {
protected:
    void TearDown() override { quillon::setWindowMode(WindowMode::single); }

    // Loads a settings file holding text and the window mode from it; what was said on stderr.
    std::string load(const std::string& text) {
        std::ofstream(path_) << text;
        testing::internal::CaptureStderr();
        Settings::load(path_);
        quillon::shell::loadWindowMode();
        return testing::internal::GetCapturedStderr();
    }
    std::string file() const {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::LanguageForTest english_{"en"};
    testsupport::ScratchFolder folder_{"quillon-window-setting"};
    std::string path_ = (folder_.path() / "settings.txt").string();
};

TEST_F(WindowSettingTest, TheWindowOpensInTheModeTheFileNamesAndAnyOtherValueIsReportedWithItsLine) {
    struct Case {
        const char* text;
        WindowMode mode;
        const char* report;  // after the file's name
    } const cases[] = {
        {"", WindowMode::single, ""},
        {"window = 1x\n", WindowMode::single, ""},
        {"window = 2x\n", WindowMode::doubled, ""},
        {"# big\nwindow = fullscreen\n", WindowMode::fullscreen, ""},
        {"mute = on\nwindow = 3x\n", WindowMode::single,
         ":2: window = 3x is none of 1x, 2x, fullscreen; the window opens at 1x\n"},
        {"window = 2X\n", WindowMode::single,
         ":1: window = 2X is none of 1x, 2x, fullscreen; the window opens at 1x\n"},
        // The last line the program takes wins, a later bad one reported and ignored.
        {"window = 2x\nwindow = big\n", WindowMode::doubled,
         ":2: window = big is none of 1x, 2x, fullscreen; line 1's value (2x) is kept\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        quillon::setWindowMode(WindowMode::doubled);  // whatever the run before left
        const std::string report = load(c.text);
        EXPECT_EQ(quillon::windowMode(), c.mode);
        EXPECT_EQ(report, *c.report == '\0' ? "" : path_ + c.report);
    }
}

TEST_F(WindowSettingTest, AChangedModeIsWrittenOnceIntoTheFileAsItIs) {
    load("# mine\r\nwindow = 2x\r\nmute = on\r\n");
    quillon::shell::settleWindowMode();
    quillon::shell::rememberWindowMode();
    EXPECT_EQ(file(), "# mine\r\nwindow = 2x\r\nmute = on\r\n") << "nothing changed, nothing written";

    quillon::setWindowMode(WindowMode::fullscreen);
    quillon::shell::rememberWindowMode();
    EXPECT_EQ(file(), "# mine\r\nwindow = fullscreen\r\nmute = on\r\n");
    std::ofstream(path_, std::ios::app) << "autofire = on\r\n";  // an edit while the game runs
    quillon::shell::rememberWindowMode();
    quillon::setWindowMode(WindowMode::single);
    quillon::shell::rememberWindowMode();
    EXPECT_EQ(file(), "# mine\r\nwindow = 1x\r\nmute = on\r\nautofire = on\r\n");
}

TEST_F(WindowSettingTest, FullscreenRefusedAtTheStartLeavesTheChoiceInTheFile) {
    load("window = fullscreen\n");
    quillon::setWindowMode(WindowMode::single);  // as openWindow leaves it when the display refuses
    quillon::shell::settleWindowMode();
    quillon::shell::rememberWindowMode();
    EXPECT_EQ(file(), "window = fullscreen\n");
}

}  // namespace
