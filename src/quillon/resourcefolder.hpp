// The folder the resources are read from.
#pragma once

#include <string>

namespace quillon {

// "../res", beside the working directory, unless the build was configured with the absolute folder
// of an installed copy (FUKAMI_RES_DIR).
const std::string& resourceFolder();

}  // namespace quillon
