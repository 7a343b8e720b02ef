#include "quillon/shell/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace quillon::shell {

std::string Settings::file = "settings.txt";
std::string Settings::path = file;
std::vector<Settings::Line> Settings::lines_;
bool Settings::writeWarned_ = false;

namespace {

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void Settings::load(const std::string& file) {
    path = file;
    lines_.clear();
    writeWarned_ = false;
    std::ifstream in(path);
    if (!in) {
        // Missing is the usual case of a first run; anything else is worth a line.
        if (errno != ENOENT) std::cerr << path << ": " << std::strerror(errno) << " (using the defaults)" << std::endl;
        return;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        Line line{text, {}, {}};
        const std::string_view content = trimmed(text);
        if (!content.empty() && content.front() != '#') {
            const std::size_t equals = content.find('=');
            const std::string_view key = equals == std::string_view::npos ? content : trimmed(content.substr(0, equals));
            if (equals == std::string_view::npos || !validKey(key)) {
                std::cerr << path << ':' << number << ": not a \"key = value\" line, ignored: " << text << std::endl;
            } else {
                line.key = key;
                line.value = trimmed(content.substr(equals + 1));
            }
        }
        lines_.push_back(std::move(line));
    }
}

const std::string* Settings::find(std::string_view key) {
    // The last line wins, as when reading the file from top to bottom.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key) return &it->value;
    }
    return nullptr;
}

bool Settings::flag(std::string_view key, bool fallback) {
    const std::string* const value = find(key);
    if (value == nullptr) return fallback;
    for (const char* yes : {"on", "yes", "true", "1"}) {
        if (*value == yes) return true;
    }
    for (const char* no : {"off", "no", "false", "0"}) {
        if (*value == no) return false;
    }
    std::cerr << path << ": " << key << " = " << *value << " is neither on nor off, taken as "
              << (fallback ? "on" : "off") << std::endl;
    return fallback;
}

void Settings::set(std::string_view key, std::string_view value) {
    Line* line = nullptr;
    for (auto it = lines_.rbegin(); it != lines_.rend() && line == nullptr; ++it) {
        if (it->key == key) line = &*it;
    }
    if (line != nullptr) {
        if (line->value == value) return;
        line->value = value;
    } else {
        lines_.push_back({{}, std::string(key), std::string(value)});
    }
    write();
}

void Settings::write() {
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        for (const Line& line : lines_) {
            if (line.key.empty()) {
                out << line.text << '\n';
            } else {
                out << line.key << " = " << line.value << '\n';
            }
        }
        out.flush();
        if (out && std::rename(fresh.c_str(), path.c_str()) == 0) return;
    }
    const int error = errno;
    std::remove(fresh.c_str());
    if (!writeWarned_) {
        std::cerr << path << ": could not be written (" << std::strerror(error) << "); the choice lasts for this run"
                  << std::endl;
        writeWarned_ = true;
    }
}

}  // namespace quillon::shell
