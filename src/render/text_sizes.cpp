#include "render/text_sizes.h"

#include <array>

#include "render/hud_layout.h"

namespace tarvolin {

namespace {

using namespace hud_layout;

constexpr std::array kTextSizes{
    // The title: its heading, lines, cards, invitation and best score.
    80, 28, 26, 22, 20, 40, 24,
    // In flight: the heads-up display, the region banner, the popups, an airplane's warning.
    kScore.size, kBugs.size, kCombo.size, kStaminaLabel.size, kMiles.size, kRegion.size,
    kBannerName.size, kBannerHint.size, 26, 30,
    // The pause, the two ends and the sound notice.
    64, 70, 48, 36, 24,
};

}  // namespace

std::span<const int> text_sizes() {
    return kTextSizes;
}

}  // namespace tarvolin
