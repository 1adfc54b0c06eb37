// A build-time folder that never holds an assets folder, for test builds of the game that must
// find no pictures of their own. Linked into an executable ahead of the art library, it stands
// in for the library's project_folder().
#include "art/project_folder.h"

namespace tarvolin {

std::string_view project_folder() {
    return TARVOLIN_EMPTY_FOLDER;
}

}  // namespace tarvolin
