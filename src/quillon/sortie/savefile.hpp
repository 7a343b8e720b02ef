// The record of a cleared normal game: "save.txt" in the working directory holding exactly "gameclear".
#pragma once

namespace quillon::sortie {

inline constexpr const char* saveFileName = "save.txt";

// True when the file exists and holds exactly the nine bytes "gameclear" (a line end spoils it).
// A missing file is no record; any other failure to read raises.
bool clearOnRecord();

// Creates or truncates the file and writes the nine bytes; a failure raises.
void recordClear();

}  // namespace quillon::sortie
