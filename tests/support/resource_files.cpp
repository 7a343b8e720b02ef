// Resource files written by tests: SQL run on a database, silent WAV sounds.
#include "support/resource_files.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {
// Least significant byte first, as WAV wants it, whatever the machine's own byte order.
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}
}  // namespace

void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    const int result = opened == SQLITE_OK ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) : opened;
    // Copied before the free and the close, which end the life of both texts. The handle is closed
    // after a failed open as well, since SQLite hands one out even then.
    const std::string message = error != nullptr ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error("SQL on " + path + ": " + message);
}

void writeWav(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Two bytes a sample: 100 ms take 44100 x 100 / 1000 = 4410 bytes. The product is 32 bits
    // wide, which holds up to 97391 ms.
    const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
    if (!out) throw std::runtime_error("can't write " + path);
}

}  // namespace testsupport
