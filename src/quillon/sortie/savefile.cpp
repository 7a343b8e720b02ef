// The record of a cleared normal game: "save.txt" holding exactly "gameclear".
#include "quillon/sortie/savefile.hpp"

#include <iostream>
#include <string>
#include <string_view>

#include "util/exception.hpp"
#include "util/safefile.hpp"
#include "util/saferead.hpp"

namespace quillon::sortie {

namespace {

constexpr std::string_view clearMark = "gameclear";

std::optional<bool> replacedRecord;

// The record is nine bytes; anything much longer is no record, and says so rather than being read.
constexpr util::FileKind recordFile{4096, "a record file", "the record of a cleared game"};

// The refusal of the file, said once a run: it is read again at every new game. A refused file is
// also never written over.
std::string refused;

}  // namespace

bool clearOnRecord() {
    if (replacedRecord) return *replacedRecord;
    std::optional<std::string> content;
    try {
        content = util::readPlayerFile(saveFilePath, recordFile);
    } catch (const util::UnreadableFile& e) {
        if (refused.empty()) std::cerr << "fukami: warning: " << e.what() << " (no clear on record)" << std::endl;
        refused = e.what();
        return false;
    }
    return content && *content == clearMark;
}

void recordClear() {
    // No file: the program keeps none of the player's files in this run.
    if (replacedRecord || saveFilePath.empty()) return;
    if (!refused.empty()) {
        std::cerr << "fukami: warning: the cleared game is not on record: " << refused << std::endl;
        return;
    }
    try {
        util::replaceFile(saveFilePath, clearMark);
    } catch (const util::Exception& e) {
        // The victory stands: its end screen and its recording don't depend on the record.
        std::cerr << "fukami: warning: the cleared game is not on record: " << e.what() << std::endl;
    }
}

void replaceRecord(const std::optional<bool> recorded) { replacedRecord = recorded; }

}  // namespace quillon::sortie
