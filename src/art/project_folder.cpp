/*
 * Returns the folder that TARVOLIN_PROJECT_DIR held at compile time.
 */
#include "art/project_folder.h"

namespace tarvolin {

std::string_view project_folder() {
    return TARVOLIN_PROJECT_DIR;
}

}  // namespace tarvolin
