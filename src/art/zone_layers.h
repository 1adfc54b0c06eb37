#pragma once

#include <array>
#include <string>
#include "common/expected.h"

#include "art/art_set.h"
#include "platform/texture.h"

namespace tarvolin {

// Zone names as they appear in the layer file names, in zone order.
inline constexpr std::array<const char*, kZoneCount> kZoneNames = {"north", "farm", "city", "south",
                                                                   "beach"};

// The far, mid and near layers of one zone ("far_{zone}.png" and so on), loaded in that order.
expected<ZoneLayers, std::string> load_zone_layers(const std::string& folder,
                                                   const std::string& zone, TextureStore& textures);

}  // namespace tarvolin
