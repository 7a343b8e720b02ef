// The table of the keys the program reads from settings.txt: what it accepts, and that README's
// settings table lists each of them.
#include "app/player/settingkeys.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Tries knownSettingKey on exact names and near misses, then looks up each key of
// settingKeys().list in README.md.
TEST(SettingKeys, AreTheTablesKeysAndTheFamiliesWithTheirNamesOnly) {
    struct Case {
        // Case counts, and a family needs its prefix with one of its names: "pad.fire" is known,
        // "pad.", "pad.shoot" and "fire" are not.
        const char* key;
        bool known;
    } const cases[] = {
        {"mute", true},       {"autofire", true},  {"language", true},    {"window", true},
        {"attract", true},
        {"pad.fire", true},   {"pad.walk_x", true}, {"pad.endless", true},
        {"Mute", false},      {"mute2", false},     {"pad.", false},        {"pad.Fire", false},
        {"pad.shoot", false}, {"pad", false},       {"fire", false},        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::player::knownSettingKey(c.key), c.known) << c.key;
}

TEST(SettingKeys, READMEsSettingsTableHasARowForEachKey) {
    const char* const source = std::getenv("QUILLON_SOURCE_DIR");
    // Fatal, because the path below can't be built from a null pointer.
    ASSERT_NE(source, nullptr);
    std::stringstream readme;
    readme << std::ifstream(std::string(source) + "/README.md").rdbuf();
    const std::string list(app::player::settingKeys().list);
    ASSERT_FALSE(list.empty());
    std::stringstream keys(list);
    // Splits at commas; "a, b" gives "a" and " b", whose leading space is dropped next.
    for (std::string key; std::getline(keys, key, ',');) {
        if (key.front() == ' ') key.erase(0, 1);
        // The newline ties the match to a row's first cell, so a mention elsewhere doesn't count.
        EXPECT_NE(readme.str().find("\n| `" + key + "` |"), std::string::npos) << key;
    }
}

}  // namespace
