// The record of a cleared normal game: "save.txt" (in the working directory, or where the program keeps
// the player's files) holding exactly "gameclear".
#pragma once

#include <optional>
#include <string>

namespace quillon::sortie {

// "save.txt" in the working directory, unless the program keeps the player's files elsewhere; empty
// when it keeps none (a clear then counts for its run alone).
inline std::string saveFilePath = "save.txt";

// True when the file exists and holds exactly the nine bytes "gameclear" (a line end spoils it).
// A missing file is no record; so is one that can't be read (util::readPlayerFile: a folder, a
// FIFO, a device, too long, no permission), which costs one warning line a run and is then never
// written over.
bool clearOnRecord();

// Replaces the file by the nine bytes, whole or not at all (util::replaceFile). A failure (a
// read-only file, a full disk) is one warning line on stderr; the file stays as it was.
void recordClear();

// While a recording is played back the record is the recording's: clearOnRecord answers with it and
// recordClear leaves the file alone. nullopt puts the file back in charge.
void replaceRecord(std::optional<bool> recorded);

}  // namespace quillon::sortie
