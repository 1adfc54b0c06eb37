#include "art/load_art.h"

#include <optional>
#include <utility>

#include "art/art_pictures.h"
#include "art/asset_folder.h"
#include "art/load_image.h"
#include "art/opacity_mask.h"

namespace tarvolin {

namespace {

// The list entry for index, grown to hold it: the lists fill in the order of the picture list.
template <typename T>
T& entry(std::vector<T>& list, std::size_t index) {
    if (list.size() <= index) {
        list.resize(index + 1);
    }
    return list[index];
}

// Where a picture goes in the set: its texture and, for an obstacle, the look with its mask
// beside it (null for the pictures that are only drawn).
struct PicturePlace {
    Texture& texture;
    SpriteVariant* look = nullptr;
};

PicturePlace place_of(ArtSet& art, const ArtPicture& picture) {
    const std::size_t i = picture.index;
    switch (picture.slot) {
        case PictureSlot::Building:
            return {entry(art.building_textures, i), &entry(art.variants.buildings, i)};
        case PictureSlot::Plane:
            return {entry(art.plane_textures, i), &entry(art.variants.planes, i)};
        case PictureSlot::Kite:
            return {entry(art.kite_textures, i), &entry(art.variants.kites, i)};
        case PictureSlot::Goose:
            return {art.goose};
        case PictureSlot::Bug:
            return {art.bugs.at(i)};
        case PictureSlot::Cloud:
            return {entry(art.clouds, i)};
        case PictureSlot::Sky:
            return {i == 0 ? art.sky_north : art.sky_south};
        case PictureSlot::FarLayer:
            return {entry(art.zone_layers, i).far};
        case PictureSlot::MidLayer:
            return {entry(art.zone_layers, i).mid};
        case PictureSlot::NearLayer:
            return {entry(art.zone_layers, i).near};
    }
    return {art.goose};
}

}  // namespace

expected<ArtSet, std::string> load_art(TextureStore& textures) {
    const std::optional<std::string> folder = find_assets_folder();
    if (!folder) {
        return unexpected(std::string("assets folder not found"));
    }
    return load_art_from(*folder, textures);
}

// Every early return below drops the partly filled set, and with it every texture made so far:
// there is never half an art set. One decoded picture is held at a time.
expected<ArtSet, std::string> load_art_from(const std::string& folder, TextureStore& textures) {
    ArtSet art;
    PixelBudget budget;
    for (const ArtPicture& picture : kArtPictures) {
        const std::string name(picture.file);
        expected<RgbaImage, std::string> image = load_image(folder, name, budget);
        if (!image) {
            return unexpected(std::move(image.error()));
        }
        const PicturePlace place = place_of(art, picture);
        if (place.look != nullptr) {
            place.look->opaque = opacity_mask(*image);
            place.look->width = image->width;
            place.look->height = image->height;
        }
        expected<Texture, std::string> texture = textures.make_texture(std::move(*image));
        if (!texture) {
            return unexpected(picture_failure(name, texture.error()));
        }
        place.texture = std::move(*texture);
    }
    return art;
}

}  // namespace tarvolin
