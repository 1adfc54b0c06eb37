#pragma once

#include <string>
#include <vector>

namespace tarvolin {

// Every picture file of the art, in the order the load reads them: the building, airplane and
// kite sets, the goose, the four insects, the clouds, the two skies, then far, mid and near of
// every zone.
std::vector<std::string> art_picture_names();

// "{stem}_{value}.png", the pattern of every picture that belongs to a set.
std::string picture_file_name(const std::string& stem, const std::string& value);

// The insects' pictures, indexed like BugKind.
std::vector<std::string> bug_picture_names();

}  // namespace tarvolin
