// How the input layer reads its keys of the player's settings without knowing their file: the
// program hands it the shell's answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillon::input {

// What is wrong with a value of a key, empty when it is taken.
using SettingCheck = std::function<std::string(std::string_view value)>;

struct SettingSource {
    // The value of key's last line that check takes, null when none does; every line it refuses is
    // reported with what is used instead (otherwise, when no line is taken).
    const std::string* (*take)(std::string_view key, const SettingCheck& check, std::string_view otherwise) = nullptr;
    // Reports the line take() took of key as one that can't be used after all: what is wrong, and
    // what is used instead.
    void (*refuse)(std::string_view key, std::string_view problem, std::string_view instead) = nullptr;
    // "the default (w) is kept" in the player's language.
    std::string (*defaultKept)(std::string_view value) = nullptr;
};

}  // namespace quillon::input
