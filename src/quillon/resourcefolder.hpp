// The folder the resources are read from.
#pragma once

#include <string>

namespace quillon {

// "../res", beside the working directory, unless the build was configured with the absolute folder
// of an installed copy (FUKAMI_RES_DIR). The environment variable FUKAMI_RES_DIR, when set and not
// empty, names another folder in either case. Decided at the first call, the same for the whole run.
const std::string& resourceFolder();

}  // namespace quillon
