// A throw-away resource tree for tests: <tmp>/run is the working directory, <tmp>/res is "../res/".
#pragma once

#include <string>

namespace testsupport {

// Creates a fresh tree and changes into its run folder; the destructor goes back and deletes it.
class TempResTree {
public:
    TempResTree();
    ~TempResTree();
    TempResTree(const TempResTree&) = delete;
    TempResTree& operator=(const TempResTree&) = delete;

    // Absolute path of the res folder, "/" at the end.
    const std::string& res() const { return res_; }
    // Absolute path of a file under res, its folders created.
    std::string resFile(const std::string& relative) const;

private:
    std::string root_;
    std::string res_;
    std::string previousDir_;
};

// Runs SQL statements on the SQLite database at path, creating it when missing; throws on errors.
void execSql(const std::string& path, const std::string& sql);

// Writes a PCM WAV file of the given length (silence, 22050 Hz, 16-bit mono).
void writeWav(const std::string& path, int milliseconds);

}  // namespace testsupport
