// The resource folder of this build.
#include "quillon/resourcefolder.hpp"

#include <cstdlib>

namespace quillon {

const std::string& resourceFolder() {
    static const std::string folder = [] {
        // A copy of the resources elsewhere: an unpacked package, an installed tree that was moved.
        const char* const chosen = std::getenv("FUKAMI_RES_DIR");
        if (chosen != nullptr && *chosen != '\0') return std::string(chosen);
#ifdef FUKAMI_RES_DIR
        return std::string(FUKAMI_RES_DIR);
#else
        return std::string("../res");
#endif
    }();
    return folder;
}

}  // namespace quillon
