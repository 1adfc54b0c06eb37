#include "art/load_art.h"

#include <optional>
#include <utility>

#include "art/art_pictures.h"
#include "art/asset_folder.h"
#include "art/load_texture.h"
#include "art/picture_sets.h"
#include "art/zone_layers.h"

namespace tarvolin {

expected<ArtSet, std::string> load_art(TextureStore& textures) {
    const std::optional<std::string> folder = find_assets_folder();
    if (!folder) {
        return unexpected(std::string("assets folder not found"));
    }
    return load_art_from(*folder, textures);
}

// Every early return below drops the partly filled set, and with it every texture made so far:
// there is never half an art set.
expected<ArtSet, std::string> load_art_from(const std::string& folder, TextureStore& textures) {
    ArtSet art;

    struct ObstacleTarget {
        ObstacleKind kind;
        std::vector<Texture>* textures;
        std::vector<SpriteVariant>* looks;
    };
    const ObstacleTarget obstacles[] = {
        {ObstacleKind::Building, &art.building_textures, &art.variants.buildings},
        {ObstacleKind::Plane, &art.plane_textures, &art.variants.planes},
        {ObstacleKind::Kite, &art.kite_textures, &art.variants.kites},
    };
    for (const ObstacleTarget& target : obstacles) {
        expected<PictureSet, std::string> set = load_picture_set(folder, target.kind, textures);
        if (!set) {
            return unexpected(std::move(set.error()));
        }
        *target.textures = std::move(set->textures);
        *target.looks = std::move(set->variants);
    }

    expected<Texture, std::string> goose = load_texture(folder, "goose.png", textures);
    if (!goose) {
        return unexpected(std::move(goose.error()));
    }
    art.goose = std::move(*goose);

    const std::vector<std::string> bug_names = bug_picture_names();
    for (std::size_t i = 0; i < art.bugs.size(); ++i) {
        expected<Texture, std::string> bug = load_texture(folder, bug_names[i], textures);
        if (!bug) {
            return unexpected(std::move(bug.error()));
        }
        art.bugs[i] = std::move(*bug);
    }

    expected<std::vector<Texture>, std::string> clouds = load_cloud_set(folder, textures);
    if (!clouds) {
        return unexpected(std::move(clouds.error()));
    }
    art.clouds = std::move(*clouds);

    std::pair<const char*, Texture*> skies[] = {{"sky_north.png", &art.sky_north},
                                                {"sky_south.png", &art.sky_south}};
    for (auto& [name, slot] : skies) {
        expected<Texture, std::string> sky = load_texture(folder, name, textures);
        if (!sky) {
            return unexpected(std::move(sky.error()));
        }
        *slot = std::move(*sky);
    }

    for (const char* zone : kZoneNames) {
        expected<ZoneLayers, std::string> layers = load_zone_layers(folder, zone, textures);
        if (!layers) {
            return unexpected(std::move(layers.error()));
        }
        art.zone_layers.push_back(std::move(*layers));
    }
    return art;
}

}  // namespace tarvolin
