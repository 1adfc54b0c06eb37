#pragma once

#include <array>
#include <string>
#include <vector>
#include "common/expected.h"

#include "drawing/texture.h"
#include "sim/game.h"
#include "sim/route.h"
#include "sim/sprite_variant.h"

namespace tarvolin {

// The three scenery layers of one zone.
struct ZoneLayers {
    Texture far;
    Texture mid;
    Texture near;
};

// Every picture of the game. It exists complete or not at all, owns its textures and never
// changes once loaded. Move-only, because textures are.
struct ArtSet {
    Texture goose;
    std::array<Texture, kBugKindCount> bugs;  // indexed by BugKind
    Texture sky_north;
    Texture sky_south;
    std::vector<ZoneLayers> zone_layers;  // indexed by Zone
    std::vector<Texture> clouds;
    std::vector<Texture> building_textures;
    std::vector<Texture> plane_textures;  // the jet, then the propeller plane
    std::vector<Texture> kite_textures;
    VariantLists variants;  // every mask present
};

}  // namespace tarvolin
