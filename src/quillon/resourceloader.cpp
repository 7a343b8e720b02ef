// Sound effects and music from their folders, and the font list read from the resource database.
#include "quillon/resourceloader.hpp"

#include <GL/gl.h>
#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <memory>

#include "quillon/resourcefolder.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace quillon {

#ifdef _WIN32
#define QUILLON_SEP "\\"
#else
#define QUILLON_SEP "/"
#endif
// Written with the platform's separator: a backslash is an ordinary file-name character on Linux.
std::string soundFolder() { return resourceFolder() + QUILLON_SEP "se" QUILLON_SEP; }
std::string musicFolder() { return resourceFolder() + QUILLON_SEP "bgm" QUILLON_SEP; }
#undef QUILLON_SEP

std::unordered_map<std::u16string, FontStatus> fontList;
bool fontListLoaded = false;

void Sound::play() const {
    // When every channel is busy the sound is dropped.
    if (chunk != nullptr) Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

void Music::play() const {
    if (music != nullptr) Mix_PlayMusic(music, -1);
}

// Also without an audio device: the mixer then has nothing playing to halt.
void Music::stop() const { Mix_HaltMusic(); }

bool audioOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

Mix_Chunk* loadSound(const std::string& path) {
    // A file that won't open is reported as such: Mix_LoadWAV_RW would replace SDL's text with
    // one about a null stream.
    SDL_RWops* const file = SDL_RWFromFile(path.c_str(), "rb");
    UTIL_ENFORCE_MSG(file != nullptr, "loadsound" + util::namingFile(SDL_GetError(), path));
    // Mix_LoadWAV_RW closes the stream, also when it fails.
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(file, 1);
    UTIL_ENFORCE_MSG(chunk != nullptr, "loadsound" + util::namingFile(SDL_GetError(), path));
    return chunk;
}

Mix_Music* loadMusic(const std::string& path) {
    // The system's narrow code page is UTF-8 here, so the UTF-8 path serves.
    Mix_Music* const music = Mix_LoadMUS(path.c_str());
    UTIL_ENFORCE_MSG(music != nullptr, "loadsound" + util::namingFile(SDL_GetError(), path));
    return music;
}

Mix_Chunk* loadSound(std::u16string_view name) { return loadSound(soundFolder() + util::toUtf8(name)); }

Mix_Music* loadMusic(std::u16string_view name) { return loadMusic(musicFolder() + util::toUtf8(name)); }

namespace {

// A whole decimal number with an optional sign that fits 32 bits, nothing else around it.
int toInt(std::string_view piece, const std::string& where) {
    const std::size_t sign = !piece.empty() && (piece[0] == '+' || piece[0] == '-') ? 1 : 0;
    const bool whole =
        piece.size() > sign && piece.find_first_not_of("0123456789", sign) == std::string_view::npos;
    long long value = 0;
    bool fits = false;
    if (whole) {
        // from_chars takes no leading plus sign.
        const char* const first = piece.data() + (piece[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(first, piece.data() + piece.size(), value);
        fits = error == std::errc() && end == piece.data() + piece.size() && value >= INT_MIN &&
               value <= INT_MAX;
    }
    UTIL_ENFORCE_MSG(fits, where + ": \"" + std::string(piece) + "\" is not a whole 32-bit integer");
    return static_cast<int>(value);
}

}  // namespace

SDL_Color parseColor(std::string_view text, const std::string& where) {
    int values[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const int value = toInt(text.substr(start, comma - start), where);
        if (count < 3) values[count] = value;
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    UTIL_ENFORCE_MSG(count >= 3, where + ": colour \"" + std::string(text) +
                                     "\" needs red, green and blue separated by commas");
    return SDL_Color{static_cast<Uint8>(values[0] & 0xFF), static_cast<Uint8>(values[1] & 0xFF),
                     static_cast<Uint8>(values[2] & 0xFF), 0};
}

namespace {

struct DatabaseClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Column names only for messages: the table is read by position.
const char* const columnNames[] = {"name",      "renderMode",      "file",         "size",
                                   "outline",   "style",           "color",        "backgroundColor",
                                   "outlineColor", "magFilter",    "minFilter",    "offsetX",
                                   "offsetY"};

std::u16string textColumn(sqlite3_stmt* statement, int column) {
    // The text up to its terminating 0; NULL gives an empty text.
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
    return text == nullptr ? std::u16string() : std::u16string(text);
}

std::string where(const std::u16string& row, int column) {
    return "font list row \"" + util::toUtf8(row) + "\", column " + std::to_string(column) + " (" +
           columnNames[column] + ")";
}

SDL_Color colorColumn(sqlite3_stmt* statement, const std::u16string& row, int column) {
    return parseColor(util::toUtf8(textColumn(statement, column)), where(row, column));
}

int filterColumn(sqlite3_stmt* statement, int column) {
    return textColumn(statement, column) == u"linear" ? GL_LINEAR : GL_NEAREST;
}

}  // namespace

void loadFontList() {
    if (fontListLoaded) return;
    const std::string databasePath = resourceFolder() + "/resourcelist.db";
    sqlite3* rawDb = nullptr;
    // Read-only: the game writes nothing but its record, so a missing database is reported rather
    // than created empty beside the resources.
    const int opened = sqlite3_open_v2(databasePath.c_str(), &rawDb, SQLITE_OPEN_READONLY, nullptr);
    // sqlite3_open hands out a connection even when it fails; it must be closed either way.
    const std::unique_ptr<sqlite3, DatabaseClose> db(rawDb);
    UTIL_ENFORCE_MSG(opened == SQLITE_OK,
                     databasePath + ": " + (rawDb != nullptr ? sqlite3_errmsg(rawDb) : "out of memory"));

    sqlite3_stmt* rawStatement = nullptr;
    // A missing table leaves no statement: no row is read and the list stays empty.
    const int prepared = sqlite3_prepare_v2(db.get(), "SELECT * FROM fontlist", -1, &rawStatement, nullptr);
    const std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(rawStatement);
    // A file that is no database at all (or a damaged one) is named as such, not taken for a
    // database without the table ("no such table" is a plain SQLITE_ERROR).
    UTIL_ENFORCE_MSG(prepared == SQLITE_OK || prepared == SQLITE_ERROR,
                     databasePath + ": " + sqlite3_errmsg(db.get()));

    const std::u16string folder = util::fromUtf8(resourceFolder() + "/");
    while (statement != nullptr && sqlite3_step(statement.get()) == SQLITE_ROW) {
        sqlite3_stmt* const s = statement.get();
        FontStatus font;
        font.name = textColumn(s, 0);
        font.renderMode = textColumn(s, 1);
        font.file = folder + textColumn(s, 2);
        font.size = sqlite3_column_int(s, 3);
        font.outline = sqlite3_column_int(s, 4);
        font.style = textColumn(s, 5);
        font.color = colorColumn(s, font.name, 6);
        font.backgroundColor = colorColumn(s, font.name, 7);
        font.outlineColor = colorColumn(s, font.name, 8);
        font.magFilter = filterColumn(s, 9);
        font.minFilter = filterColumn(s, 10);
        font.offsetX = sqlite3_column_int(s, 11);
        font.offsetY = sqlite3_column_int(s, 12);
        fontList.insert_or_assign(font.name, font);
    }
    fontListLoaded = true;
}

}  // namespace quillon
