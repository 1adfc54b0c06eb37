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

Texture& texture_slot(ArtSet& art, const ArtPicture& picture) {
    switch (picture.slot) {
        case PictureSlot::Building:
            return entry(art.building_textures, picture.index);
        case PictureSlot::Plane:
            return entry(art.plane_textures, picture.index);
        case PictureSlot::Kite:
            return entry(art.kite_textures, picture.index);
        case PictureSlot::Goose:
            return art.goose;
        case PictureSlot::Bug:
            return art.bugs.at(picture.index);
        case PictureSlot::Cloud:
            return entry(art.clouds, picture.index);
        case PictureSlot::Sky:
            return picture.index == 0 ? art.sky_north : art.sky_south;
        case PictureSlot::FarLayer:
            return entry(art.zone_layers, picture.index).far;
        case PictureSlot::MidLayer:
            return entry(art.zone_layers, picture.index).mid;
        case PictureSlot::NearLayer:
            return entry(art.zone_layers, picture.index).near;
    }
    return art.goose;
}

// The obstacle looks a picture leaves beside its texture, or none for the pictures that are only
// drawn.
std::vector<SpriteVariant>* looks_of(VariantLists& variants, PictureSlot slot) {
    switch (slot) {
        case PictureSlot::Building:
            return &variants.buildings;
        case PictureSlot::Plane:
            return &variants.planes;
        case PictureSlot::Kite:
            return &variants.kites;
        default:
            return nullptr;
    }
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
        if (std::vector<SpriteVariant>* looks = looks_of(art.variants, picture.slot)) {
            SpriteVariant& look = entry(*looks, picture.index);
            look.opaque = opacity_mask(*image);
            look.width = image->width;
            look.height = image->height;
        }
        expected<Texture, std::string> texture = textures.make_texture(std::move(*image));
        if (!texture) {
            return unexpected(picture_failure(name, texture.error()));
        }
        texture_slot(art, picture) = std::move(*texture);
    }
    return art;
}

}  // namespace tarvolin
