// Errors with their source position, and how they are told.
#include "util/exception.hpp"

namespace util {

namespace {

bool positionsShown = false;

}  // namespace

void showSourcePositions(const bool shown) { positionsShown = shown; }

std::string describe(const std::exception& e) {
    std::string text = e.what();
    const auto* const located = positionsShown ? dynamic_cast<const Exception*>(&e) : nullptr;
    if (located != nullptr) {
        text += " (";
        text += located->file();
        text += ':';
        text += std::to_string(located->line());
        text += ')';
    }
    return text;
}

std::string namingFile(const std::string& error, const std::string& path) {
    return error.find(path) == std::string::npos ? error + ": " + path : error;
}

}  // namespace util
