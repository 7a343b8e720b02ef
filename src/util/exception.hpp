// Exceptions that carry their message together with the source file and line that raised them.
#pragma once

#include <stdexcept>
#include <string>

namespace util {

class Exception : public std::runtime_error {
public:
    Exception(const std::string& message, const char* file, int line)
        : std::runtime_error(message), file_(file), line_(line) {}

    const char* file() const noexcept { return file_; }
    int line() const noexcept { return line_; }

private:
    const char* file_;
    int line_;
};

// "message (file:line)" for any exception: the source position only when it carries one and
// positions are shown, which is for whoever works on the program, never for a player's terminal.
std::string describe(const std::exception& e);
// Off until set: main turns positions on for FUKAMI_DEBUG.
void showSourcePositions(bool shown);

// A library's error text about a file, followed by ": " and the path unless the text already names
// it ("Unsupported image format" says what but not which file).
std::string namingFile(const std::string& error, const std::string& path);

}  // namespace util

// Raises ExceptionType(message..., __FILE__, __LINE__).
#define UTIL_THROW(ExceptionType, ...) throw ExceptionType(__VA_ARGS__, __FILE__, __LINE__)

// A check without a message of its own raises "Enforcement failed".
#define UTIL_ENFORCE(condition)                                                    \
    do {                                                                           \
        if (!(condition)) throw ::util::Exception("Enforcement failed", __FILE__, __LINE__); \
    } while (false)

#define UTIL_ENFORCE_MSG(condition, message)                                       \
    do {                                                                           \
        if (!(condition)) throw ::util::Exception((message), __FILE__, __LINE__); \
    } while (false)
