/*
 * Builds the list of picture file names from fixed names, the names of the picture sets and a
 * pattern for the zone layers.
 */
#include "art/art_pictures.h"

#include "art/picture_sets.h"
#include "art/zone_layers.h"

namespace tarvolin {

// The stem "far" with the value "north" gives "far_north.png".
std::string picture_file_name(const std::string& stem, const std::string& value) {
    return stem + "_" + value + ".png";
}

std::vector<std::string> bug_picture_names() {
    // Same order as the Bug indexes 0 to 3 in kArtPictures.
    return {"bug_gnat.png", "bug_beetle.png", "bug_dragonfly.png", "bug_firefly.png"};
}

std::vector<std::string> art_picture_names() {
    std::vector<std::string> names;
    auto append = [&names](const std::vector<std::string>& more) {
        names.insert(names.end(), more.begin(), more.end());
    };
    append(picture_set_names(ObstacleKind::Building));
    append(picture_set_names(ObstacleKind::Plane));
    append(picture_set_names(ObstacleKind::Kite));
    names.emplace_back("goose.png");
    append(bug_picture_names());
    append(cloud_set_names());
    names.emplace_back("sky_north.png");
    names.emplace_back("sky_south.png");
    for (const char* zone : kZoneNames) {
        // The depth is the inner loop, so the three layers of a zone stay together.
        for (const char* depth : {"far", "mid", "near"}) {
            names.push_back(picture_file_name(depth, zone));
        }
    }
    return names;
}

}  // namespace tarvolin
