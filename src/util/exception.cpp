// Exceptions with their source position, and their one-line description.
#include "util/exception.hpp"

namespace util {

std::string describe(const std::exception& e) {
    std::string text = e.what();
    if (const auto* located = dynamic_cast<const Exception*>(&e)) {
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
