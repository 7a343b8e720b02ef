// The resource folder of this build.
#include "quillon/resourcefolder.hpp"

namespace quillon {

const std::string& resourceFolder() {
#ifdef FUKAMI_RES_DIR
    static const std::string folder = FUKAMI_RES_DIR;
#else
    static const std::string folder = "../res";
#endif
    return folder;
}

}  // namespace quillon
