// The record of a cleared normal game: "save.txt" (in the working directory, or where the program keeps
// the player's files) holding exactly "gameclear".
#pragma once

#include <optional>
#include <string>

namespace quillon::sortie {

// "save.txt" in the working directory, unless the program keeps the player's files elsewhere.
inline std::string saveFilePath = "save.txt";

// True when the file exists and holds exactly the nine bytes "gameclear" (a line end spoils it).
// A missing file is no record; any other failure to read raises.
bool clearOnRecord();

// Replaces the file by the nine bytes, whole or not at all (util::replaceFile). A failure (a
// read-only file, a full disk) is one warning line on stderr; the file stays as it was.
void recordClear();

// While a recording is played back the record is the recording's: clearOnRecord answers with it and
// recordClear leaves the file alone. nullopt puts the file back in charge.
void replaceRecord(std::optional<bool> recorded);

}  // namespace quillon::sortie
