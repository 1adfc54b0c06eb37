#pragma once

#include <string>
#include <vector>
#include "common/expected.h"

#include "platform/texture.h"
#include "sim/game.h"
#include "sim/sprite_variant.h"

namespace tarvolin {

// The pictures of one obstacle kind: texture i and look i are the same picture.
struct PictureSet {
    std::vector<Texture> textures;
    std::vector<SpriteVariant> variants;
};

// File names of a kind's pictures in list order: buildings 0 to 3, the jet then the propeller
// plane, kites 0 to 3.
std::vector<std::string> picture_set_names(ObstacleKind kind);

// Every member of the kind's set with its texture and its opacity mask. The first picture that
// fails ends the set; what was made before it is released.
expected<PictureSet, std::string> load_picture_set(const std::string& folder, ObstacleKind kind,
                                                   TextureStore& textures);

// File names of the three clouds, in list order.
std::vector<std::string> cloud_set_names();

// The cloud textures (clouds are only drawn, so they keep no mask).
expected<std::vector<Texture>, std::string> load_cloud_set(const std::string& folder,
                                                           TextureStore& textures);

}  // namespace tarvolin
