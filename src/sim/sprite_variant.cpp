/*
 * Fills the three obstacle lists with maskless rectangles, each given as width then height; the
 * jet must stay ahead of the propeller plane in its list.
 */
#include "sim/sprite_variant.h"

namespace tarvolin {

VariantLists builtin_variants() {
    auto look = [](std::size_t width, std::size_t height) {
        return SpriteVariant{std::nullopt, width, height};
    };
    VariantLists lists;
    lists.buildings = {look(130, 560), look(130, 600), look(170, 570), look(130, 550)};
    lists.planes = {look(190, 36), look(110, 30)};
    lists.kites = {look(64, 80), look(64, 80), look(64, 80), look(64, 80)};
    return lists;
}

}  // namespace tarvolin
