/*
 * Builds the file names of each obstacle kind and of the clouds, then loads those pictures in that
 * order. An obstacle picture is decoded once and used twice, for its opacity mask and for its
 * texture, while a cloud goes straight to a texture. The position in the name list becomes the
 * index in the result, so reordering names changes which look an index means. The first error is
 * handed back in place of a partial set.
 */
#include "art/picture_sets.h"

#include <utility>

#include "art/art_pictures.h"
#include "art/load_image.h"
#include "art/load_texture.h"
#include "art/opacity_mask.h"

namespace tarvolin {

namespace {

// Numbers run from 0 to count - 1, so a count of 4 asks for "0" to "3"; a count of zero or less
// gives an empty list.
std::vector<std::string> numbered_names(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(picture_file_name(stem, std::to_string(i)));
    }
    return names;
}

constexpr int kBuildingPictures = 4;
constexpr int kKitePictures = 4;
constexpr int kCloudPictures = 3;

}  // namespace

std::vector<std::string> picture_set_names(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Building:
            return numbered_names("building", kBuildingPictures);
        case ObstacleKind::Plane:
            // Look 0 is the jet and look 1 the propeller plane, whatever their sizes.
            return {"plane_jet.png", "plane_prop.png"};
        case ObstacleKind::Kite:
            return numbered_names("kite", kKitePictures);
    }
    // Reached only by a value with no case above. The empty list then makes load_picture_set
    // succeed with an empty set, not an error.
    return {};
}

expected<PictureSet, std::string> load_picture_set(const std::string& folder, ObstacleKind kind,
                                                   TextureStore& textures) {
    PictureSet set;
    for (const std::string& name : picture_set_names(kind)) {
        expected<RgbaImage, std::string> image = load_image(folder, name);
        if (!image) {
            return unexpected(std::move(image.error()));
        }
        SpriteVariant look;
        look.opaque = opacity_mask(*image);
        look.width = image->width;
        look.height = image->height;
        expected<Texture, std::string> texture = make_picture_texture(textures, *image, name);
        if (!texture) {
            return unexpected(std::move(texture.error()));
        }
        // Both lists grow together, and only once the texture exists, which keeps entry i of one
        // matched to entry i of the other.
        set.variants.push_back(std::move(look));
        set.textures.push_back(std::move(*texture));
        // The decoded picture goes here, before the next one is read.
    }
    return set;
}

std::vector<std::string> cloud_set_names() {
    return numbered_names("cloud", kCloudPictures);
}

expected<std::vector<Texture>, std::string> load_cloud_set(const std::string& folder,
                                                           TextureStore& textures) {
    std::vector<Texture> clouds;
    for (const std::string& name : cloud_set_names()) {
        expected<Texture, std::string> texture = load_texture(folder, name, textures);
        if (!texture) {
            return unexpected(std::move(texture.error()));
        }
        clouds.push_back(std::move(*texture));
    }
    return clouds;
}

}  // namespace tarvolin
