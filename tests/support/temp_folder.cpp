// A test's own folder under /tmp.
#include "support/temp_folder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testsupport {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error(pattern + ": " + std::strerror(errno));
    }
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a test that failed half-way may have left it unremovable; nothing to do then
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
