// Resource files a test writes: a font list or resource list database, a sound.
#pragma once

#include <string>

namespace testsupport {

// Runs SQL statements on the SQLite database at path, creating it when missing; throws on errors.
void execSql(const std::string& path, const std::string& sql);

// Writes a PCM WAV file of the given length (silence, 22050 Hz, 16-bit mono).
void writeWav(const std::string& path, int milliseconds);

}  // namespace testsupport
