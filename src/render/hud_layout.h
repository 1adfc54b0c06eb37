#pragma once

#include "common/geometry.h"

// Where the heads-up display puts its parts, in window pixels; a text's y is its baseline. The
// drawing and its tests read these same names.

namespace tarvolin::hud_layout {

// A text's place and size; a centred text needs only its height.
struct TextSpot {
    Vec2 at;
    int size;
};
struct CentredSpot {
    float y;
    int size;
};

// Score panel, top left: 68 high, 106 while a combo runs.
inline constexpr Rect kScorePanel{10, 10, 190, 68};
inline constexpr float kScorePanelComboHeight = 106;
inline constexpr TextSpot kScore{{20, 40}, 36};
inline constexpr TextSpot kBugs{{20, 68}, 24};
inline constexpr TextSpot kCombo{{20, 96}, 26};
inline constexpr Rect kComboBar{20, 104, 140, 4};  // full, right after a catch

// Stamina bar across the top centre; the fill is full at 100 stamina.
inline constexpr Rect kStaminaFrame{359, 19, 306, 24};
inline constexpr Rect kStaminaFill{362, 22, 300, 18};
inline constexpr float kStaminaOutline = 2;
inline constexpr CentredSpot kStaminaLabel{36, 18};

// Progress panel, top right. The marker goose rides 6 pixels behind the end of the fill.
inline constexpr Rect kProgressPanel{752, 10, 256, 84};
inline constexpr Rect kProgressTrack{764, 28, 230, 6};
inline constexpr Vec2 kMarkerStart{kProgressTrack.x - 6, 32};
inline constexpr float kMarkerScale = 0.32f;
inline constexpr TextSpot kMiles{{764, 62}, 22};
inline constexpr TextSpot kRegion{{764, 84}, 22};

// The region banner: 50 high, 82 with a hint; its texts are centred on the window.
inline constexpr Rect kBannerBox{252, 118, 520, 50};
inline constexpr float kBannerHintHeight = 82;
inline constexpr CentredSpot kBannerName{156, 40};
inline constexpr CentredSpot kBannerHint{188, 26};

}  // namespace tarvolin::hud_layout
