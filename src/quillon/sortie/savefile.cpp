// The record of a cleared normal game: "save.txt" holding exactly "gameclear".
#include "quillon/sortie/savefile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace quillon::sortie {

namespace {

constexpr std::string_view clearMark = "gameclear";

std::optional<bool> replacedRecord;

[[noreturn]] void fileFailed(const char* what) {
    throw util::Exception(std::string(what) + " " + saveFilePath + ": " + std::strerror(errno), __FILE__, __LINE__);
}

}  // namespace

bool clearOnRecord() {
    if (replacedRecord) return *replacedRecord;
    std::FILE* const file = std::fopen(saveFilePath.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT) return false;
        fileFailed("cannot open");
    }
    // One byte more than the mark, so that anything after it shows.
    char content[clearMark.size() + 1];
    const std::size_t read = std::fread(content, 1, sizeof content, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) fileFailed("cannot read");
    return std::string_view(content, read) == clearMark;
}

void recordClear() {
    if (replacedRecord) return;
    try {
        util::replaceFile(saveFilePath, clearMark);
    } catch (const util::Exception& e) {
        // The victory stands: its end screen and its recording don't depend on the record.
        std::cerr << "fukami: warning: the cleared game is not on record: " << e.what() << std::endl;
    }
}

void replaceRecord(const std::optional<bool> recorded) { replacedRecord = recorded; }

}  // namespace quillon::sortie
