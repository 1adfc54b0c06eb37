/*
 * Loads one zone's three depth layers, building each file name from the depth and the zone. The
 * first failure returns its error, and the layers already loaded go with the local result.
 */
#include "art/zone_layers.h"

#include <utility>

#include "art/art_pictures.h"
#include "art/load_texture.h"

namespace tarvolin {

expected<ZoneLayers, std::string> load_zone_layers(const std::string& folder,
                                                   const std::string& zone,
                                                   TextureStore& textures) {
    ZoneLayers layers;
    // Runs in step with the depths below: entry i of both must mean the same layer, or a picture
    // lands in the wrong field.
    Texture* const slots[] = {&layers.far, &layers.mid, &layers.near};
    const char* const depths[] = {"far", "mid", "near"};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        expected<Texture, std::string> texture =
            load_texture(folder, picture_file_name(depths[i], zone), textures);
        if (!texture) {
            return unexpected(std::move(texture.error()));
        }
        *slots[i] = std::move(*texture);
    }
    return layers;
}

}  // namespace tarvolin
