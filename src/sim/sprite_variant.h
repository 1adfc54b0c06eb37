#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Obstacle looks as the simulation sees them. They live with the simulation because the game
// state owns a copy; the art loader fills the same records from the pictures.

namespace tarvolin {

struct SpriteVariant {
    // One entry per pixel, row by row from the top-left pixel: 1 where the picture is solid.
    // Absent for a built-in look, whose whole rectangle is solid.
    std::optional<std::vector<std::uint8_t>> opaque;
    std::size_t width = 0;
    std::size_t height = 0;
};

// Plain vectors, so copying one is a deep copy: the copy shares nothing with the original.
struct VariantLists {
    std::vector<SpriteVariant> buildings;
    std::vector<SpriteVariant> planes;  // 0 the jet, 1 the propeller plane
    std::vector<SpriteVariant> kites;
};

// The looks the game uses when there are no pictures: rectangles of fixed sizes, no masks.
VariantLists builtin_variants();

}  // namespace tarvolin
