#pragma once

#include <string_view>

namespace tarvolin {

// The folder fixed when the game was built whose "assets" folder is the last place the search
// looks: the source tree, or for an install build the installed data folder. It lives in a file
// of its own so that a test build of the game can link its own in place of this one.
std::string_view project_folder();

}  // namespace tarvolin
