#pragma once

namespace tarvolin {

// One full turn in radians, the range of every random angle and wave phase.
inline constexpr float kFullTurn = 6.28318530717958647692f;

}  // namespace tarvolin
