#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvolin {

// Where a picture goes in the ArtSet. The obstacle kinds also leave a look with the picture's
// mask in the set's variants.
enum class PictureSlot {
    Building,   // building_textures[index] and variants.buildings[index]
    Plane,      // plane_textures[index] and variants.planes[index]: 0 the jet, 1 the propeller
    Kite,       // kite_textures[index] and variants.kites[index]
    Goose,      // goose
    Bug,        // bugs[index], index a BugKind
    Cloud,      // clouds[index]
    Sky,        // 0 sky_north, 1 sky_south
    FarLayer,   // zone_layers[index].far, index a zone
    MidLayer,   // zone_layers[index].mid
    NearLayer,  // zone_layers[index].near
};

struct ArtPicture {
    std::string_view file;
    PictureSlot slot;
    std::size_t index;
};

inline constexpr std::size_t kArtPictureCount = 35;

// goose.png holds the wing beat's frames side by side, each this many pixels wide and high: the
// painter draws them so, the drawing cuts them out so.
inline constexpr int kGooseFrameWidth = 160;
inline constexpr int kGooseFrameHeight = 170;

// Every picture file of the art, in the order the load reads them: the first one missing is the
// one the failure names. The loader, the picture tools and the painter all walk this list.
inline constexpr std::array<ArtPicture, kArtPictureCount> kArtPictures = {{
    {"building_0.png", PictureSlot::Building, 0},  {"building_1.png", PictureSlot::Building, 1},
    {"building_2.png", PictureSlot::Building, 2},  {"building_3.png", PictureSlot::Building, 3},
    {"plane_jet.png", PictureSlot::Plane, 0},      {"plane_prop.png", PictureSlot::Plane, 1},
    {"kite_0.png", PictureSlot::Kite, 0},          {"kite_1.png", PictureSlot::Kite, 1},
    {"kite_2.png", PictureSlot::Kite, 2},          {"kite_3.png", PictureSlot::Kite, 3},
    {"goose.png", PictureSlot::Goose, 0},          {"bug_gnat.png", PictureSlot::Bug, 0},
    {"bug_beetle.png", PictureSlot::Bug, 1},       {"bug_dragonfly.png", PictureSlot::Bug, 2},
    {"bug_firefly.png", PictureSlot::Bug, 3},      {"cloud_0.png", PictureSlot::Cloud, 0},
    {"cloud_1.png", PictureSlot::Cloud, 1},        {"cloud_2.png", PictureSlot::Cloud, 2},
    {"sky_north.png", PictureSlot::Sky, 0},        {"sky_south.png", PictureSlot::Sky, 1},
    {"far_north.png", PictureSlot::FarLayer, 0},   {"mid_north.png", PictureSlot::MidLayer, 0},
    {"near_north.png", PictureSlot::NearLayer, 0}, {"far_farm.png", PictureSlot::FarLayer, 1},
    {"mid_farm.png", PictureSlot::MidLayer, 1},    {"near_farm.png", PictureSlot::NearLayer, 1},
    {"far_city.png", PictureSlot::FarLayer, 2},    {"mid_city.png", PictureSlot::MidLayer, 2},
    {"near_city.png", PictureSlot::NearLayer, 2},  {"far_south.png", PictureSlot::FarLayer, 3},
    {"mid_south.png", PictureSlot::MidLayer, 3},   {"near_south.png", PictureSlot::NearLayer, 3},
    {"far_beach.png", PictureSlot::FarLayer, 4},   {"mid_beach.png", PictureSlot::MidLayer, 4},
    {"near_beach.png", PictureSlot::NearLayer, 4},
}};

}  // namespace tarvolin
