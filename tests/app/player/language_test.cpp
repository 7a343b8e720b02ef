// The language of a run from the locale's variables and the setting "language", with the real
// C library: English without any English locale generated (a fresh Debian has only C.UTF-8).
#include "app/player/language.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"
#include "quillon/sortie/hints.hpp"
#include "support/built_catalogues.hpp"

namespace {

namespace fs = std::filesystem;

// Sets the locale variables and a one-line settings.txt, runs loadChoices and checks the language
// chosen, the text shown and what was written on stderr. The environment and the current language
// belong to the whole process, so the fixture saves the variables listed here, clears them before
// each choice and restores them at the end. A variable that also influences the choice has to be
// in this list, or the machine's own value would leak into the tests.
const char* const localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class RunLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : localeVariables) {
            // Copied into a string, because the pointer from getenv may become invalid once the
            // environment changes. Unset variables are not recorded.
            if (const char* value = std::getenv(name)) saved_[name] = value;
        }
        quillon::setCatalogueFolder(testsupport::builtCatalogueFolder());
        // The process id keeps test programs running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("fukami-language-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Clears all four first, so that a variable unset before the test is unset again
        // afterwards; the loop restores only the recorded ones.
        setEnvironment({});
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        quillon::setLanguage(std::string(quillon::sourceLanguage));
        fs::remove_all(folder_);
    }
    // Only the variables given are set, the others unset.
    static void setEnvironment(const std::map<std::string, std::string>& environment) {
        for (const char* name : localeVariables) unsetenv(name);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    }
    // loadChoices with settings.txt holding the line (none when empty); what it wrote on stderr.
    std::string choose(const std::string& settingLine, const std::string& forThisRun = "") {
        const fs::path settings = folder_ / "settings.txt";
        // Removes the file of the previous call, so an empty settingLine really means no settings
        // file.
        fs::remove(settings);
        if (!settingLine.empty()) std::ofstream(settings) << settingLine << "\n";
        // Capturing starts just before the call and ends just after it, so the result holds only
        // what loadChoices reported.
        testing::internal::CaptureStderr();
        app::player::loadChoices(forThisRun, settings.string());
        return testing::internal::GetCapturedStderr();
    }

    std::map<std::string, std::string> saved_;
    fs::path folder_;
};

TEST_F(RunLanguage, LocaleTimesSettingGivesTheLanguageAndItsTexts) {
    struct Row {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* automatic;  // the language of "auto"
    };
    // In the LC_ALL row the two variables disagree, which shows that LC_ALL wins over LANG.
    const Row rows[] = {
        {"unset", {}, "ja"},
        {"C", {{"LANG", "C"}}, "ja"},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "ja"},
        {"ja_JP.UTF-8", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {"en_US.UTF-8", {{"LANG", "en_US.UTF-8"}}, "en"},
        {"de_DE.UTF-8", {{"LANG", "de_DE.UTF-8"}}, "en"},
        {"LANGUAGE=en", {{"LANGUAGE", "en"}}, "en"},
        {"LC_ALL=en_US.UTF-8", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
    };
    const char* const settings[] = {"", "language = auto", "language = ja", "language = en"};
    for (const Row& row : rows) {
        for (const char* setting : settings) {
            SCOPED_TRACE(std::string(row.what) + " with \"" + setting + "\"");
            setEnvironment(row.environment);
            EXPECT_EQ(choose(setting), "") << "no warning, whatever locales the machine has";
            // Takes the word after the last space: "language = ja" gives "ja". For the empty
            // setting find_last_of returns npos, and adding 1 wraps to 0, so the whole empty
            // string remains and the row's automatic language is expected, as for "auto".
            const std::string setTo = std::string(setting).substr(std::string(setting).find_last_of(' ') + 1);
            const std::string expected = setTo == "ja" || setTo == "en" ? setTo : row.automatic;
            EXPECT_EQ(quillon::language(), expected);
            // The text itself, looked up by the C library's gettext.
            EXPECT_EQ(std::u16string(quillon::sortie::backToTitle.view()),
                      expected == "en" ? u"\n\nEsc: back to the title" : u"\n\nEscで最初に戻る");
        }
    }
}

// In both halves the locale and the setting agree on one language and the argument names the
// other, so only the argument can explain the result.
TEST_F(RunLanguage, TheCommandLineChoosesForOneRun) {
    setEnvironment({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(choose("language = en", "ja"), "");
    EXPECT_EQ(quillon::language(), "ja");
    setEnvironment({{"LANG", "ja_JP.UTF-8"}});
    EXPECT_EQ(choose("language = ja", "en"), "");
    EXPECT_EQ(quillon::language(), "en");
}

TEST_F(RunLanguage, ASettingNamingNoLanguageIsReportedOnceAndTheLocaleDecides) {
    setEnvironment({{"LANG", "en_US.UTF-8"}});
    // "EN" is among the refused values, so the names are matched with their case.
    for (const char* value : {"fr", "EN", "english", ""}) {
        SCOPED_TRACE(value);
        const std::string err = choose(std::string("language = ") + value);
        if (*value == '\0') {
            EXPECT_EQ(err, "") << "an empty value is no choice";
        } else {
            // The file holds a single line, hence the 1 after its path.
            EXPECT_EQ(err, (folder_ / "settings.txt").string() + ":1: language = " + value +
                               " is none of auto, ja, en; the locale's language is shown\n");
        }
        // Checked for the empty value as well: in each case the choice falls back to the English
        // locale set above.
        EXPECT_EQ(quillon::language(), "en");
    }
}

}  // namespace
