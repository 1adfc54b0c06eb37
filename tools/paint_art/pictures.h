#pragma once

#include <string>

#include "picture/rgba_image.h"

// The drawings of every picture of the art set.

namespace tarvolin::paint_art {

RgbaImage draw_goose();
RgbaImage draw_bug(int kind);  // 0 gnat, 1 beetle, 2 dragonfly, 3 firefly
RgbaImage draw_building(int variant);
RgbaImage draw_plane(bool jet);
RgbaImage draw_kite(int variant);
RgbaImage draw_cloud(int variant);
RgbaImage draw_sky(bool north);
// depth: 0 far, 1 mid, 2 near; zone: 0 north, 1 farm, 2 city, 3 south, 4 beach.
RgbaImage draw_layer(int depth, int zone);
// The game's icon, drawn at size by size pixels.
RgbaImage draw_icon(int size);

}  // namespace tarvolin::paint_art
