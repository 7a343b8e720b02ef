// The catalogue folder, from the program's own location, and the languages found there.
#include "quillon/catalogues.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "util/catalogue.hpp"

namespace quillon {

namespace fs = std::filesystem;

namespace {

// No value means not searched yet; an empty string means searched without success, or set so, and
// is not searched again.
std::optional<std::string> chosenFolder;

std::string folderBesideProgram() {
    std::error_code error;
#ifdef FUKAMI_PROGRAM_FOLDER
    const fs::path here = FUKAMI_PROGRAM_FOLDER;
#else
    // Linux's link to the running executable, so the result does not depend on the working
    // directory.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path here = program.parent_path();
#endif
    // An absolute right-hand path replaces the left one under operator/, so both forms of the
    // macro work. Normalising then turns a path like /opt/bin/../share/locale into
    // /opt/share/locale.
    for (const fs::path& folder : {here / "locale", here / FUKAMI_CATALOGUES_FROM_PROGRAM}) {
        if (fs::is_directory(folder, error)) return folder.lexically_normal().string();
    }
    return {};
}

}  // namespace

const std::string& catalogueFolder() {
    if (!chosenFolder) chosenFolder = folderBesideProgram();
    return *chosenFolder;
}

void setCatalogueFolder(const std::string& folder) { chosenFolder = folder; }

bool languageAvailable(std::string_view code) {
    if (code == sourceLanguage) return true;
    // A code is a folder name: nothing that could step out of the catalogue folder.
    if (code.empty() || code.find_first_of("/.") != std::string_view::npos) return false;
    return !catalogueFolder().empty() && util::catalogueExists(catalogueFolder(), std::string(code), textDomain);
}

std::vector<std::string> availableLanguages() {
    std::vector<std::string> found;
    std::error_code error;
    if (!catalogueFolder().empty()) {
        // With the error argument a folder that cannot be opened gives an empty iteration instead
        // of an exception, leaving just the source language.
        for (const fs::directory_entry& entry : fs::directory_iterator(catalogueFolder(), error)) {
            const std::string code = entry.path().filename().string();
            // The source language is skipped here since it is added below; a catalogue folder of
            // that name would otherwise list it twice.
            if (code != sourceLanguage && languageAvailable(code)) found.push_back(code);
        }
    }
    // Sorted before the source language goes in, which keeps that one first whatever its code.
    std::sort(found.begin(), found.end());
    found.insert(found.begin(), std::string(sourceLanguage));
    return found;
}

}  // namespace quillon
